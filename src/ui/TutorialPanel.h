// Builds the tutorial's interface: the step panel with its three layouts and close button, and
// the pointer icons, from the authored layout (content/ui/outreach.json).
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Canvas;
class SceneObject;
class Transform;
} // namespace engine

namespace Verdane {

class Tutorial;
class TutorialIconManager;
class TutorialUI;
class UiKit;

struct TutorialParts {
    Tutorial* tutorial = nullptr;
    TutorialUI* panel = nullptr;
    TutorialIconManager* icons = nullptr;
};

/// Everything goes under the canvas; a_layout holds "tutorial" (landscape and portrait
/// placements, fades) and "icons".
TutorialParts BuildTutorialPanel(const UiKit& a_kit, engine::Canvas& a_canvas, const nlohmann::json& a_layout);

/// A panel placed for a landscape and a portrait window from {"landscape": ..., "portrait": ...}.
engine::SceneObject* PlacedCard(const UiKit& a_kit, engine::Transform* a_parent, const std::string& a_sName,
                                const nlohmann::json& a_layout, const nlohmann::json& a_defaultLandscape,
                                const nlohmann::json& a_defaultPortrait);

} // namespace Verdane
