// The outreach cards in the assembled garden share their place beside the tree: a popup waits for
// a shown tutorial step and a step for a shown popup, and the information button makes way while
// a step is up. While a step is up the garden takes no gesture; a menu opened over a step hides it.
#include <gtest/gtest.h>

#include "GardenTestScene.h"
#include "core/popups/PopupManager.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "simulation/Branch.h"
#include "simulation/DeleteLineGL.h"
#include "simulation/Node.h"
#include "simulation/TreeManager.h"
#include "core/popups/PopupUI.h"
#include "engine/scene/SceneObject.h"
#include "ui/InfoPopup.h"
#include "ui/Tutorial.h"
#include "ui/TutorialUI.h"
#include "ui/UIStateManager.h"

using namespace garden_test;

// Drives the assembled garden frame by frame and checks how the tutorial step shares the screen
// with the popup, the garden's gestures and the menus. Cards are asked for through the tutorial or
// the popup manager, and the frames stepped after that give them time to show, wait or fade before
// a check. A fresh garden brings up a lesson of its own, so each test closes it, skips it or uses
// it as its subject. Resources and input are declared before the scene in each test, so the scene
// is destroyed before them.
TEST(OutreachAssembly, OneCardBesideTheTreeAtATime) {
    engine::Resources resources;
    engine::InputState input;
    std::unique_ptr<engine::Scene> scene;
    OpenGarden(scene, resources, input, {});
    StepFrames(*scene, input, 5);
    auto* popups = scene->FindObjectOfType<TarnwickCore::PopupManager>();
    auto* window = scene->FindObjectOfType<TarnwickCore::PopupUI>();
    auto* info = scene->FindObjectOfType<Verdane::InfoPopup>();
    Verdane::TutorialUI* panel = Verdane::TutorialUI::Instance();
    ASSERT_TRUE(popups && window && info && panel);
    StepFrames(*scene, input, 40);
    ASSERT_EQ(panel->sCurrentTutStepName, "FastGrowth") << "the first start's first lesson";
    // The first lesson holds the shared place, so it must be closed before the requested step can
    // be told apart from it.
    panel->UI_Close();

    Verdane::Tutorial::Request("Cut");
    StepFrames(*scene, input, 40);
    ASSERT_TRUE(panel->IsDisplayingStep());
    EXPECT_FALSE(info->oInfoButton->activeSelf()) << "the information button makes way for the step";
    // Asked for once only: it must stay hidden for 60 frames behind the step, then appear after
    // the close without a second request.
    popups->DisplayPopup("FirstWeek", true);
    StepFrames(*scene, input, 60);
    EXPECT_FALSE(window->DisplayingPopup()) << "the popup waits for the step";
    panel->UI_Close();
    StepFrames(*scene, input, 40);
    EXPECT_TRUE(window->DisplayingPopup());
    EXPECT_TRUE(info->oInfoButton->activeSelf());

    // The same wait the other way round: the request made under the popup is kept and served once
    // the popup closes.
    Verdane::Tutorial::Request("WaterPot");
    StepFrames(*scene, input, 60);
    EXPECT_FALSE(panel->IsDisplayingStep()) << "and a step for the popup";
    window->UI_Close();
    StepFrames(*scene, input, 5);
    EXPECT_TRUE(panel->IsDisplayingStep());
    EXPECT_EQ(panel->sCurrentTutStepName, "WaterPot");
}

