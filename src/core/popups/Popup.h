// One authored popup: its text, optional content, and when it counts as completed. Popups live
// as data assets under "Popups/" and are shown one after another by the popup window.
#pragma once

#include <memory>
#include <string>

#include "core/shared/QuillScriptable.h"
#include "engine/scene/Object.h"

namespace engine {
struct Template;
class SceneObject;
class Transform;
class Scene;
} // namespace engine

namespace TarnwickCore {

class PopupManager;

enum class CompletionType { Never = 0, OnShow = 1, OnHide = 2 };

class Popup : public QuillScriptable {
public:
    std::shared_ptr<engine::Template> popupTemplate;
    bool isProtected = false;
    CompletionType completionType = CompletionType::OnHide;
    engine::Weak<engine::SceneObject> popupInstance;
    engine::Weak<PopupManager> sender;
    std::string displayText;

    bool IsProtected() const { return isProtected; }
    const std::string& DisplayText() const { return displayText; }

    void SetSender(PopupManager* a_sender);
    void DisplayPopup(engine::Scene& a_scene, engine::Transform* a_parent);
    void HidePopup(engine::Scene& a_scene);
    void Complete();
};

} // namespace TarnwickCore
