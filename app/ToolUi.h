// What the garden's tools add to the interface kit of the screens: colours read from content, an
// element placed by a JSON block, and the round hold indicator with its radial fill.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.h"

namespace engine {
class Image;
class SceneObject;
class Transform;
} // namespace engine

namespace Verdane {
class UiKit;
}

namespace VerdaneApp::ToolUi {

engine::Color Colour(const nlohmann::json& a_j, const char* a_sKey, engine::Color a_cDefault);
/// An element placed by its block's anchor (a point), pivot, position and size.
engine::SceneObject* Place(const Verdane::UiKit& a_oKit, const std::string& a_sName, engine::Transform* a_oParent,
                           const nlohmann::json& a_j);
/// A soft ring with a radial fill inside; returns the fill image (its parent is the indicator).
engine::Image* RadialIndicator(const Verdane::UiKit& a_oKit, engine::Transform* a_oParent, const std::string& a_sName,
                               float a_fSize, engine::Color a_cRing, engine::Color a_cTrack, engine::Color a_cFill);

} // namespace VerdaneApp::ToolUi
