// The follower's switcher from path to path at the end of each.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "ambience/SplineSwitcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/splines/SplineComputer.h"
#include "engine/splines/SplineFollower.h"

using namespace Verdane;

namespace {

// Runs a real follower and switcher over straight 10-unit paths and watches which one is followed
// as frames pass. The constructor lays the paths 20 units apart in z, so position alone tells them
// apart, and sets both modes before the first Step. The tests then step the scene and read
// activeSpline.
struct Flight {
    engine::Scene scene;
    std::vector<engine::SplineComputer*> paths;
    engine::SplineFollower* follower = nullptr;
    SplineSwitcher* switcher = nullptr;

    // Three short loops side by side under one parent, and a follower beside them.
    explicit Flight(PathChangeBehaviour change, PathSelection select = PathSelection::automatic) {
        engine::SceneObject* parent = scene.CreateObject("Butterflies");
        for (int k = 0; k < 3; ++k) {
            auto* s = scene.CreateObject("Loop" + std::to_string(k), parent->transform())->AddComponent<engine::SplineComputer>();
            s->points = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}};
            s->transform()->SetPosition({0, 0, 20.0f * k});
            paths.push_back(s);
        }
        engine::SceneObject* b = scene.CreateObject("Butterfly", parent->transform());
        follower = b->AddComponent<engine::SplineFollower>();
        follower->followSpeed = 20.0f; // a path in half a second
        switcher = b->AddComponent<SplineSwitcher>();
        switcher->PathChange = change;
        switcher->PathSelect = select;
    }

    // Notes an index only when it differs from the last one noted, so the result is the order of
    // paths, not a list of frames.
    std::vector<int> Followed(int frames) {
        std::vector<int> out;
        for (int i = 0; i < frames; ++i) {
            scene.Step(0.1f);
            if (out.empty() || out.back() != switcher->activeSpline) out.push_back(switcher->activeSpline);
        }
        return out;
    }
};

} // namespace

TEST(SplineSwitcher, AscendingFollowsEachPathInTurnAndWraps) {
    Flight f(PathChangeBehaviour::ascending);
    // A frame covers 2 units, so 21 frames cover 42: four paths of 10 and the start of a fifth,
    // which is path 1 again at z = 20.
    EXPECT_EQ(f.Followed(21), (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_EQ(f.switcher->splineCount, 3);
    EXPECT_NEAR(f.follower->transform()->position().z, 20.0f, 1e-3f);
}

TEST(SplineSwitcher, ManualTakesItsListAndRandomlyPicksAmongIt) {
    Flight f(PathChangeBehaviour::randomly, PathSelection::manual);
    f.switcher->splineComputers = {f.paths[0], f.paths[2]};
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) {
        f.scene.Step(0.1f);
        // Indices count within the manual list, so 1 here stands for paths[2]. The 60 frames cover
        // about twelve paths, room for the random choice to reach both.
        seen.insert(f.switcher->activeSpline);
        EXPECT_NE(f.follower->spline(), f.paths[1]);
    }
    EXPECT_EQ(f.switcher->splineCount, 2);
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
}
