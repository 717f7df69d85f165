// The tutorial: steps asked for by name, queued, shown a moment later only in play and only when
// not completed; closing completes them for good (once-only steps even past a restart of the
// tutorial); the panel's layouts and words; the pointer icons that follow a scene point.
#include "OutreachWorld.h"

#include "engine/scene/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "ui/SetUIToWorldPos.h"
#include "ui/ShowTutStep.h"
#include "ui/TutorialIconManager.h"
#include "ui/TutorialUISegment.h"

using namespace Verdane;
using outreach_test::Device;
using outreach_test::World;

TEST(Tutorial, AStepAskedForTwiceShowsOnceAndClosingCompletesIt) {
    Device device;
    World w(device);
    Tutorial::Request("Cut");
    w.Frames(0.5f);
    // Asked for while the step is not yet completed, so this request does enter the queue and has
    // to be dealt with later.
    Tutorial::Request("Cut");
    EXPECT_FALSE(w.Panel().IsDisplayingStep()) << "nothing shows before the delay";
    w.Frames(0.6f);
    ASSERT_TRUE(w.Showing("Cut"));
    EXPECT_EQ(w.Heading(), "Pruning");
    // The second request waits while the panel is open...
    w.Frames(1.0f);
    EXPECT_EQ(w.tutorial.tutorial->l_sDisplayQueue.size(), 1u);
    // ...and is used up without showing when closing has completed the step.
    w.Panel().UI_Close();
    // Longer than the delay, so the waiting request has had its turn. It leaves the queue because
    // the step is now completed, and the panel stays shut.
    w.Frames(1.5f);
    EXPECT_FALSE(w.Panel().IsDisplayingStep());
    EXPECT_TRUE(w.tutorial.tutorial->l_sDisplayQueue.empty());
    // A completed step is stored as its name followed by [T], and the marks simply follow one
    // another in one string.
    EXPECT_EQ(w.settings->sTutorial, "Cut[T]");
    // The same string read from the settings file, by line position: closing the step also saves
    // it.
    EXPECT_EQ(device.files.ReadLines("settings.bns")->at(13), "Cut[T]");
}

// A request has no memory of its own: once dropped outside play, the step must be asked for again.
TEST(Tutorial, AStepAskedForOutsidePlayIsDropped) {
    Device device;
    World w(device);
    w.Enter(UIStates::MainMenu);
    Tutorial::Request("Cut");
    w.Frames(1.5f);
    EXPECT_FALSE(w.Panel().IsDisplayingStep());
    EXPECT_TRUE(w.tutorial.tutorial->l_sDisplayQueue.empty());
    w.Enter(UIStates::InGameGrow);
    // Well past the delay, so a request that had merely been held back would show by now.
    w.Frames(2.0f);
    EXPECT_FALSE(w.Panel().IsDisplayingStep()) << "not shown later either";
    EXPECT_EQ(w.settings->sTutorial, "");
}

TEST(Tutorial, CompletedStepsReturnOnlyAfterARestartAndOnceEverStepsNever) {
    Device device;
    World w(device);
    // One ordinary step and one marked onceEver, both shown and closed in the normal way before
    // the records are compared.
    for (const char* step : {"FastGrowth", "Hello"}) {
        Tutorial::Request(step);
        w.Frames(1.2f);
        ASSERT_TRUE(w.Showing(step));
        w.Panel().UI_Close();
    }
    // This is a separate record from sTutorial. Clearing the tutorial leaves it alone, which is
    // what keeps Hello away for good.
    EXPECT_EQ(w.settings->sOnceOffPopups, "Hello[P]") << "recorded when shown";
    struct Case {
        const char* step;
        bool shownBeforeReset, shownAfterReset;
    };
    // "Growth" followed by "[T]" is inside "FastGrowth[T]": completion is read by containment.
    for (Case c : {Case{"FastGrowth", false, true}, Case{"Growth", false, true}, Case{"Hello", false, false}}) {
        // Each case starts from the same completed steps, since the case before it has cleared the
        // string and may have added its own mark.
        w.settings->sTutorial = "FastGrowth[T]Hello[T]";
        Tutorial::Request(c.step);
        w.Frames(1.2f);
        EXPECT_EQ(w.Showing(c.step), c.shownBeforeReset) << c.step;
        // A panel left open would make the next request wait behind it. Closing also records the
        // step, which the lines that follow wipe again.
        if (w.Panel().IsDisplayingStep()) w.Panel().UI_Close();
        w.settings->ClearTutorial();
        Tutorial::Request(c.step);
        w.Frames(1.2f);
        EXPECT_EQ(w.Showing(c.step), c.shownAfterReset) << c.step << " after the tutorial is restarted";
        if (w.Panel().IsDisplayingStep()) w.Panel().UI_Close();
    }
}

// The button goes round both rules for requests, the delay and the completion check: the step is
// marked as completed and still shows after a single frame of 0.02 s.
TEST(Tutorial, AStepButtonShowsItsStepAtOnceEvenWhenCompleted) {
    Device device;
    World w(device);
    w.settings->sTutorial = "Cut[T]";
    auto* button = w.scene.CreateObject("Help")->AddComponent<ShowTutStep>();
    button->stepName = "Cut";
    button->UI_ShowTutStep();
    w.Frame(0.02f);
    EXPECT_TRUE(w.Showing("Cut"));
}

