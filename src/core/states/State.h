// A component that passes through phases: inactive, activating, active, deactivating, complete.
// Each phase calls its update once at once and then once per frame while the phase lasts; the
// base updates move straight on, so a plain State runs through every phase in one call.
// Subclasses override an update to stay in a phase as long as they need.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

namespace TarnwickCore {

class StateMachine;

class State : public engine::Component {
public:
    enum class Mode { Inactive = 0, Activating = 1, Active = 2, Deactivating = 3, Complete = 4 };

    engine::Weak<StateMachine> controller;
    Mode currentMode = Mode::Inactive;

    virtual void Activate(StateMachine* a_controller);
    virtual void Activated();
    virtual void Deactivate();
    virtual void Complete();
    virtual void Reset() { currentMode = Mode::Inactive; }
    virtual void ActivatingUpdate() { Activated(); }
    virtual void ActiveUpdate() { Deactivate(); }
    virtual void DeactivatingUpdate() { Complete(); }

private:
    engine::Routine RunPhase(Mode a_mode);
    void CallUpdate(Mode a_mode);
};

} // namespace TarnwickCore
