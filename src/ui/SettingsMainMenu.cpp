/*
 * Carries values between the options controls and the stored settings, and passes changes on to
 * the audio, the camera and the in-game menu. SetUIValues fills the controls and then opens the
 * gate, bInitialised, that both change handlers check first. BindControls connects the volume
 * sliders and two of the toggles to one handler, and the invert toggle to its own. Each system is
 * looked up when needed and skipped if absent.
 */
#include "ui/SettingsMainMenu.h"

#include "core/audio/AudioManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "input/CameraController.h"
#include "persistence/ExternalFiles.h"
#include "persistence/SaveLoadTree.h"
#include "simulation/TimeManager.h"
#include "ui/InGameMenu.h"
#include "ui/Tutorial.h"
#include "ui/UIStateManager.h"

namespace Verdane {

void SettingsMainMenu::BindControls() {
    for (engine::Slider* s : {uiMusicVolume.Get(), uiSFXVolume.Get()})
        if (s) s->onValueChanged.AddListener([this](float) { UI_SetSettingsValues(); });
    for (engine::Toggle* t : {uiDebugControls.Get(), uiNotifications.Get()})
        if (t) t->onValueChanged.AddListener([this](bool) { UI_SetSettingsValues(); });
    if (engine::Toggle* t = uiInvertCameraControls.Get()) t->onValueChanged.AddListener([this](bool) { UI_SetInvertValues(); });
}

void SettingsMainMenu::Click() {
    if (TarnwickCore::AudioManager* a = TarnwickCore::AudioManager::Instance()) a->PlayAudioClip("MenuClick", true);
}

void SettingsMainMenu::ApplyInvert(bool a_bInvert) {
    // The camera controller is searched for only while the weak reference is empty, then reused.
    if (!oCameraController) oCameraController = scene()->FindObjectOfType<CameraController>();
    if (CameraController* c = oCameraController.Get()) c->bInvertControls = a_bInvert;
}

void SettingsMainMenu::SetUIValues() {
    const ExternalFiles* f = ExternalFiles::Instance();
    if (!f) return;
    // Filling the controls without notifying keeps the stored values from coming back as player
    // changes, with a click sound for each.
    if (engine::Slider* s = uiMusicVolume.Get()) s->SetValueWithoutNotify(f->fMusicVolume);
    if (engine::Slider* s = uiSFXVolume.Get()) s->SetValueWithoutNotify(f->fSFXVolume);
    if (engine::Toggle* t = uiInvertCameraControls.Get()) t->SetIsOnWithoutNotify(f->bInvertCameraControls);
    if (engine::Toggle* t = uiDebugControls.Get()) t->SetIsOnWithoutNotify(f->bDebugUI);
    if (engine::Toggle* t = uiNotifications.Get()) t->SetIsOnWithoutNotify(f->bNotification);
    ApplyInvert(f->bInvertCameraControls);
    // Not reached when there are no settings, so the handlers go on ignoring changes until a later
    // call succeeds.
    bInitialised = true;
}

// Any one of its controls triggers a write of both volumes and both toggles, so all the controls
// must already hold the stored values; otherwise moving one slider would overwrite the rest.
void SettingsMainMenu::UI_SetSettingsValues() {
    if (!bInitialised) return;
    Click();
    ExternalFiles* f = ExternalFiles::Instance();
    if (!f) return;
    const engine::Slider* music = uiMusicVolume.Get();
    const engine::Slider* sfx = uiSFXVolume.Get();
    // A missing slider passes the stored volume back in, leaving it unchanged.
    f->SetVolumes(music ? music->value() : f->fMusicVolume, sfx ? sfx->value() : f->fSFXVolume);
    if (TarnwickCore::AudioManager* a = TarnwickCore::AudioManager::Instance()) {
        // The multipliers are read back from the settings after SetVolumes, so the audio follows
        // what was stored rather than the raw slider value.
        a->SetfMusicVolumeMultiplier(f->fMusicVolume);
        a->SetfSFXVolumeMultiplier(f->fSFXVolume);
    }
    const engine::Toggle* debug = uiDebugControls.Get();
    const engine::Toggle* notify = uiNotifications.Get();
    if (debug) f->SetDebugControlsVisible(debug->isOn());
    if (notify) f->ToggleNotifications(notify->isOn());
    if (!oInGameMenu) oInGameMenu = scene()->FindObjectOfType<InGameMenu>();
    if (InGameMenu* menu = oInGameMenu.Get()) menu->ShowHideDebugControls(f->bDebugUI);
}

void SettingsMainMenu::UI_SetInvertValues() {
    if (!bInitialised) return;
    const engine::Toggle* t = uiInvertCameraControls.Get();
    ExternalFiles* f = ExternalFiles::Instance();
    // Checked before the click, so nothing sounds when there is no toggle or no settings to
    // change.
    if (!t || !f) return;
    Click();
    f->SetInvertCameraControls(t->isOn());
    ApplyInvert(t->isOn());
}

void SettingsMainMenu::ToggleDebugMode(bool a_bOn) {
    // The toggle is set silently and the handler then called once by hand; a notifying set could
    // run it twice. Before the controls are filled, the call changes only the toggle.
    if (engine::Toggle* t = uiDebugControls.Get()) t->SetIsOnWithoutNotify(a_bOn);
    UI_SetSettingsValues();
}

void SettingsMainMenu::UI_ResetTree() {
    const TimeManager* clock = TimeManager::Instance();
    // Fast growth blocks the reset, without even a click; a missing clock does not.
    if (clock && clock->oGrowthMode == GrowthMode::FastGrowth) return;
    Click();
    if (SaveLoadTree* saver = SaveLoadTree::Instance()) saver->UI_ResetCurrentTree();
    if (!oUIStateManager) oUIStateManager = scene()->FindObjectOfType<UIStateManager>();
    if (UIStateManager* m = oUIStateManager.Get()) m->SetUIState(UIStates::InGameGrow, false);
}

void SettingsMainMenu::UI_ClearTutorial() {
    Click();
    // A live tutorial restarts itself; without one, only the stored progress is cleared.
    if (Tutorial* t = Tutorial::Instance()) t->Restart();
    else if (ExternalFiles* f = ExternalFiles::Instance()) f->ClearTutorial();
}

} // namespace Verdane
