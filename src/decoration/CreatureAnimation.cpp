/*
 * Turns requests into animator states. Requests only set wishes; the update carries them out when
 * the current motion passes its rest pose, handing over the time elapsed since then. A wanted
 * one-shot goes before a change of looping motion, and a glance comes last.
 */
#include "decoration/CreatureAnimation.h"

#include <cmath>

#include "decoration/CreatureModel.h"
#include "engine/math/Random.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Scene.h"

namespace Verdane {

const std::vector<std::string>& CreatureAnimation::Triggers() {
    static const std::vector<std::string> triggers{CreatureModel::kIdle, CreatureModel::kWalk, CreatureModel::kSpecial};
    return triggers;
}

void CreatureAnimation::Play(int index) {
    switch (index) {
    case 0: Idle(); break;
    case 1: Walk(); break;
    case 2: PlayOneShot(); break;
    default: break;
    }
}

engine::Animator* CreatureAnimation::Animator() const { return GetComponent<engine::Animator>(); }

void CreatureAnimation::Start() { fLookTimer = scene()->random().Range(fLookAroundMin, fLookAroundMax); }

// Looping motions pass their rest pose at every half cycle (a hop only at its end); one-shots end at it.
float CreatureAnimation::SincePassingRest(engine::Animator& anim) {
    const std::string& state = anim.currentState();
    const float phase = anim.normalizedTime();
    const float frac = phase - std::floor(phase);
    // After a change of state the stored phase belongs to another motion, so no crossing can be
    // read from it.
    const bool fresh = state != sPhaseState;
    const bool half = state != CreatureModel::kWalk || bWalkRestsAtHalf;
    float since = -1.0f;
    // From phase 0.45 to 0.55 the rest pose was passed 0.05 of a cycle ago; in a state 2 seconds
    // long that returns 0.1 seconds. The wrap from 0.95 to 0.05 gives the same.
    if (!fresh && half && fLastPhase < 0.5f && frac >= 0.5f) since = frac - 0.5f;
    else if (!fresh && frac < fLastPhase) since = frac;
    sPhaseState = state;
    fLastPhase = frac;
    const engine::AnimatorState* s = nullptr;
    for (const engine::AnimatorState& candidate : anim.states)
        if (candidate.name == state) s = &candidate;
    return since < 0.0f || !s ? -1.0f : since * s->length;
}

void CreatureAnimation::Next(engine::Animator& anim, const std::string& state, float since) {
    anim.Play(state, since);
    // Forgetting the state makes the next frame count as fresh, so the jump in phase is not taken
    // for a crossing.
    sPhaseState.clear();
}

void CreatureAnimation::Update() {
    engine::Animator* anim = Animator();
    if (!anim) return;
    const std::string state = anim->currentState();
    const float since = SincePassingRest(*anim);
    if (state == CreatureModel::kSpecial) {
        // Cleared while the one-shot plays, so it does not repeat and requests made meanwhile are
        // dropped.
        bOneShotWanted = false;
        return;
    }
    if (state == CreatureModel::kLookAround) return; // a glance ends at rest by itself
    // Runs down only while idle and may fall below 0, as the glance still waits for a rest pose.
    if (state == CreatureModel::kIdle) fLookTimer -= scene()->time().deltaTime;
    if (since < 0.0f) return;
    if (bOneShotWanted) return Next(*anim, CreatureModel::kSpecial, since);
    const char* wanted = eWanted == Motion::Walk ? CreatureModel::kWalk : CreatureModel::kIdle;
    if (state != wanted) return Next(*anim, wanted, since);
    if (state != CreatureModel::kIdle || fLookTimer > 0.0f) return;
    fLookTimer = scene()->random().Range(fLookAroundMin, fLookAroundMax);
    Next(*anim, CreatureModel::kLookAround, since);
}

} // namespace Verdane
