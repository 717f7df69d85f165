// A tree grown for a month, in frames and in one large slice: the structure stays sound.
// 30 days of 1/30 s frames would be 77.8 million frames, and the developer speed-up cannot shorten
// that (it scales the frame time by at most 10, and the engine caps a frame at 1/3 s). So the month
// runs in frames that each carry the largest backlog the clock absorbs without pausing (300 s, as
// after a short hitch), with every per-frame step of a real frame; the month-old tree then runs a
// simulated hour of true 1/30 s frames (VERDANE_LONG_RUN_DAYS lengthens that part), and the month
// also arrives in one slice and as a fast-growth playback.
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>

#include "SimulationFixture.h"

using namespace Verdane;
using Verdane::Testing::SimulationTest;

namespace {

constexpr float kFrame = 1.0f / 30.0f;
constexpr double kDay = 86400.0;

constexpr float kHitch = 300.0f; // the largest backlog a Normal frame absorbs

double FrameRunDays() {
    const char* env = std::getenv("VERDANE_LONG_RUN_DAYS");
    return env ? std::atof(env) : 1.0 / 24.0;
}

class LongRunTest : public SimulationTest {
protected:
    void FastGrowNewTree() {
        AddClock();
        water = AddWater();
        ASSERT_TRUE(tree->LoadCurves(VERDANE_SOURCE_DIR "/content/simulation/TreeManager.json"));
        tree->SpawnInitialTree(false);
        clock->UI_StartFastGrowthButton();
        for (int i = 0; i < 200 && clock->oGrowthMode != GrowthMode::Normal; ++i) scene->Step(kFrame);
        ASSERT_EQ(clock->oGrowthMode, GrowthMode::Normal);
        ASSERT_NEAR(clock->GetTreeAge(), 48.0, 0.01);
        CheckInvariants("after fast growth");
    }

    // Left unsteered the tree stays a bonsai: the trunk ends near the end of its curve, about 50
    // units up, no branch runs off, and the trunk kept thickening after it stopped lengthening.
    void CheckCompact(const std::string& when) {
        const Branch* trunk = tree->Branches().front();
        const float height = trunk->nNodes.back()->vPosition.y;
        EXPECT_GT(height, 45.0f) << when;
        EXPECT_LT(height, 53.0f) << when;
        for (const Branch* b : tree->Branches())
            for (const auto& n : b->nNodes) ASSERT_LT(n->vPosition.Magnitude(), 80.0f) << when << " " << b->sBranchID;
        EXPECT_GT(trunk->fMaxRadius, 2.0f * 10.0f * trunk->NodeCount() / 200.0f) << when << ": past its length's cap";
    }

    void CheckInvariants(const std::string& when) {
        const std::vector<Branch*> branches = tree->Branches();
        ASSERT_FALSE(branches.empty()) << when;
        EXPECT_LE(static_cast<int>(branches.size()), tree->MaximumBranches) << when;
        EXPECT_EQ(branches[0]->nParentNode, tree->nSeedNode.get()) << when;
        for (Branch* b : branches) CheckBranch(*b, when);
    }

    void CheckBranch(Branch& b, const std::string& when) {
        ASSERT_GE(b.NodeCount(), 2) << when;
        EXPECT_LE(b.NodeCount(), std::max(b.iMaxNodes, 2)) << when << " " << b.sBranchID;
        ASSERT_NE(b.nParentNode, nullptr);
        EXPECT_EQ(b.nNodes[0]->nParentNode, b.nParentNode) << when;
        EXPECT_EQ(b.nNodes[0]->vPosition, b.nParentNode->vPosition) << when << " " << b.sBranchID;
        for (int i = 0; i < b.NodeCount(); ++i) {
            const Node& n = *b.nNodes[static_cast<size_t>(i)];
            EXPECT_EQ(n.iIndex, i) << when;
            EXPECT_EQ(n.oBranch, &b) << when;
            if (i > 0) {
                EXPECT_EQ(n.nParentNode, b.nNodes[static_cast<size_t>(i - 1)].get()) << when;
            }
            if (i > 0 && i + 1 < b.NodeCount()) {
                EXPECT_TRUE(n.bHasReachedFinalLength) << when << " only the tip grows";
            }
            EXPECT_TRUE(std::isfinite(n.vPosition.x) && std::isfinite(n.vPosition.y) && std::isfinite(n.vPosition.z));
            EXPECT_LE(n.vPosition.Magnitude(), BonsaiGlobal::fMaxDistanceFromSeed + 1e-3f) << when;
            EXPECT_LE(n.fRadius, BonsaiGlobal::fTrunkMaxRadius + 1e-4f) << when;
            auto [it, fresh] = radii.try_emplace(&n, n.fRadius);
            if (!fresh) {
                EXPECT_GE(n.fRadius, it->second) << when << " radius shrank on " << b.sBranchID << " node " << i;
                it->second = n.fRadius;
            }
        }
    }

