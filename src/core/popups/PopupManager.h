// The framework's popup system: finds authored popups by name, hands the ones not yet completed
// to the popup window, and keeps which were completed in a binary record in the data folder.
#pragma once

#include <memory>
#include <string>

#include "core/files/PopupStoredData.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace TarnwickCore {

class Popup;
class PopupUI;

class PopupManager : public engine::Component {
public:
    engine::Weak<PopupUI> popupUI;
    bool overrideAlreadyCompleteCheck = false;
    std::string resourcesSubfolderName = "Popups";
    std::string saveFileName = "Popups";
    std::string saveFileExtension = "data";
    PopupStoredData data;

    void SaveData();
    void LoadData();
    void DisplayPopup(const std::string& a_stepName, bool a_overrideDelay);
    void DisplayPopup(const std::shared_ptr<Popup>& a_popup, bool a_overrideDelay);
    void CompletePopup(const Popup& a_popup);

protected:
    void Awake() override { LoadData(); }
};

} // namespace TarnwickCore
