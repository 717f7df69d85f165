// Builds the tutorial's interface: the step panel with its three layouts and close button, and
// the pointer icons, from the authored layout (content/ui/outreach.json).
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "ui/UiKit.h"

namespace engine {
class Canvas;
class Scene;
} // namespace engine

namespace Verdane {

class Tutorial;
class TutorialIconManager;
class TutorialUI;

struct TutorialParts {
    Tutorial* tutorial = nullptr;
    TutorialUI* panel = nullptr;
    TutorialIconManager* icons = nullptr;
};

/// Everything goes under the canvas; a_layout holds "tutorial" (landscape and portrait
/// placements, fades) and "icons".
TutorialParts BuildTutorialPanel(engine::Scene& a_scene, engine::Canvas& a_canvas, const nlohmann::json& a_layout,
                                 const UiKit::Style& a_style);

} // namespace Verdane
