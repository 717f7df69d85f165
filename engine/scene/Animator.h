// A small state animator: named states that play keyed curves onto the transforms below the
// object, automatic moves to a next state when a state ends, and named triggers that move
// between states. A trigger that no transition of the current state takes waits through one
// more animator step and is then dropped, so a stray trigger cannot fire a transition much later.
#pragma once

#include <string>
#include <vector>

#include "engine/curves/AnimationCurve.h"
#include "engine/scene/Component.h"

namespace engine {

class Transform;

enum class AnimatedProperty { UniformScale, ScaleX, ScaleY, ScaleZ, EulerX, EulerY, EulerZ, PositionX, PositionY, PositionZ };

struct AnimationTrack {
    std::string path; // below the animator's object ("Tuft", "Tuft/Leaf"); empty: the object itself
    AnimatedProperty property = AnimatedProperty::UniformScale;
    AnimationCurve curve; // over the state's time in seconds
};

struct AnimatorState {
    std::string name;
    float length = 1.0f; // seconds of one pass
    bool loop = false;
    std::string next;    // entered when a non-looping pass ends; empty: hold the last pose
    std::vector<AnimationTrack> tracks;
};

struct AnimatorTransition {
    std::string from; // empty: from any state
    std::string trigger;
    std::string to;
};

class Animator : public Component {
public:
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState; // entered on the first step; empty: the first state
    float speed = 1.0f;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    // Jumps to a state at a time in seconds; false for an unknown name.
    bool Play(const std::string& stateName, float time = 0.0f);

    const std::string& currentState();
    bool IsInState(const std::string& name) { return currentState() == name; }
    float stateTime() const { return time_; }
    // Passes through the current state: 0 at its start, 1 at its end (fractions wrap when looping).
    float normalizedTime() const;

    // One animator step of dt seconds; Update calls it with the scaled frame time.
    void Advance(float dt);

protected:
    void Update() override;

private:
    struct PendingTrigger {
        std::string name;
        bool aged = false; // survived one step already
    };

    const AnimatorState* Find(const std::string& name) const;
    void EnsureStarted();
    void Enter(const std::string& name, float time);
    bool TakeTrigger();
    void Apply();
    void ApplyTrack(const AnimationTrack& track, float t);

    std::string current_;
    float time_ = 0.0f;
    std::vector<PendingTrigger> triggers_;
};

} // namespace engine
