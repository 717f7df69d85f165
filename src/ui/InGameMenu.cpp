/*
 * Handles the presses of the in-game buttons: most handlers play the click sound and ask the
 * UIStateManager for another state, while undo and quit go to SaveLoadTree. The managers held as
 * weak references are searched for on first need, and a request is dropped when none is found. The
 * undo button also has a flashing phase, started by ShowUndoButton and ended by HideUndoButton or
 * by the next press that Update sees.
 */
#include "ui/InGameMenu.h"

#include "core/audio/AudioManager.h"
#include "engine/input/InputState.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/platform/PlatformLog.h"
#include "input/CameraController.h"
#include "input/KeyBindings.h"
#include "persistence/ExternalFiles.h"
#include "persistence/SaveLoadTree.h"
#include "simulation/TimeManager.h"
#include "simulation/TreeManager.h"
#include "ui/UIStateManager.h"
#include "ui/Wiggle.h"

namespace Verdane {

void InGameMenu::Awake() {
    HideUndoButton();
}

void InGameMenu::Start() {
    // The button is usually handed over after creation: hide it again unless a step came meanwhile.
    const SaveLoadTree* saver = SaveLoadTree::Instance();
    // Without a saver there can be nothing to undo, so that case hides the button too.
    if (!saver || saver->l_oUndoSteps.empty()) HideUndoButton();
    const ExternalFiles* settings = ExternalFiles::Instance();
    ShowHideDebugControls(settings && settings->bDebugUI);
}

void InGameMenu::Click() {
    if (TarnwickCore::AudioManager* a = TarnwickCore::AudioManager::Instance()) a->PlayAudioClip("MenuClick", true);
}

void InGameMenu::SetState(UIStates a_oState) {
    if (!oUIStateManager) oUIStateManager = scene()->FindObjectOfType<UIStateManager>();
    if (UIStateManager* m = oUIStateManager.Get()) m->SetUIState(a_oState, false);
}

void InGameMenu::SetPivotSeed(bool a_bSeed) {
    if (!oCameraController) oCameraController = scene()->FindObjectOfType<CameraController>();
    if (CameraController* c = oCameraController.Get())
        c->SetPivotSetting(a_bSeed ? PivotAround::Seed : PivotAround::ZoomOutToLeft);
}

void InGameMenu::UI_MainMenuButton() {
    Click();
    SetState(UIStates::InGameMenu);
    SetPivotSeed(false);
}

// Opens the same state as UI_StoreButton, but first turns the camera's pivot to the seed.
void InGameMenu::UI_DecorationButton() {
    Click();
    SetPivotSeed(true);
    SetState(UIStates::Store);
}

// LoadScreen's play button ends with the same two calls in the same order, so a change to one
// usually concerns the other.
void InGameMenu::UI_PlayButton() {
    if (TimeManager* clock = TimeManager::Instance()) clock->UI_StartFastGrowthButton();
    if (!oUIStateManager) oUIStateManager = scene()->FindObjectOfType<UIStateManager>();
    if (UIStateManager* m = oUIStateManager.Get()) m->ReturnToGame();
}

void InGameMenu::UI_CreditsButton() {
    Click();
    SetState(UIStates::Credits);
}

void InGameMenu::UI_OptionsButton() {
    Click();
    SetState(UIStates::Options);
}

void InGameMenu::UI_LoadButton() {
    Click();
    SetState(UIStates::LoadScreen);
}

void InGameMenu::UI_StoreButton() {
    Click();
    SetState(UIStates::Store);
}

void InGameMenu::UI_Share() { Click(); }

void InGameMenu::UI_Undo() {
    Click();
    if (SaveLoadTree* saver = SaveLoadTree::Instance()) saver->Undo();
    // Runs after the undo so that the tubes are rebuilt from the restored tree, not from the one
    // before it.
    if (TreeManager* tree = TreeManager::Instance()) tree->UpdateAllTubes();
}

void InGameMenu::UI_QuitButton() {
    Click();
    engine::PlatformLog::Get().Info("Trying to quit");
    // The back key's way out: the save is written at the end of this frame, the loop ends at the next.
    const ExternalFiles* settings = ExternalFiles::Instance();
    if (SaveLoadTree* saver = SaveLoadTree::Instance()) saver->SaveToSaveSlot(settings ? settings->iLastSaveSlot : -1);
    // The save has already been requested by now; without a callback the application simply keeps
    // running.
    if (fnQuitApplication) fnQuitApplication();
}

// Sets only whether the object is active. Whether it can be pressed is kept separately by
// ShowUndoButton and HideUndoButton, so changing tools does not lose it.
void InGameMenu::InputModeChanged(bool a_bPrune) {
    if (engine::SceneObject* b = oUndoButton.Get()) b->SetActive(a_bPrune);
}

// Does not activate the object: a step made while another tool is chosen leaves the button ready
// but unseen until InputModeChanged shows it.
void InGameMenu::ShowUndoButton() {
    engine::SceneObject* b = oUndoButton.Get();
    if (!b) return;
    if (auto* button = b->GetComponent<engine::Button>()) button->interactable = true;
    if (auto* wiggle = b->GetComponent<Wiggle>()) wiggle->StartWiggle();
    bUndoFlashing = true;
}

void InGameMenu::HideUndoButton() {
    engine::SceneObject* b = oUndoButton.Get();
    if (!b) return;
    if (auto* button = b->GetComponent<engine::Button>()) button->interactable = false;
    if (auto* wiggle = b->GetComponent<Wiggle>()) wiggle->StopWiggle();
    bUndoFlashing = false;
}

void InGameMenu::ShowHideDebugControls(bool a_bShow) {
    for (const auto& o : l_oDebugControls)
        if (engine::SceneObject* obj = o.Get()) obj->SetActive(a_bShow);
}

void InGameMenu::Update() {
    // The key works only where a quit callback was supplied.
    if (fnQuitApplication && KeyBindings::Of(*scene()).Down("Quit")) UI_QuitButton();
    if (!bUndoFlashing) return;
    const engine::InputState& in = scene()->input();
    // A press anywhere counts, not just one on the button; for touch, only the first finger is
    // looked at.
    const bool press = in.GetMouseButtonDown(0) || (in.touchCount() > 0 && in.GetTouch(0).phase == engine::TouchPhase::Began);
    if (!press) return;
    // Ends the wiggle alone. Unlike HideUndoButton it leaves the button usable, since the steps
    // are still there.
    bUndoFlashing = false;
    if (engine::SceneObject* b = oUndoButton.Get())
        if (auto* wiggle = b->GetComponent<Wiggle>()) wiggle->StopWiggle();
}

} // namespace Verdane
