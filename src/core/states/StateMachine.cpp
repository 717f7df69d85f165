/*
 * Steps an index through the collected states; each state calls back into NextState when it
 * completes, until the index passes the end.
 */
#include "core/states/StateMachine.h"

#include "core/states/State.h"
#include "engine/scene/SceneObject.h"

namespace TarnwickCore {

void StateMachine::Awake() {
    // A list filled beforehand is kept as it is.
    if (states.empty()) CollectStates();
}

void StateMachine::CollectStates() {
    states.clear();
    for (State* s : gameObject()->GetComponentsInChildren<State>(true)) states.emplace_back(s);
}

void StateMachine::Run() {
    currentMode = Mode::Running;
    NextState();
}

void StateMachine::NextState() {
    ++currentIndex;
    // The signed cast makes an empty list give -1, which finishes the run at once.
    if (currentIndex <= static_cast<int>(states.size()) - 1) {
        if (State* s = states[currentIndex].Get()) s->Activate(this);
        return;
    }
    currentMode = Mode::Finished;
}

void StateMachine::Reset() {
    for (const auto& w : states)
        if (State* s = w.Get()) s->Reset();
    currentIndex = 0;
    currentMode = Mode::Stopped;
}

} // namespace TarnwickCore
