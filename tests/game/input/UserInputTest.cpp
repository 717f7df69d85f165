// The input component's dispatch of a press: what a press is meant for and in which order, branch
// selection and the camera's focus, the prune gestures, the idle fade and the debug day skip.
#include <gtest/gtest.h>

#include "GardenInputFixture.h"
#include "persistence/ExternalFiles.h"

namespace Verdane::Testing {
namespace {

using engine::Vector2;
using engine::Vector3;

class UserInputTest : public GardenInputTest {
protected:
    Vector2 NodeOnScreen(const Branch* b, int i) const { return ScreenOf(b->nNodes.at(static_cast<size_t>(i))->vPosition); }
    // Looks the address up among the tree's live branches and reads the branch only once it is
    // found, so it can be asked about one that has already been deleted. A branch still listed but
    // marked for destruction counts as gone.
    bool BranchAlive(const Branch* b) const {
        for (const Branch* live : tree->Branches())
            if (live == b) return !b->bDestroyBranch;
        return false;
    }
};

TEST_F(UserInputTest, APressNearANodeSelectsItsBranchAndAimsTheFocusAtItsTip) {
    Tap(NodeOnScreen(side, 10));
    ASSERT_EQ(Selected(), ObjectType::Branch);
    EXPECT_EQ(input->oSelectedObject.Get(), side->gameObject());
    EXPECT_EQ(guide->oCurrentBranch.Get(), side) << "the guide shows on the selected branch";
    // Must be fatal, because the next line calls the function and an empty one cannot be called.
    ASSERT_TRUE(controller->FocusModePivot);
    EXPECT_EQ(*controller->FocusModePivot(), side->nNodes.back()->vPosition);
    EXPECT_EQ(controller->DistanceTowardFocusPivot, 0.0f);
    EXPECT_FALSE(controller->CameraLocked()) << "a branch selection holds no lock";

    // A press on the background lets it go.
    Tap({60.0f, 900.0f});
    EXPECT_EQ(Selected(), ObjectType::None);
    EXPECT_FALSE(guide->oCurrentBranch);
}

TEST_F(UserInputTest, APressOnALeafSelectsItsBranchButLeavesTheFocus) {
    // A cluster over the tip, far enough above it that no node lies within reach of the press.
    side->oLeaf->transform()->SetLocalScale({1, 1, 1});
    auto* sphere = side->oLeaf->gameObject()->AddComponent<engine::SphereCollider>();
    // With its centre 8 above the tip and a radius of 5, the sphere spans 3 to 13 above it. The
    // press aims at the centre, so it meets the leaf while staying clear of the tip node.
    sphere->center = {0, 8, 0};
    sphere->radius = 5.0f;
    Frames(1);
    // A marker value. Selecting by a node sets this to 0, as the test above shows, so finding 0.5
    // afterwards proves that the focus was not aimed again.
    controller->DistanceTowardFocusPivot = 0.5f;
    Tap(ScreenOf(side->nNodes.back()->vPosition + Vector3(0, 8, 0)));
    ASSERT_EQ(Selected(), ObjectType::Branch);
    EXPECT_EQ(input->oSelectedObject.Get(), side->gameObject());
    EXPECT_FALSE(controller->FocusModePivot) << "the focus stays where it was";
    EXPECT_EQ(controller->DistanceTowardFocusPivot, 0.5f);
}

TEST_F(UserInputTest, ThePotShieldsAWeedBehindIt) {
    // Seen past the pot's wall, the weed lies behind it on the ray through the pointer.
    WeedGrowth* hidden = AddWeed({40, 0, -66});
    const Vector2 at = ScreenOf(hidden->transform()->position());
    engine::RaycastHit hit;
    // Checks the scene before the behaviour: the first thing the ray meets must be the pot.
    // Otherwise the taps below could select nothing merely because they missed the weed.
    ASSERT_TRUE(engine::Physics::Raycast(*scene, camera->ScreenPointToRay({at.x, at.y, 0}), hit));
    ASSERT_EQ(hit.gameObject(), pot) << "the fixture puts the wall in front";
    for (InputMode mode : {InputMode::Growth, InputMode::Prune}) {
        Mode(mode);
        Tap(at);
        EXPECT_EQ(Selected(), ObjectType::None) << static_cast<int>(mode);
    }
    WeedGrowth* open = AddWeed({40, 0, 20});
    // The loop leaves the prune tool active, so this press also shows that the tool does not keep
    // a weed in the open from being taken.
    Press(ScreenOf(open->transform()->position()));
    EXPECT_EQ(Selected(), ObjectType::Weed) << "the same weed in the open is taken";
    Release();
}

TEST_F(UserInputTest, InEveryModeAPressOnAWeedOrADecorationSelectsItAndTheToolWaits) {
    WeedGrowth* weed = AddWeed({-30, 0, 10});
    Decoration* crateOnSoil = AddCrate({30, 0, 10});
    struct Case {
        InputMode mode;
        engine::SceneObject* target;
        ObjectType type;
    };
    // The cases share one weed and one crate. That works because each press is released before the
    // hold completes, which leaves the object where it was for the next case.
    for (Case c : {Case{InputMode::Growth, weed->gameObject(), ObjectType::Weed},
                   Case{InputMode::Prune, weed->gameObject(), ObjectType::Weed},
                   Case{InputMode::Water, crateOnSoil->gameObject(), ObjectType::Decoration},
                   Case{InputMode::Prune, crateOnSoil->gameObject(), ObjectType::Decoration}}) {
        Mode(c.mode);
        Press(ScreenOf(c.target->transform()->position()));
        EXPECT_EQ(Selected(), c.type) << static_cast<int>(c.mode);
        EXPECT_EQ(input->oSelectedObject.Get(), c.target);
        EXPECT_TRUE(controller->HasLock(UserInput::kSelectedObjectLock));
        EXPECT_FALSE(input->o_DeleteLine->IsVisible()) << "no cut line";
        // A zero origin means that no cut was begun.
        EXPECT_EQ(tree->DeleteLineOrigin, Vector3::zero());
        Release();
        EXPECT_EQ(Selected(), ObjectType::None) << "let go before the hold completed";
        EXPECT_FALSE(controller->HasLock(UserInput::kSelectedObjectLock));
    }
}

TEST_F(UserInputTest, HoldingOnABranchRemovesItOnceAndTheReleaseCutsNothing) {
    Mode(InputMode::Prune);
    // Kept to compare after the release, since a cut made by letting go could shorten the trunk as
    // well as the side branch.
    const int trunkNodes = trunk->NodeCount();
    Press(NodeOnScreen(side, 8));
    Frames(36); // 1.23 s: not yet
    EXPECT_TRUE(BranchAlive(side));
    EXPECT_GT(input->fTimerForDelete, 1.1f);
    // The press takes one frame and 36 follow, which is 37 thirtieths or 1.23 s. Two more make 1.3
    // s, so the hold must complete between those two times. Changing the frame length or the hold
    // time means recounting both steps.
    Frames(2);
    EXPECT_TRUE(input->bHoldDeleteMode);
    Frames(20); // held on: the branch is gone, nothing more happens
    EXPECT_FALSE(BranchAlive(side));
    EXPECT_EQ(tree->DeleteLineOrigin, Vector3::zero());
    Release();
    Frames(3);
    EXPECT_FALSE(input->bHoldDeleteMode);
    EXPECT_EQ(trunk->NodeCount(), trunkNodes) << "no cut follows the hold";
}

TEST_F(UserInputTest, AHoldOnlyCountsFromAPressOnTheTreeAndSlidingOffLosesIt) {
    Mode(InputMode::Prune);
    // From the background onto the branch: the hold never starts.
    Press({60.0f, 900.0f});
    PointAt(NodeOnScreen(side, 8));
    // Sixty frames are two seconds, well beyond the time a hold needs. The branch survives because
    // the count never started, not because the wait was short.
    Frames(60);
    EXPECT_EQ(input->fTimerForDelete, 0.0f);
    EXPECT_TRUE(BranchAlive(side));
    Release();

    // On it, off it and back: the count is lost and does not resume.
    Press(NodeOnScreen(side, 8));
    // About 0.7 s: long enough for the count to be clearly running, too short for the hold to
    // complete.
    Frames(20);
    EXPECT_GT(input->fTimerForDelete, 0.5f);
    PointAt({60.0f, 900.0f});
    Frames(1);
    EXPECT_EQ(input->fTimerForDelete, 0.0f);
    PointAt(NodeOnScreen(side, 8));
    Frames(60);
    EXPECT_EQ(input->fTimerForDelete, 0.0f);
    EXPECT_TRUE(BranchAlive(side));
    scene->input().SetMouseButton(0, false);
    Frames(1);
}

TEST_F(UserInputTest, FiveIdleSecondsFadeTheInterfaceAndTheNextPressBringsItBackAndCounts) {
    // This local name hides the fixture's decoration panel, which is also called settings.
    auto* settings = scene->CreateObject("Settings")->AddComponent<ExternalFiles>();
    settings->bUIFadeOut = true;
    engine::SceneObject* canvas = scene->CreateObject("UICanvas");
    input->oUICanvas = canvas->AddComponent<UIScreen>();
    input->oUICanvas->fFadeOutSeconds = 0.5f;
    // 149 frames of a thirtieth of a second are 4.97 s, just short of the five seconds; the two
    // that follow bring it to 5.03 s. Any further frame run before this line would upset the
    // count.
    Frames(149);
    EXPECT_FALSE(input->bInIdleMode);
    Frames(2);
    EXPECT_TRUE(input->bInIdleMode);
    // One second, twice the fade time set above, so the fade has surely ended.
    Frames(30);
    EXPECT_FALSE(input->oUICanvas->IsInteractable()) << "faded out";
    Press(NodeOnScreen(side, 10));
    EXPECT_FALSE(input->bInIdleMode);
    EXPECT_TRUE(input->oUICanvas->IsInteractable()) << "fading back in";
    EXPECT_EQ(Selected(), ObjectType::Branch) << "and the press is an ordinary one";
    Release();
}

TEST_F(UserInputTest, TheDebugSwipeAcrossTheScreenAddsADayOnlyWithTheDebugControls) {
    auto* settings = scene->CreateObject("Settings")->AddComponent<ExternalFiles>();
    // The swipe rests halfway for a frame, so the drag is seen under way before it ends near the
    // right edge.
    auto swipe = [this] {
        Press({50.0f, 600.0f});
        PointAt({500.0f, 600.0f});
        Frames(1);
        PointAt({950.0f, 600.0f});
        Release();
    };
    settings->bDebugUI = false;
    swipe();
    EXPECT_EQ(clock->fRemainingSecondsToPass, 0.0f);
    settings->bDebugUI = true;
    swipe();
    // One day in seconds: 24 * 3600 = 86400.
    EXPECT_EQ(clock->fRemainingSecondsToPass, 86400.0f);
    // A release short of the right tenth disarms it.
    clock->ResetTime();
    clock->oGrowthMode = GrowthMode::Normal;
    Press({50.0f, 600.0f});
    PointAt({700.0f, 600.0f});
    Release();
    EXPECT_EQ(clock->fRemainingSecondsToPass, 0.0f);
}

TEST_F(UserInputTest, NothingIsTakenWhileTheClockIsPausedOrOutsideThePlayStates) {
    WeedGrowth* weed = AddWeed({-30, 0, 10});
    clock->oGrowthMode = GrowthMode::Paused;
    Tap(ScreenOf(weed->transform()->position()));
    EXPECT_EQ(Selected(), ObjectType::None);
    // The clock runs again before the menu opens, so each of the two refusals has a single cause.
    clock->oGrowthMode = GrowthMode::Normal;
    states->SetUIState(UIStates::InGameMenu, true);
    Tap(ScreenOf(weed->transform()->position()));
    EXPECT_EQ(Selected(), ObjectType::None);
}

} // namespace
} // namespace Verdane::Testing
