// The outreach cards in the assembled garden share their place beside the tree: a popup waits for
// a shown tutorial step and a step for a shown popup, and the information button makes way while
// a step is up.
#include <gtest/gtest.h>

#include "GardenTestScene.h"
#include "core/PopupManager.h"
#include "core/PopupUI.h"
#include "engine/scene/SceneObject.h"
#include "ui/InfoPopup.h"
#include "ui/Tutorial.h"
#include "ui/TutorialUI.h"

using namespace garden_test;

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
    // The first lesson, which play asks for as it starts, is done already.
    Verdane::Tutorial::Instance()->CompleteStep("FastGrowth");

    Verdane::Tutorial::Request("Cut");
    StepFrames(*scene, input, 40);
    ASSERT_TRUE(panel->IsDisplayingStep());
    EXPECT_FALSE(info->oInfoButton->activeSelf()) << "the information button makes way for the step";
    popups->DisplayPopup("FirstWeek", true);
    StepFrames(*scene, input, 60);
    EXPECT_FALSE(window->DisplayingPopup()) << "the popup waits for the step";
    panel->UI_Close();
    StepFrames(*scene, input, 40);
    EXPECT_TRUE(window->DisplayingPopup());
    EXPECT_TRUE(info->oInfoButton->activeSelf());

    Verdane::Tutorial::Request("WaterPot");
    StepFrames(*scene, input, 60);
    EXPECT_FALSE(panel->IsDisplayingStep()) << "and a step for the popup";
    window->UI_Close();
    StepFrames(*scene, input, 5);
    EXPECT_TRUE(panel->IsDisplayingStep());
    EXPECT_EQ(panel->sCurrentTutStepName, "WaterPot");
}
