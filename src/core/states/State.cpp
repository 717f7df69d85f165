/*
 * Moves a state through its phases by setting the mode and then starting a routine that lasts
 * while that mode holds. The mode must be set first, because the routine tests it before its first
 * update.
 */
#include "core/states/State.h"

#include "core/states/StateMachine.h"

namespace TarnwickCore {

void State::Activate(StateMachine* a_controller) {
    currentMode = Mode::Activating;
    controller = a_controller;
    StartRoutine(RunPhase(Mode::Activating));
}

void State::Activated() {
    currentMode = Mode::Active;
    StartRoutine(RunPhase(Mode::Active));
}

void State::Deactivate() {
    currentMode = Mode::Deactivating;
    StartRoutine(RunPhase(Mode::Deactivating));
}

void State::Complete() {
    currentMode = Mode::Complete;
    StateMachine* c = controller.Get();
    if (!c) return;
    // Cleared before the call, since NextState may activate this same state again and set a new
    // controller.
    controller = nullptr;
    c->NextState();
}

void State::CallUpdate(Mode a_mode) {
    switch (a_mode) {
    case Mode::Activating: ActivatingUpdate(); break;
    case Mode::Active: ActiveUpdate(); break;
    case Mode::Deactivating: DeactivatingUpdate(); break;
    default: break;
    }
}

engine::Routine State::RunPhase(Mode a_mode) {
    while (currentMode == a_mode) {
        CallUpdate(a_mode);
        // An update that changed the phase has already started the next routine, so this one ends
        // without waiting a frame.
        if (currentMode != a_mode) break;
        co_await engine::NextFrame{};
    }
}

} // namespace TarnwickCore
