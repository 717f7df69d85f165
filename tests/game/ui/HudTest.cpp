// The in-game HUD built from content: tool toggles drive the state machine, panels stay inside
// the window in landscape and portrait.
#include <gtest/gtest.h>

#include "ambience/BackgroundColour.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIDrawList.h"
#include "ui/HudBuilder.h"
#include "ui/UIScreen.h"
#include "ui/UIStateManager.h"

using namespace Verdane;

namespace {
// Builds the HUD from its content files in a scene with simulated touch input, then taps controls
// or inspects the generated vertices. The window size is set before building, and the manager's
// object stays inactive until the HUD and the link callback exist, so its startup can use both.
// Twenty frames then run before a test looks at anything.
struct HudScene {
    engine::InputState input;
    // The scene is given the address of input, so input must be declared first: it is then
    // constructed earlier and destroyed later.
    engine::Scene scene{nullptr, &input};
    UIStateManager* manager = nullptr;
    Hud hud;
    HudScene(int w, int h) {
        scene.screen().width = w;
        scene.screen().height = h;
        engine::SceneObject* m = scene.CreateObject("UIStateManager");
        m->SetActive(false);
        manager = m->AddComponent<UIStateManager>();
        auto bgs = BackgroundColour::LoadFile(VERDANE_SOURCE_DIR "/content/ui/background_colours.json");
        hud = HudBuilder::BuildFromFile(scene, VERDANE_SOURCE_DIR "/content/ui/hud.json", manager, bgs);
        // Captures this, so a HudScene must stay where it was constructed; a copy's callback would
        // still point at the old object.
        manager->links.updateInputModeUI = [this] { manager->SetUIState(UIStates::InGameGrow, false); };
        m->SetActive(true);
        scene.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
        for (int i = 0; i < 20; ++i) Frame();
    }
    void Frame() {
        scene.Step(1.0f / 30);
        // Runs after the step, so touches queued before Frame are still new when the scene handles
        // them.
        input.NewFrame();
    }
    void Tap(engine::Component* c) {
        // Layout has to be current before the rectangle is read, or the touch could land where the
        // control no longer is.
        engine::Canvas::LayoutAll(scene);
        engine::Vector2 p = c->GetComponent<engine::RectTransform>()->screenRect().center();
        input.TouchDown(1, p);
        Frame();
        input.TouchUp(1, p);
        Frame();
    }
};
} // namespace

TEST(Hud, ToolTogglesAndMenuButtonDriveTheStates) {
    HudScene h(1280, 720);
    ASSERT_NE(h.hud.pruneToggle, nullptr);
    EXPECT_EQ(h.manager->CurrentState()->StateName(), UIStates::InGameGrow);
    h.Tap(h.hud.pruneToggle);
    EXPECT_TRUE(h.hud.pruneToggle->isOn());
    EXPECT_FALSE(h.hud.growToggle->isOn());
    EXPECT_EQ(h.manager->CurrentState()->StateName(), UIStates::InGamePrune);
    h.Tap(h.hud.menuButton);
    EXPECT_EQ(h.manager->CurrentState()->StateName(), UIStates::InGameMenu);
    // The menu has no panel yet, so the in-game panel fades out and stops taking input.
    for (int i = 0; i < 20; ++i) h.Frame();
    EXPECT_FALSE(h.hud.inGamePanel->IsInteractable());
}

TEST(Hud, PanelsStayInsideTheWindowInLandscapeAndPortrait) {
    for (auto [w, hgt] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        HudScene h(w, hgt);
        h.hud.treeName->text = "Juniper";
        engine::UIDrawList list;
        engine::Canvas::BuildDrawList(h.scene, list);
        // Guards the loop below, which would pass without checking anything on an empty list.
        ASSERT_GT(list.quadCount(), 20u);
        for (const engine::UIVertex& v : list.vertices()) {
            EXPECT_GE(v.x, 0.0f);
            EXPECT_LE(v.x, static_cast<float>(w));
            EXPECT_GE(v.y, 0.0f);
            EXPECT_LE(v.y, static_cast<float>(hgt));
        }
        // The toggle's parent is the bar, whose centre must be at x = 640 in landscape and 360 in
        // portrait.
        engine::UIRect bar = h.hud.growToggle->gameObject()->parentObject()->GetComponent<engine::RectTransform>()->screenRect();
        EXPECT_NEAR(bar.center().x, w / 2.0f, 0.5f);
    }
}
