// Builds the other outreach panels from the authored layout (content/ui/outreach.json): the
// popup window with the popup manager, the information popup with its community button and the
// tip of the day, the information button, and the rating prompt.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Canvas;
class Scene;
class SceneObject;
class Transform;
} // namespace engine

namespace TarnwickCore {
class PopupManager;
class PopupUI;
} // namespace TarnwickCore

namespace Verdane {

class InfoPopup;
class RandomTips;
class RatingPrompt;
class UiKit;
class Weblink;

struct PopupParts {
    TarnwickCore::PopupUI* window = nullptr;
    TarnwickCore::PopupManager* manager = nullptr;
};

struct InfoParts {
    InfoPopup* popup = nullptr;
    engine::SceneObject* button = nullptr;
    RandomTips* tips = nullptr;
    Weblink* support = nullptr; // the support mail, its address set by the assembly
};

PopupParts BuildPopupWindow(const UiKit& a_kit, engine::Canvas& a_canvas, const nlohmann::json& a_layout);
/// The button goes under a_buttonParent (the in-game panel), so it shows only in play.
InfoParts BuildInfoPopup(const UiKit& a_kit, engine::Canvas& a_canvas, engine::Transform* a_buttonParent,
                         const nlohmann::json& a_layout);
RatingPrompt* BuildRatingPrompt(const UiKit& a_kit, engine::Canvas& a_canvas, const nlohmann::json& a_layout);
/// Registers {"popups": [{"name", "text", "isProtected", "completion": "Never"|"OnShow"|"OnHide"}]}
/// as data assets under "Popups/"; returns how many.
int RegisterPopups(engine::Scene& a_scene, const nlohmann::json& a_popups);

} // namespace Verdane
