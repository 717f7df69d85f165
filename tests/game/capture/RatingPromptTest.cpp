// The rating prompt: shown only in play and never over a tutorial step; either answer closes it
// for good (also after a restart); on a computer it opens the game's web page, on a phone the store.
#include "../ui/OutreachWorld.h"

#include "capture/RatingPrompt.h"
#include "engine/scene/SceneObject.h"

using namespace Verdane;
using outreach_test::Device;
using outreach_test::World;

namespace {

// Screen and prompt are wired while the object is inactive, so both are complete when they start.
// With fade times of zero IsInteractable changes at once, which lets the tests check Shown without
// waiting for a fade. The prompt is handed back switched off.
RatingPrompt* AddPrompt(World& w) {
    engine::SceneObject* o = w.scene.CreateObject("RatingPrompt");
    o->SetActive(false);
    UIScreen* screen = o->AddComponent<UIScreen>();
    screen->fFadeInSeconds = screen->fFadeOutSeconds = 0.0f;
    auto* prompt = o->AddComponent<RatingPrompt>();
    prompt->sWebPageURL = "https://verdane.example/";
    o->SetActive(true);
    screen->ToggleOnOff(false, true);
    return prompt;
}

bool Shown(RatingPrompt* p) { return p->oUIScreen->IsInteractable(); }

} // namespace

TEST(RatingPrompt, WaitsForPlayAndForTheTutorialPanel) {
    Device device;
    World w(device);
    RatingPrompt* prompt = AddPrompt(w);
    w.Enter(UIStates::InGameMenu);
    prompt->UI_Display();
    w.Frames(1.5f);
    EXPECT_FALSE(Shown(prompt)) << "not outside play";
    w.Enter(UIStates::InGameGrow);
    Tutorial::Request("Cut");
    w.Frames(1.2f);
    prompt->UI_Display();
    w.Frames(1.5f);
    EXPECT_FALSE(Shown(prompt)) << "not over a tutorial step";
    w.Panel().UI_Close();
    prompt->UI_Display();
    // The two waits bracket the delay: still hidden 1.0 s after the request, shown by 1.2 s.
    w.Frames(1.0f);
    EXPECT_FALSE(Shown(prompt)) << "the tutorial's delay plus 0.1 s";
    w.Frames(0.2f);
    EXPECT_TRUE(Shown(prompt));
}

TEST(RatingPrompt, EitherAnswerEndsItForGoodAndTheLinkSuitsThePlatform) {
    struct Case {
        engine::PlatformKind platform;
        bool rate;
        std::vector<std::string> opened;
    };
    for (const Case& c : {Case{engine::PlatformKind::DesktopLinux, true, {"https://verdane.example/"}},
                          Case{engine::PlatformKind::Android, true, {"market://details?id=com.verdane.test"}},
                          Case{engine::PlatformKind::DesktopLinux, false, {}}}) {
        // The device outlives both worlds and carries what was stored from one to the other. The
        // inner scope ends the first world before the second is built, as a restart would.
        Device device;
        {
            World w(device, c.platform);
            RatingPrompt* prompt = AddPrompt(w);
            // Called directly, this shows the prompt at once, without the waiting that UI_Display
            // does.
            prompt->ShowPrompt();
            ASSERT_TRUE(Shown(prompt));
            if (c.rate) prompt->UI_RequestRating();
            else prompt->UI_Close();
            EXPECT_FALSE(Shown(prompt));
            EXPECT_EQ(w.scene.Service<engine::PlatformServices>().ownUrls().opened, c.opened);
        }
        World later(device, c.platform);
        RatingPrompt* again = AddPrompt(later);
        // A weak reference can still be tested after the object is destroyed, where the plain
        // pointer would dangle.
        engine::Weak<engine::SceneObject> object = again->gameObject();
        again->UI_Display();
        later.Frames(1.5f);
        EXPECT_FALSE(object) << "destroyed at the next display attempt";
    }
}
