/*
 * Lets the player step through the save slots, delete one or start playing it. A left or right
 * press goes through Slide, which stores the target index and starts the camera's slide;
 * OffscreenLoad then makes the switch, and Slide calls it directly when there is no camera.
 * SwitchSaveSlot is where the current index changes, and it brings the name field, the circles and
 * the arrow buttons into line with it.
 */
#include "ui/LoadScreen.h"

#include "capture/CustomAnalytics.h"

#include "core/audio/AudioManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "input/CameraController.h"
#include "persistence/SaveLoadTree.h"
#include "persistence/SaveSlots.h"
#include "simulation/TimeManager.h"
#include "simulation/TreeManager.h"
#include "ui/SaveSlotCircleController.h"
#include "ui/UIStateManager.h"

namespace Verdane {

namespace {
UIStateManager* States(engine::Scene& a_scene) { return a_scene.FindObjectOfType<UIStateManager>(true); }

// False when the manager, the state or its screen is missing, so that the play button does not
// lead to a state with nothing to show.
bool StateHasPanel(engine::Scene& a_scene, UIStates a_oState) {
    UIStateManager* m = States(a_scene);
    std::shared_ptr<UIState> s = m ? m->GetStateByName(a_oState) : nullptr;
    return s && s->oScreen;
}
} // namespace

LoadScreen* LoadScreen::Find(engine::Scene& a_scene) { return a_scene.FindObjectOfType<LoadScreen>(true); }

SaveSlots* LoadScreen::Slots() {
    if (!oSaveSlots) oSaveSlots = SaveSlots::Instance();
    return oSaveSlots.Get();
}

void LoadScreen::Click() {
    if (TarnwickCore::AudioManager* a = TarnwickCore::AudioManager::Instance()) a->PlayAudioClip("MenuClick", true);
}

// Out-of-range indexes are pulled to the nearest slot: with five slots, -1 becomes 0 and 7 becomes
// 4. The inner max keeps the upper bound from dropping below 0, which std::clamp does not allow.
void LoadScreen::SwitchSaveSlot(int a_iAdjustIndex) {
    CustomAnalytics::SendEvent("SwitchedSaveSlot");
    SaveSlots* slots = Slots();
    if (!slots) return;
    // The index comes first: a tree made for a new slot is named after it.
    iCurrentSaveIndex = std::clamp(a_iAdjustIndex, 0, std::max(0, slots->MaxSaveSlots() - 1));
    slots->ShowSlot(iCurrentSaveIndex);
    // Must follow ShowSlot, because the name is read from the tree that is open at that moment.
    UpdateTreeName();
    if (SaveSlotCircleController* circles = oSaveSlotCircles.Get()) circles->ChangeSelected(iCurrentSaveIndex);
    if (engine::Button* b = oLeftButton.Get()) b->interactable = iCurrentSaveIndex != 0;
    if (engine::Button* b = oRightButton.Get()) b->interactable = iCurrentSaveIndex != slots->MaxSaveSlots() - 1;
}

void LoadScreen::GenerateCircles() {
    if (SaveSlotCircleController* circles = oSaveSlotCircles.Get())
        if (const SaveSlots* slots = Slots()) circles->GenerateCircles(slots->MaxSaveSlots());
}

void LoadScreen::Slide(int a_iDirection) {
    if (!oCameraController) oCameraController = scene()->FindObjectOfType<CameraController>();
    CameraController* camera = oCameraController.Get();
    // A press while the view is already sliding would aim the slide at one slot and load another.
    if (camera && camera->IsSliding()) return;
    Click();
    // Stored before the camera starts, since OffscreenLoad reads it. It may lie one past either
    // end; SwitchSaveSlot limits it.
    iTargetSave = iCurrentSaveIndex + a_iDirection;
    if (camera) camera->SwapBonsai(a_iDirection);
    else OffscreenLoad();
}

void LoadScreen::UI_LeftButton() { Slide(-1); }
void LoadScreen::UI_RightButton() { Slide(1); }

void LoadScreen::OffscreenLoad() { SwitchSaveSlot(iTargetSave); }

// Deletes nothing yet: it only opens the DeleteSave state, and the reset itself happens in
// DeleteSave.
void LoadScreen::UI_DeleteButton() {
    Click();
    if (UIStateManager* m = States(*scene())) m->SetUIState(UIStates::DeleteSave, false);
}

void LoadScreen::DeleteSave() {
    CustomAnalytics::SendEvent("ResetASave");
    if (engine::InputField* f = oTreeNameField.Get()) f->SetText("");
    if (SaveLoadTree* saver = SaveLoadTree::Instance()) saver->UI_ResetCurrentTree();
    if (UIStateManager* m = States(*scene())) m->UI_Back();
}

// A tree of age exactly 0 goes to the species choice and the game does not start yet. With no
// clock, an older tree or no panel for that choice, play begins straight away.
void LoadScreen::UI_PlayButton() {
    const TimeManager* clock = TimeManager::Instance();
    UIStateManager* m = States(*scene());
    // A tree that has not grown yet first asks for its species, once the catalogue can show them.
    if (clock && clock->GetTreeAge() == 0.0 && StateHasPanel(*scene(), UIStates::ContinueGameTrees)) {
        Click();
        if (m) m->SetUIState(UIStates::ContinueGameTrees, false);
        return;
    }
    if (TimeManager* c = TimeManager::Instance()) c->UI_StartFastGrowthButton();
    if (m) m->ReturnToGame();
}

void LoadScreen::UpdateTreeName() {
    engine::InputField* f = oTreeNameField.Get();
    const TreeManager* tree = TreeManager::Instance();
    // A focused field is left alone so that a name being typed is not overwritten.
    if (f && tree && !f->isFocused()) f->SetText(tree->GetTreeName());
}

} // namespace Verdane