    // A player's care: the pot watered once a day (a pot left alone is dry after three days).
    void Water() { water->SetWaterLevel(1.0f); }

    // A player's pruning: a random branch other than the trunk held until it goes, then the
    // immediate new-branch attempt the gesture makes.
    void HoldRemoveRandomBranch() {
        const std::vector<Branch*> branches = tree->Branches();
        if (branches.size() < 2) return;
        Branch* b = branches[static_cast<size_t>(scene->random().Range(1, static_cast<int>(branches.size())))];
        tree->DeleteHeldBranch(b->nNodes.back().get());
        tree->NewBranchTimer(BonsaiGlobal::fAttemptNewBranchGrowthPeriod());
        radii.clear(); // cut nodes are freed; their addresses may come back as new nodes
    }

    std::map<const Node*, float> radii;
    WaterManager* water = nullptr;
};

} // namespace

TEST_F(LongRunTest, MonthInFramesWithCareAndPruningThenAnHourOfRealFrames) {
    FastGrowNewTree();
    const int framesPerDay = static_cast<int>(kDay / kHitch);
    int cuts = 0;
    for (int day = 1; day <= 30; ++day) {
        Water();
        for (int f = 0; f < framesPerDay; ++f) {
            clock->PassTime(kHitch - kFrame);
            scene->Step(kFrame);
            ASSERT_EQ(clock->oGrowthMode, GrowthMode::Normal) << "day " << day;
        }
        CheckInvariants("day " + std::to_string(day));
        if (HasFailure()) return;
        if (day % 5 == 0) {
            HoldRemoveRandomBranch();
            ++cuts;
        }
    }
    EXPECT_NEAR(clock->GetTreeAge(), 48.0 + 30 * 24.0, 0.05);
    CheckCompact("a month in frames");
    EXPECT_GE(tree->BranchCount(), 5) << cuts << " branches removed and regrown";

    const auto start = std::chrono::steady_clock::now();
    const long long frames = static_cast<long long>(FrameRunDays() * kDay * 30.0);
    const long long checkEvery = 30LL * 3600; // once a simulated hour
    for (long long f = 1; f <= frames; ++f) {
        scene->Step(kFrame);
        if (f % checkEvery != 0) continue;
        CheckInvariants("hour " + std::to_string(f / checkEvery));
        if ((f / checkEvery) % 24 == 0) Water();
        if (HasFailure()) return;
    }
    CheckInvariants("end");
    EXPECT_EQ(clock->oGrowthMode, GrowthMode::Normal);
    EXPECT_NEAR(clock->GetTreeAge(), 48.0 + 30 * 24.0 + FrameRunDays() * 24.0, 0.05);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%lld real frames in %.2f s (%.2f us per frame), %d branches\n", frames, seconds,
                frames ? seconds * 1e6 / static_cast<double>(frames) : 0.0, tree->BranchCount());
}

TEST_F(LongRunTest, MonthInOneSlice) {
    FastGrowNewTree();
    Water();
    tree->GrowBranchesAndLeaves(static_cast<float>(30 * kDay));
    tree->NewBranchTimer(static_cast<float>(30 * kDay));
    CheckInvariants("one slice");
    // One call adds at most 100 nodes to a branch, so one slice cannot raise a whole crown.
    EXPECT_GT(tree->BranchCount(), 1);
    scene->Step(kFrame);
    CheckInvariants("next frame");
}

TEST_F(LongRunTest, MonthAwayPlayedBackByFastGrowth) {
    FastGrowNewTree();
    clock->PassTime(static_cast<float>(30 * kDay));
    ASSERT_EQ(clock->oGrowthMode, GrowthMode::Paused);
    clock->UI_StartFastGrowthButton();
    int frames = 0;
    for (; frames < 200 && clock->oGrowthMode != GrowthMode::Normal; ++frames) {
        scene->Step(kFrame);
        Water();
        CheckInvariants("playback frame " + std::to_string(frames));
        if (HasFailure()) return;
    }
    EXPECT_LE(frames, 92);
    EXPECT_NEAR(clock->GetTreeAge(), 48.0 + 30 * 24.0, 0.05);
    CheckCompact("a month played back");
    EXPECT_GE(tree->BranchCount(), 5);
}
