/*
 * Ends the trial of a pot in one of two ways, by saving the current pot or by loading the last
 * used slot again, then returns to the game and closes its own screen. The objects it works with
 * are looked up when their weak reference is empty. If one cannot be found its step is skipped,
 * and the rest still runs.
 */
#include "ui/ConfirmCancel.h"

#include "core/audio/AudioManager.h"
#include "decoration/PotSelection.h"
#include "engine/scene/Scene.h"
#include "persistence/ExternalFiles.h"
#include "persistence/SaveSlots.h"
#include "ui/UIScreen.h"
#include "ui/UIStateManager.h"

namespace Verdane {

void ConfirmCancel::Click() {
    if (TarnwickCore::AudioManager* a = TarnwickCore::AudioManager::Instance()) a->PlayAudioClip("MenuClick", true);
}

void ConfirmCancel::ReturnToGame() {
    if (!oUIStateManager) oUIStateManager = scene()->FindObjectOfType<UIStateManager>();
    if (UIStateManager* m = oUIStateManager.Get()) m->ReturnToGame();
}

void ConfirmCancel::UI_Confirm() {
    Click();
    if (!oPotSelection)
        if (engine::SceneObject* pot = scene()->Find("Pot")) oPotSelection = pot->GetComponent<PotSelection>();
    if (PotSelection* pots = oPotSelection.Get()) pots->SaveCurrentPot();
    ReturnToGame();
    Close();
}

void ConfirmCancel::UI_Cancel() {
    Click();
    if (!oSaveSlots) oSaveSlots = SaveSlots::Instance();
    const ExternalFiles* settings = ExternalFiles::Instance();
    // Both are needed, since the number of the slot to load again is kept in the settings.
    if (SaveSlots* slots = oSaveSlots.Get(); slots && settings) slots->LoadSlot(settings->iLastSaveSlot, true);
    ReturnToGame();
    Close();
}

void ConfirmCancel::Open() {
    if (UIScreen* s = oThisScreen.Get()) s->ToggleOnOff(true, false);
}

void ConfirmCancel::Close() {
    if (UIScreen* s = oThisScreen.Get()) s->ToggleOnOff(false, false);
}

} // namespace Verdane
