// After a pot was tried from the catalogue: keep it (recorded in the open slot) or put the stored
// pot back (the slot is opened again).
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Verdane {

class PotSelection;
class SaveSlots;
class UIScreen;
class UIStateManager;

class ConfirmCancel : public engine::Component {
public:
    engine::Weak<UIScreen> oThisScreen;
    engine::Weak<UIStateManager> oUIStateManager;
    engine::Weak<SaveSlots> oSaveSlots;
    engine::Weak<PotSelection> oPotSelection;

    void UI_Confirm();
    void UI_Cancel();
    void Open();
    void Close();

private:
    void Click();
    void ReturnToGame();
};

} // namespace Verdane
