/*
 * Plays one named state at a time: Advance moves the state's clock, handles state ends and pending
 * triggers, and writes the track values onto transforms. current_ and time_ say where playback
 * stands, while triggers_ holds requests until a transition takes them or they age out. The first
 * state is entered lazily, so the tables can be filled in after construction. A state entered
 * through Enter is posed at once instead of at the next step.
 */
#include "engine/scene/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
constexpr int kMaxChainedTransitions = 8; // guards against trigger cycles in authored tables
}

const AnimatorState* Animator::Find(const std::string& name) const {
    for (const AnimatorState& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::EnsureStarted() {
    // With no states nothing is entered, and current_ stays empty so that a later call tries
    // again. A defaultState that names no state falls back to the first one.
    if (!current_.empty() || states.empty()) return;
    Enter(Find(defaultState) ? defaultState : states.front().name, 0.0f);
}

const std::string& Animator::currentState() {
    EnsureStarted();
    return current_;
}

float Animator::normalizedTime() const {
    const AnimatorState* s = Find(current_);
    // An unknown or zero-length state reads as finished, which also keeps the division below from
    // dividing by zero.
    if (!s || s->length <= 0.0f) return 1.0f;
    return time_ / s->length;
}

void Animator::Enter(const std::string& name, float time) {
    current_ = name;
    time_ = time;
    Apply();
}

bool Animator::Play(const std::string& stateName, float time) {
    if (!Find(stateName)) return false;
    Enter(stateName, time);
    return true;
}

void Animator::SetTrigger(const std::string& name) {
    // A trigger that is already pending is not added again and keeps its age.
    if (!IsTriggerSet(name)) triggers_.push_back({name, false});
    EnsureStarted();
    for (int i = 0; i < kMaxChainedTransitions && TakeTrigger(); ++i) {
    }
}

void Animator::ResetTrigger(const std::string& name) {
    std::erase_if(triggers_, [&](const PendingTrigger& t) { return t.name == name; });
}

bool Animator::IsTriggerSet(const std::string& name) const {
    return std::any_of(triggers_.begin(), triggers_.end(), [&](const PendingTrigger& t) { return t.name == name; });
}

// The first transition of the table that leaves the current state on a pending trigger.
bool Animator::TakeTrigger() {
    for (const AnimatorTransition& tr : transitions) {
        if (!tr.from.empty() && tr.from != current_) continue;
        // A trigger whose target state does not exist is left pending, and the search goes on to
        // later rows.
        if (!IsTriggerSet(tr.trigger) || !Find(tr.to)) continue;
        // Spent before the move, so one trigger pays for one transition even when the table leads
        // round in a circle.
        ResetTrigger(tr.trigger);
        Enter(tr.to, 0.0f);
        return true;
    }
    return false;
}

void Animator::Update() { Advance(time().deltaTime); }

void Animator::Advance(float dt) {
    EnsureStarted();
    const AnimatorState* s = Find(current_);
    if (!s) return;
    time_ += dt * speed;
    // A long step may cross several states. With length 0.5 and time_ at 0.55, a loop wraps to
    // 0.05, while a state with a next one hands the 0.05 over and is tested again against the new
    // length.
    for (int i = 0; i < kMaxChainedTransitions && s && time_ >= s->length; ++i) {
        if (s->loop && s->length > 0.0f) {
            time_ = std::fmod(time_, s->length);
        } else if (!s->next.empty() && Find(s->next)) {
            float over = time_ - s->length;
            current_ = s->next;
            time_ = over;
            s = Find(current_);
            continue;
        } else {
            time_ = s->length;
        }
        break;
    }
    Apply();
    for (int i = 0; i < kMaxChainedTransitions && TakeTrigger(); ++i) {
    }
    // Triggers nobody took in two steps are dropped.
    std::erase_if(triggers_, [](const PendingTrigger& t) { return t.aged; });
    // A trigger set before step 1 is marked there, gets its last chance in step 2 and is then
    // erased.
    for (PendingTrigger& t : triggers_) t.aged = true;
}

void Animator::Apply() {
    const AnimatorState* s = Find(current_);
    if (!s) return;
    for (const AnimationTrack& track : s->tracks) ApplyTrack(track, time_);
}

// Writes a single channel and puts the other axes back as they were read, so tracks on different
// axes of one transform combine. A path that finds no transform is skipped.
void Animator::ApplyTrack(const AnimationTrack& track, float t) {
    Transform* target = track.path.empty() ? transform() : transform()->Find(track.path);
    if (!target) return;
    float v = track.curve.Evaluate(t);
    Vector3 scale = target->localScale();
    Vector3 euler = target->localEulerAngles();
    Vector3 pos = target->localPosition();
    switch (track.property) {
    case AnimatedProperty::UniformScale: target->SetLocalScale({v, v, v}); return;
    case AnimatedProperty::ScaleX: scale.x = v; target->SetLocalScale(scale); return;
    case AnimatedProperty::ScaleY: scale.y = v; target->SetLocalScale(scale); return;
    case AnimatedProperty::ScaleZ: scale.z = v; target->SetLocalScale(scale); return;
    case AnimatedProperty::EulerX: euler.x = v; target->SetLocalEulerAngles(euler); return;
    case AnimatedProperty::EulerY: euler.y = v; target->SetLocalEulerAngles(euler); return;
    case AnimatedProperty::EulerZ: euler.z = v; target->SetLocalEulerAngles(euler); return;
    case AnimatedProperty::PositionX: pos.x = v; target->SetLocalPosition(pos); return;
    case AnimatedProperty::PositionY: pos.y = v; target->SetLocalPosition(pos); return;
    case AnimatedProperty::PositionZ: pos.z = v; target->SetLocalPosition(pos); return;
    }
}

} // namespace engine
