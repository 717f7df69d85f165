// What a creature is asked to do: stay idle (breathing, glancing around now and then), walk, or play
// its one-shot (a hop, a flap...). The animator's triggers, in the order a path's animation indices
// name them, are 0 "Idle", 1 "Walk", 2 "Special". A looping motion is left only where its parts pass
// their rest pose (each half cycle), and the next one starts as far into itself as the last had gone
// past that point, so one motion follows another without a jump. Paths and spawners drive a creature
// through this component, not through its animator's triggers.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Animator;
}

namespace Verdane {

class CreatureAnimation : public engine::Component {
public:
    enum class Motion { Idle = 0, Walk = 1, Special = 2 };

    /// "Idle", "Walk", "Special".
    static const std::vector<std::string>& Triggers();

    void Idle() { eWanted = Motion::Idle; }
    void Walk() { eWanted = Motion::Walk; }
    /// The one-shot, then back to idling or walking as asked before.
    void PlayOneShot() { bOneShotWanted = true; }
    /// By a path's animation index; an index outside the triggers is ignored.
    void Play(int a_iAnimIndex);

    /// The looping motion asked for (Idle or Walk).
    Motion Wanted() const { return eWanted; }

    /// The walk passes its rest pose at every half cycle (a stride) or only at its end (a hop).
    bool bWalkRestsAtHalf = true;
    /// Seconds between glances while idle.
    float fLookAroundMin = 4.0f;
    float fLookAroundMax = 9.0f;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Animator* Animator() const;
    /// Seconds since the current motion last passed its rest pose, when it did so since the last
    /// frame; below 0 otherwise.
    float SincePassingRest(engine::Animator& a_oAnimator);
    void Next(engine::Animator& a_oAnimator, const std::string& a_sState, float a_fSince);

    Motion eWanted = Motion::Idle;
    bool bOneShotWanted = false;
    float fLookTimer = 0.0f;
    std::string sPhaseState;
    float fLastPhase = 0.0f;
};

} // namespace Verdane
