// The lock marker shown over a decoration when decorations are locked: a small brass padlock
// whose shackle snaps shut ("Locked") or springs open ("Unlocked"); at rest ("Idle") it is shut.
// About 0.8 units tall in the world, made to be seen from a dozen units away; it keeps that size
// under a scaled parent (the camera of the garden's scaled rig).
#pragma once

#include "decoration/models/DecorationModels.h"

namespace engine {
class Animator;
class Resources;
} // namespace engine

namespace Verdane::Models::LockMarker {

inline constexpr const char* kShackle = "Shackle";
inline constexpr const char* kBody = "Body";

/// Idle (shut, held), Locked (swings over and snaps down with a click of the body) and
/// Unlocked (springs up and swings open, then holds open).
void SetUpAnimator(engine::Animator& a_oAnimator);
/// Registers the marker template at a_sPath with the palette's "brass", "brassDark", "keyhole".
void Register(engine::Resources& a_oResources, const std::string& a_sPath, const ModelPalette& a_palette);

} // namespace Verdane::Models::LockMarker
