/*
 * Collects the candidate paths at Start, puts the follower on the first, and lets a trigger near
 * the end of the path call SwitchPath. Each switch starts the chosen path from its beginning.
 */
#include "ambience/SplineSwitcher.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/splines/SplineComputer.h"
#include "engine/splines/SplineFollower.h"

namespace Verdane {

engine::SplineFollower* SplineSwitcher::Follower() const { return GetComponent<engine::SplineFollower>(); }

void SplineSwitcher::Start() {
    engine::SplineFollower* follower = Follower();
    if (!follower) return;
    follower->AddTrigger(kSwitchPosition, engine::SplineFollower::TriggerDirection::Forward, [this] { SwitchPath(); });
    l_oSplines.clear();
    if (PathSelect == PathSelection::manual) {
        l_oSplines = splineComputers;
    } else if (engine::Transform* parent = transform()->parent()) {
        // Searches from the parent down, so paths beside this object are found; without a parent
        // the list stays empty and no path is set.
        for (engine::SplineComputer* s : parent->gameObject()->GetComponentsInChildren<engine::SplineComputer>())
            l_oSplines.emplace_back(s);
    }
    splineCount = static_cast<int>(l_oSplines.size());
    if (splineCount > 0) Follow(0);
}

void SplineSwitcher::SwitchPath() {
    if (splineCount <= 0) return;
    // In turn, three paths run 0, 1, 2, 0. The random choice doesn't exclude the active path, so
    // one may repeat.
    if (PathChange == PathChangeBehaviour::ascending) Follow((activeSpline + 1) % splineCount);
    else Follow(random().Range(0, splineCount));
}

void SplineSwitcher::Follow(int a_iIndex) {
    activeSpline = a_iIndex;
    if (engine::SplineFollower* follower = Follower())
        follower->SetSpline(l_oSplines[static_cast<size_t>(a_iIndex)].Get(), 0.0);
}

} // namespace Verdane