TEST(Tutorial, AStepWithoutATemplateIsLoggedAndTheNextOneStillShows) {
    Device device;
    World w(device);
    // The unknown name stands first in the queue, so it has to be taken out for Cut to get its
    // turn.
    Tutorial::Request("NoSuchStep");
    Tutorial::Request("Cut");
    w.Frames(1.2f);
    EXPECT_TRUE(w.log.Contains("We're trying to display a tutorial that doesn't exist. Nothing bad has happened but we "
                               "should fix it. Name: NoSuchStep"));
    EXPECT_TRUE(w.Showing("Cut"));
}

// The layout follows from the step's fields: a picture gives ImageAndDescription, a url
// DescriptionAndButton, neither of them DescriptionOnly. Cut runs on two platforms to show that
// the words change and the layout does not.
TEST(Tutorial, EachStepGetsItsLayoutAndThePlatformsWords) {
    struct Case {
        const char* step;
        engine::PlatformKind platform;
        const char* layout; // the segment shown
        const char* words;
    };
    for (Case c : {Case{"Cut", engine::PlatformKind::DesktopLinux, "ImageAndDescription", "Draw a line with the mouse."},
                   Case{"Cut", engine::PlatformKind::Android, "ImageAndDescription", "Draw a line with your finger."},
                   Case{"FastGrowth", engine::PlatformKind::DesktopLinux, "DescriptionOnly", "Plant the seed."},
                   Case{"Link", engine::PlatformKind::DesktopLinux, "DescriptionAndButton", "Read more."}}) {
        // A new Device for each case, so that a step completed or saved in one cannot affect the
        // next.
        Device device;
        World w(device, c.platform);
        Tutorial::Request(c.step);
        w.Frames(1.5f);
        ASSERT_TRUE(w.Showing(c.step)) << c.step;
        TutorialUISegment* shown = nullptr;
        for (TutorialUISegment* s : {w.Panel().oDescriptionOnly.Get(), w.Panel().oImageAndDescription.Get(),
                                     w.Panel().oDescriptionAndButton.Get()})
            if (s->oUIScreen->IsInteractable()) {
                // The pointer is still null at the first segment that takes input, so a second one
                // fails here.
                EXPECT_EQ(shown, nullptr) << "one layout at a time";
                shown = s;
            }
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->gameObject()->name(), c.layout) << c.step;
        EXPECT_EQ(shown->ui_tDescriptionText->text, c.words);
    }
}

// The camera's numbers make the expected place easy to work out: a half height of 50 units over
// 1000 pixels is 10 pixels a unit, so x = 10 lies 100 pixels right of the centre.
TEST(TutorialIcons, AStepsIconFollowsItsScenePointAndLeavesWithTheStep) {
    Device device;
    World w(device);
    engine::SceneObject* cam = w.scene.CreateObject("Camera");
    // The tag marks this as the scene's main camera, the one through which the scene point is
    // projected.
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -100});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 50.0f;
    camera->SetPixelSize(1000, 1000);
    TutorialIconManager& icons = *w.tutorial.icons;
    Tutorial::Request("WaterPot");
    w.Frames(1.2f);
    ASSERT_TRUE(w.Showing("WaterPot"));
    // Another second in small steps before the place is measured, so the check is on an icon that
    // has been following its point for a while.
    w.Frames(1.0f, 1.0f / 30.0f);
    engine::SceneObject* hold = icons.HoldIcon.Get();
    EXPECT_TRUE(hold->activeSelf());
    EXPECT_FALSE(icons.TouchIcon->activeSelf());
    // The scene point (10, 0, 0) is 100 pixels right of the screen's centre.
    const engine::Vector3 target = camera->WorldToScreenPoint({10, 0, 0});
    const engine::Vector2 at = hold->GetComponent<engine::RectTransform>()->anchoredPosition();
    // Screen points are in pixels and anchored positions in canvas units, hence the division by
    // the canvas scale.
    const float scale = w.canvas->scaleFactor();
    EXPECT_NEAR(at.x, target.x / scale, 1.0f);
    EXPECT_NEAR(at.y, target.y / scale, 1.0f);
    w.Panel().UI_Close();
    w.Frame();
    EXPECT_FALSE(hold->activeSelf()) << "the icon goes with its step";
}

// Unlike a scene point, DebugPos is neither projected by the camera nor divided by the canvas
// scale: the icon's anchored position is exactly the given pair, and is still so after half a
// second.
TEST(TutorialIcons, AScreenPointStaysWhereItWasPut) {
    Device device;
    World w(device);
    w.scene.CreateObject("Camera")->AddComponent<engine::Camera>()->gameObject()->SetTag("MainCamera");
    TutorialIconManager& icons = *w.tutorial.icons;
    icons.DebugPos = {300, 200, 0};
    icons.DebugTouch(false);
    w.Frames(0.5f);
    EXPECT_EQ(icons.TouchIcon->GetComponent<engine::RectTransform>()->anchoredPosition(), (engine::Vector2{300, 200}));
}

// A restart differs from an ordinary request made outside play, which is dropped: its first step
// is kept until the player is back in the game.
TEST(Tutorial, RestartedFromTheOptionsTheFirstLessonWaitsForPlay) {
    Device device;
    World w(device);
    w.settings->sTutorial = "Cut[T]FastGrowth[T]";
    // Restart clears the completed steps and then asks for the step named here. Without the
    // clearing, FastGrowth would count as completed and not show.
    w.tutorial.tutorial->sRestartStep = "FastGrowth";
    w.Enter(UIStates::InGameMenu);
    w.tutorial.tutorial->Restart();
    EXPECT_EQ(w.settings->sTutorial, "");
    w.Frames(2.0f);
    EXPECT_FALSE(w.Panel().IsDisplayingStep()) << "not over the options";
    w.Enter(UIStates::InGameGrow);
    w.Frames(1.2f);
    EXPECT_TRUE(w.Showing("FastGrowth"));
}
