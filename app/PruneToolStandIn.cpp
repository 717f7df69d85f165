/*
 * Turns a mouse drag in the garden view into a cut on the tree. A press off the interface begins
 * the line, each update with the button held refreshes its end, and the first one without it makes
 * the cut. Leaving prune mode or disabling the component ends the gesture with no cut. The camera
 * stays locked for as long as prune mode is on, not just during a drag.
 */
#include "PruneToolStandIn.h"

#include "SceneAssembly.h"
#include "engine/input/InputState.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "input/CameraController.h"
#include "simulation/DeleteLineGL.h"
#include "simulation/TimeManager.h"
#include "simulation/TreeManager.h"
#include "ui/UIStateManager.h"

namespace VerdaneApp {

namespace {

// Dark enough to read on the pale sky and on the leaves; a little wider than a hairline.
constexpr float kLineWidthPixels = 4.0f;
const engine::Color kLineColour{0.16f, 0.2f, 0.18f, 0.9f};

} // namespace

// Input is the player's only while the tree grows at its own pace in the garden view.
bool PruneToolStandIn::PruneModeOn() const {
    const Verdane::UIStateManager* manager = states.Get();
    const Verdane::UIState* state = manager ? manager->CurrentState() : nullptr;
    if (!state || state->StateName() != Verdane::UIStates::InGamePrune) return false;
    const Verdane::TimeManager* clock = Verdane::TimeManager::Instance();
    // With no clock in the scene the growth mode is taken as normal.
    return !clock || clock->oGrowthMode == Verdane::GrowthMode::Normal;
}

// Asked only when the button goes down, so a drag that began on the garden may cross the interface
// and still cut.
bool PruneToolStandIn::PressOnInterface() const {
    const engine::InputState& input = scene()->input();
    const engine::EventSystem* events = engine::EventSystem::Current(*scene());
    return events && events->IsPointerOverUIAt({input.mousePosition().x, input.mousePosition().y});
}

void PruneToolStandIn::HoldCamera(bool a_bHold) {
    Verdane::CameraController* controller = camera.Get();
    // Update calls this every time, so it acts only on a change. That keeps each lock paired with
    // one unlock.
    if (!controller || a_bHold == cameraHeld_) return;
    if (a_bHold) controller->LockCamera(kCameraLock);
    else controller->UnlockCamera(kCameraLock);
    cameraHeld_ = a_bHold;
}

void PruneToolStandIn::Update() {
    Verdane::TreeManager* tree = Verdane::TreeManager::Instance();
    const bool on = tree && PruneModeOn();
    HoldCamera(on);
    if (!on) {
        End(tree);
        return;
    }
    const engine::InputState& input = scene()->input();
    // The code below still runs after Begin, so a press already released by this update is begun
    // and cut in one pass.
    if (input.GetMouseButtonDown(0) && !PressOnInterface()) Begin(*tree);
    if (!drawing_) return;
    if (input.GetMouseButton(0)) {
        tree->GetEndForDelete();
        return;
    }
    Cut(*tree);
}

void PruneToolStandIn::OnDisable() {
    HoldCamera(false);
    End(Verdane::TreeManager::Instance());
}

// Sets the end together with the origin, so the line starts at the pointer and not at the zero
// left by End.
void PruneToolStandIn::Begin(Verdane::TreeManager& a_oTree) {
    a_oTree.GetOriginForDelete();
    a_oTree.GetEndForDelete();
    a_oTree.ClearHeldBranch();
    if (Verdane::DeleteLineGL* l = line.Get()) l->SetDeleteLineVisible(true);
    drawing_ = true;
}

// Takes the pointer's place at release as the final end before cutting. End comes last because it
// resets both points of the line to zero.
void PruneToolStandIn::Cut(Verdane::TreeManager& a_oTree) {
    a_oTree.GetEndForDelete();
    a_oTree.HandleDelete();
    a_oTree.ClearHeldBranch();
    a_oTree.ForceTubeUpdate();
    End(&a_oTree);
}

// A gesture cut short (the tool changed, the menu opened) draws nothing more and cuts nothing.
void PruneToolStandIn::End(Verdane::TreeManager* a_oTree) {
    // Makes the call harmless while nothing is drawn, as Update repeats it all the time prune mode
    // is off. The flag and the line are cleared even when the tree is gone.
    if (!drawing_) return;
    drawing_ = false;
    if (Verdane::DeleteLineGL* l = line.Get()) l->SetDeleteLineVisible(false);
    if (!a_oTree) return;
    a_oTree->DeleteLineOrigin = engine::Vector3::zero();
    a_oTree->DeleteLineEnd = engine::Vector3::zero();
}

// Copies the state manager and camera controller into weak handles once, so a_oGarden must already
// hold them.
PruneToolStandIn* AddPruneToolStandIn(engine::Scene& a_oScene, GardenScene& a_oGarden) {
    Verdane::DeleteLineGL* line = Verdane::DeleteLineGL::Build(a_oScene, kLineWidthPixels, kLineColour);
    auto* tool = a_oScene.CreateObject("PruneToolStandIn")->AddComponent<PruneToolStandIn>();
    tool->states = engine::Weak<Verdane::UIStateManager>(a_oGarden.hud.states);
    tool->line = engine::Weak<Verdane::DeleteLineGL>(line);
    tool->camera = engine::Weak<Verdane::CameraController>(a_oGarden.rig.controller);
    return tool;
}

} // namespace VerdaneApp