// Makes one identical stroke twice, with the step up and after it is closed. The second proves
// that the first was refused because of the step and not because it was aimed badly.
TEST(OutreachAssembly, WhileAStepIsShownTheGardenTakesNoGesture) {
    engine::Resources resources;
    engine::InputState input;
    std::unique_ptr<engine::Scene> scene;
    VerdaneApp::GardenScene garden = OpenGarden(scene, resources, input, {});
    SkipTutorial(*scene);
    StepFrames(*scene, input, 12);
    garden.hud.hud.fastGrowthButton->Press();
    StepFrames(*scene, input, 105);
    garden.hud.hud.pruneToggle->SetIsOn(true);
    StepFrames(*scene, input, 2);
    // A stroke across the trunk two thirds up, well clear of the panel at the left.
    const Verdane::Branch* trunk = garden.tree->Branches().front();
    // Integer division picks the node, so 30 nodes give index 20. The point is taken once and
    // serves both strokes.
    const engine::Vector3 at = garden.rig.camera->WorldToScreenPoint(trunk->nNodes.at(trunk->NodeCount() * 2 / 3)->vPosition);
    auto stroke = [&] {
        input.SetMousePosition({at.x - 40.0f, at.y - 4.0f});
        input.SetMouseButton(0, true);
        StepFrames(*scene, input, 1);
        input.SetMousePosition({at.x + 40.0f, at.y - 4.0f});
        StepFrames(*scene, input, 2);
        // Read before the release, because the line shows only while the gesture is held. The
        // three frames after the release give a cut time to reach the trunk before its nodes are
        // counted.
        const bool drawn = garden.input.cutLine->IsVisible();
        input.SetMouseButton(0, false);
        StepFrames(*scene, input, 3);
        return drawn;
    };
    // Shown directly and not through Request, so two frames are enough here.
    Verdane::Tutorial::Instance()->DisplayStep("Cut", true, true);
    StepFrames(*scene, input, 2);
    ASSERT_TRUE(Verdane::TutorialUI::Instance()->IsDisplayingStep());
    const int nodes = trunk->NodeCount();
    EXPECT_FALSE(stroke()) << "no cut line while the step is up";
    EXPECT_EQ(trunk->NodeCount(), nodes);
    Verdane::TutorialUI::Instance()->UI_Close();
    StepFrames(*scene, input, 2);
    EXPECT_TRUE(stroke()) << "the same stroke once the step is closed";
}

TEST(OutreachAssembly, AMenuOpenedOverAStepHidesItUntilPlayResumes) {
    engine::Resources resources;
    engine::InputState input;
    std::unique_ptr<engine::Scene> scene;
    VerdaneApp::GardenScene garden = OpenGarden(scene, resources, input, {});
    StepFrames(*scene, input, 45);
    engine::Weak<Verdane::TutorialUI> panel = Verdane::TutorialUI::Instance();
    ASSERT_TRUE(panel && panel->IsDisplayingStep());
    engine::Weak<engine::SceneObject> card = panel->gameObject();
    // Taken once while the card is shown, so the later checks all probe the same point.
    const engine::Vector2 middle = card->GetComponent<engine::RectTransform>()->screenRect().center();
    // Looks through all hits, not just the topmost, and climbs from each to its parents, so a hit
    // on a child of the card counts as the card. False means that nothing of the card takes the
    // press.
    auto cardHit = [&] {
        for (const engine::UIRaycastResult& hit : engine::Canvas::RaycastAll(*scene, middle))
            for (const engine::SceneObject* o = hit.gameObject; o; o = o->parentObject())
                if (card == o) return true;
        return false;
    };
    EXPECT_TRUE(cardHit());

    // The menus run in one scene, so each pass must end in play with the step visible for the next
    // to start from.
    for (Verdane::UIStates menu : {Verdane::UIStates::InGameMenu, Verdane::UIStates::LoadScreen, Verdane::UIStates::Options}) {
        garden.hud.states->SetUIState(menu, false);
        StepFrames(*scene, input, 30);
        EXPECT_EQ(engine::CanvasGroup::AlphaAt(card.Get()), 0.0f) << Verdane::UIStateName(menu);
        EXPECT_FALSE(cardHit()) << "the menu's controls under it take the press";
        // Down for one frame and up for the next, so that Enter is a whole key press.
        input.SetKey(engine::KeyCode::Return, true);
        StepFrames(*scene, input, 1);
        input.SetKey(engine::KeyCode::Return, false);
        StepFrames(*scene, input, 1);
        EXPECT_TRUE(panel->IsDisplayingStep()) << "Enter in a menu leaves the step for later";
        garden.hud.states->ReturnToGame();
        StepFrames(*scene, input, 30);
        EXPECT_GT(engine::CanvasGroup::AlphaAt(card.Get()), 0.95f) << "back in play, the step is there again";
        EXPECT_TRUE(cardHit());
    }
}
