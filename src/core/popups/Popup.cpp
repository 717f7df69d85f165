/*
 * Creates a popup's optional content and destroys it again, and reports completion to its sender
 * on show or on hide, as completionType says; SetSender has to run first, or Complete does
 * nothing.
 */
#include "core/popups/Popup.h"

#include "core/popups/PopupManager.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"

namespace TarnwickCore {

void Popup::SetSender(PopupManager* a_sender) { sender = engine::Weak<PopupManager>(a_sender); }

void Popup::DisplayPopup(engine::Scene& a_scene, engine::Transform* a_parent) {
    if (completionType == CompletionType::OnShow) Complete();
    if (popupTemplate) popupInstance = a_scene.Instantiate(*popupTemplate, a_parent);
}

void Popup::HidePopup(engine::Scene& a_scene) {
    if (completionType == CompletionType::OnHide) Complete();
    // Empty when the popup has no template or its instance is already gone.
    if (popupInstance) a_scene.Destroy(popupInstance.Get());
    popupInstance.Reset();
}

void Popup::Complete() {
    if (PopupManager* m = sender.Get()) m->CompletePopup(*this);
}

} // namespace TarnwickCore
