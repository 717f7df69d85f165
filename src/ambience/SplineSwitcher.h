// Sends a spline follower on to another of several paths each time it reaches the end of one:
// the next in turn or one at random, from a list or from every path beside it.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class SplineComputer;
class SplineFollower;
} // namespace engine

namespace Verdane {

enum class PathChangeBehaviour { randomly = 0, ascending = 1 };
enum class PathSelection { automatic = 0, manual = 1 };

class SplineSwitcher : public engine::Component {
public:
    /// Where the switch happens, moving forwards: as good as the end.
    static constexpr double kSwitchPosition = 0.9999999999;

    std::vector<engine::Weak<engine::SplineComputer>> splineComputers;
    PathChangeBehaviour PathChange = PathChangeBehaviour::randomly;
    PathSelection PathSelect = PathSelection::automatic;
    int splineCount = 0;
    int activeSpline = 0;

    void SwitchPath();

protected:
    void Start() override;

private:
    engine::SplineFollower* Follower() const;
    void Follow(int a_iIndex);

    std::vector<engine::Weak<engine::SplineComputer>> l_oSplines;
};

} // namespace Verdane
