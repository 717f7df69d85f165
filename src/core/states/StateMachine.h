// Runs states one after another, each starting when the one before completes. The index is
// raised before it is used and starts at 0, so the first state run is the one at index 1: the
// state at index 0 is never activated by the machine.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace TarnwickCore {

class State;

class StateMachine : public engine::Component {
public:
    enum class Mode { Stopped = 0, Running = 1, Finished = 2 };

    Mode currentMode = Mode::Stopped;
    std::vector<engine::Weak<State>> states;
    int currentIndex = 0;

    void Run();
    void NextState();
    void StateComplete() { NextState(); }
    virtual void Reset();
    // Fills states with every State on this object and below, in hierarchy order.
    void CollectStates();

protected:
    void Awake() override;
};

} // namespace TarnwickCore
