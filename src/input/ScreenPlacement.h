// Puts an interface element at a point of the window (pixels, origin bottom left), whatever the
// canvas scale: the element is anchored at its parent's lower left corner and offset from there.
#pragma once

#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
class SceneObject;
} // namespace engine

namespace Verdane::ScreenPlacement {

/// The element's pivot goes to a_vScreen; an element under no laid-out parent is offset in pixels.
void PlaceAt(engine::RectTransform& a_oElement, engine::Vector2 a_vScreen);
/// The same for the element's object, when it has a rect transform.
void PlaceAt(engine::SceneObject* a_oElement, engine::Vector2 a_vScreen);
/// A point a_vOffset from a_vPointer, moved to the other side of the pointer along an axis where
/// an element a_vHalfSize round it would leave the window, so it never hides under the finger
/// and never leaves the screen.
engine::Vector2 BesidePointer(engine::Vector2 a_vPointer, engine::Vector2 a_vOffset, engine::Vector2 a_vHalfSize,
                              engine::Vector2 a_vScreenSize);

} // namespace Verdane::ScreenPlacement
