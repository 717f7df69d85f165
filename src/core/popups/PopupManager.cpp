/*
 * Carries a popup request from a name or an asset to the popup window, and keeps the completion
 * record on disk. The name overload loads the asset and passes it to the pointer overload, which
 * drops completed popups and sets the sender. The popup later calls back into CompletePopup, which
 * saves at once.
 */
#include "core/popups/PopupManager.h"

#include "core/logging/DebugTools.h"
#include "core/files/ExternalFiles.h"
#include "core/popups/Popup.h"
#include "core/popups/PopupUI.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"

namespace TarnwickCore {

void PopupManager::SaveData() {
    ExternalFiles::SaveData(scene()->Service<engine::PlatformServices>().files(), saveFileName, saveFileExtension, data);
}

void PopupManager::LoadData() {
    data = ExternalFiles::LoadData(scene()->Service<engine::PlatformServices>().files(), saveFileName, saveFileExtension,
                                   PopupStoredData{});
}

void PopupManager::DisplayPopup(const std::string& a_stepName, bool a_overrideDelay) {
    // With the default folder, step "Intro" loads "Popups/Intro".
    std::shared_ptr<Popup> popup = scene()->resources().Load<Popup>(resourcesSubfolderName + "/" + a_stepName);
    if (!popup) {
        DebugTools::Log(
            "We're trying to display a popup that doesn't exist. Nothing bad has happened but we should fix it. Name: " +
                a_stepName,
            LogMessageColour::Green);
        return;
    }
    DisplayPopup(popup, a_overrideDelay);
}

void PopupManager::DisplayPopup(const std::shared_ptr<Popup>& a_popup, bool a_overrideDelay) {
    if (!a_popup) return;
    if (data.IsPopupCompleted(a_popup->name()) && !overrideAlreadyCompleteCheck) return;
    // Has to precede the hand-over: an OnShow popup completes while it is being shown and needs
    // its sender by then.
    a_popup->SetSender(this);
    if (PopupUI* ui = popupUI.Get()) ui->DisplayPopup(a_popup, a_overrideDelay);
}

void PopupManager::CompletePopup(const Popup& a_popup) {
    data.CompletePopup(a_popup.name(), a_popup.IsProtected());
    SaveData();
}

} // namespace TarnwickCore
