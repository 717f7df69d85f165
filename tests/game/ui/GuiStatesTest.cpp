// Fading screens, screen states with history, phased states, the sequencer and the flash.
#include <gtest/gtest.h>

#include "core/states/Flash.h"
#include "core/states/GUIScreen.h"
#include "core/states/GUIState.h"
#include "core/states/GUIStateManager.h"
#include "core/states/GUIStateMember.h"
#include "core/states/StateMachine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"

using namespace TarnwickCore;

namespace {
// Steps a scene by fixed time slices and reads the outcome from alpha, history and mode fields.
// Screens come from one helper that sets the fade times and then hides the screen at once, so a
// fade starts from a known state. State machine and flash objects are built inactive, filled in
// and then activated, so startup finds their fields ready. Expected frame counts follow from slice
// length against fade or swing duration.
GUIScreen* MakeScreen(engine::Scene& scene, const char* name, float in, float out) {
    engine::SceneObject* o = scene.CreateObject(name);
    GUIScreen* s = o->AddComponent<GUIScreen>();
    s->fadeInSeconds = in;
    s->fadeOutSeconds = out;
    s->ToggleOnOff(false, true);
    return s;
}
} // namespace

TEST(GUIScreen, FadeInTakesInputAtOnceAndEndsExactlyAtOne) {
    engine::Scene scene;
    GUIScreen* s = MakeScreen(scene, "S", 0.5f, 0.5f);
    engine::CanvasGroup* g = s->thisGroup.Get();
    scene.Step(0.1f);
    s->ToggleOnOff(true, false);
    EXPECT_TRUE(g->interactable);
    EXPECT_TRUE(g->blocksRaycasts);
    // Three steps cover 0.3 s of the 0.5 s fade, so alpha must still be short of 1; the next five
    // run past the end.
    for (int i = 0; i < 3; ++i) scene.Step(0.1f);
    EXPECT_LT(g->alpha, 1.0f);
    for (int i = 0; i < 5; ++i) scene.Step(0.1f);
    EXPECT_EQ(g->alpha, 1.0f);
}

TEST(GUIScreen, FadingOutKeepsInputUntilTransparentAndTwoTogglesFadeFaster) {
    engine::Scene scene;
    GUIScreen* s = MakeScreen(scene, "S", 1.0f, 1.0f);
    engine::CanvasGroup* g = s->thisGroup.Get();
    s->ToggleOnOff(true, true);
    scene.Step(0.1f);
    s->ToggleOnOff(false, false);
    int frames = 0;
    // The cap of 100 frames makes a stuck fade fail the checks below instead of hanging the run.
    while (g->alpha > 0.0f && frames < 100) {
        EXPECT_TRUE(g->blocksRaycasts);
        EXPECT_TRUE(s->IsInteractable());
        scene.Step(0.1f);
        ++frames;
    }
    scene.Step(0.1f); // the fade routine sees the end on its next pass and settles at exactly 0
    EXPECT_EQ(g->alpha, 0.0f);
    EXPECT_FALSE(g->blocksRaycasts);
    EXPECT_FALSE(s->IsInteractable());
    EXPECT_GE(frames, 9);

    GUIScreen* t = MakeScreen(scene, "T", 1.0f, 1.0f);
    scene.Step(0.1f);
    t->ToggleOnOff(true, false);
    t->ToggleOnOff(true, false); // a second routine: both add the speed each frame
    int fast = 0;
    while (t->thisGroup->alpha < 1.0f && fast < 100) {
        scene.Step(0.1f);
        ++fast;
    }
    // One routine adds 0.1 per step and needs about ten steps; two add 0.2 together and reach 1 in
    // five.
    EXPECT_LE(fast, 5);
}

TEST(GUIStateManager, SetSetBackAndBackWithOneEntry) {
    engine::Scene scene;
    GUIStateManager* m = scene.CreateObject("Manager")->AddComponent<GUIStateManager>();
    auto a = std::make_shared<GUIState>(), b = std::make_shared<GUIState>();
    GUIScreen* sa = MakeScreen(scene, "A", 0.1f, 0.1f);
    GUIScreen* sb = MakeScreen(scene, "B", 0.1f, 0.1f);
    // Authored before creation: build inactive, set the state, then activate.
    for (auto [screen, state] : {std::pair{sa, a}, std::pair{sb, b}}) {
        engine::SceneObject* o = screen->gameObject();
        o->SetActive(false);
        o->AddComponent<GUIStateMember>()->state = state;
        o->SetActive(true);
    }
    scene.Step(0.1f);
    m->SetState(a);
    // The history holds only a, so Back has nothing to return to and must keep both the entry and
    // the current state.
    m->Back();
    EXPECT_EQ(m->stateHistory.size(), 1u);
    EXPECT_EQ(m->currentState, a);
    m->SetState(b);
    // The history is now a, b; Back drops b and makes a current again.
    m->Back();
    for (int i = 0; i < 5; ++i) scene.Step(0.1f);
    EXPECT_EQ(m->currentState, a);
    EXPECT_EQ(m->stateHistory.size(), 1u);
    EXPECT_EQ(sa->thisGroup->alpha, 1.0f);
    EXPECT_EQ(sb->thisGroup->alpha, 0.0f);
    EXPECT_EQ(m->allStates.size(), 2u);
}

namespace {
// Stays active until told to finish; remembers the order of activation.
class HeldState : public State {
public:
    std::vector<std::string>* log = nullptr;
    bool finish = false;
    void Activate(StateMachine* c) override {
        // Logged before the base call because State::Activate can carry a state through to
        // Complete within that call, and a following state could then be logged first.
        log->push_back(objectName());
        State::Activate(c);
    }
    void ActiveUpdate() override {
        if (finish) Deactivate();
    }
};
} // namespace

TEST(StateMachine, SkipsIndexZeroAndRunsTheRestInTurn) {
    engine::Scene scene;
    engine::SceneObject* root = scene.CreateObject("Machine");
    root->SetActive(false);
    std::vector<std::string> log;
    std::vector<HeldState*> s;
    for (const char* n : {"S0", "S1", "S2"}) {
        HeldState* st = scene.CreateObject(n, root->transform())->AddComponent<HeldState>();
        st->log = &log;
        s.push_back(st);
    }
    // Added after the three children and activated last, so the machine's own startup fills
    // states; the test never does.
    StateMachine* m = root->AddComponent<StateMachine>();
    root->SetActive(true);
    ASSERT_EQ(m->states.size(), 3u);
    m->Run();
    EXPECT_EQ(log, (std::vector<std::string>{"S1"}));
    s[1]->finish = true;
    // One step covers the whole handover: ActiveUpdate sees finish, Deactivate completes S1, and
    // S2 is activated before Step returns.
    scene.Step(0.1f);
    EXPECT_EQ(s[1]->currentMode, State::Mode::Complete);
    EXPECT_EQ(log, (std::vector<std::string>{"S1", "S2"}));
    s[2]->finish = true;
    scene.Step(0.1f);
    EXPECT_EQ(m->currentMode, StateMachine::Mode::Finished);
    EXPECT_EQ(s[0]->currentMode, State::Mode::Inactive);
    m->Reset();
    EXPECT_EQ(m->currentIndex, 0);
    EXPECT_EQ(s[2]->currentMode, State::Mode::Inactive);
}

TEST(State, PlainStatePassesEveryPhaseInOneCall) {
    engine::Scene scene;
    State* st = scene.CreateObject("S")->AddComponent<State>();
    st->Activate(nullptr);
    EXPECT_EQ(st->currentMode, State::Mode::Complete);
}

TEST(Flash, SwingsToTheColourAndBackAndStopsAtTheStart) {
    engine::Scene scene;
    engine::SceneObject* o = scene.CreateObject("F");
    o->SetActive(false);
    engine::Image* img = o->AddComponent<engine::Image>();
    img->color = engine::Color::black();
    Flash* f = o->AddComponent<Flash>();
    f->flashColors = {engine::Color::white()};
    o->SetActive(true);
    f->BuildGradient();
    // First frame: Start activates, and the active update runs at once.
    std::vector<float> reds;
    // Eight steps of 0.25 s make one full swing; reds[i] is the colour after (i + 1) * 0.25 s, so
    // index 3 is 1 s and index 7 is 2 s.
    for (int i = 0; i < 8; ++i) {
        scene.Step(0.25f);
        reds.push_back(img->color.r);
    }
    EXPECT_FLOAT_EQ(reds[3], 1.0f); // 1 s: the flash colour
    EXPECT_FLOAT_EQ(reds[7], 0.0f); // 2 s: back at the start
    EXPECT_EQ(f->currentMode, State::Mode::Active);
    scene.Step(0.25f);
    scene.Step(0.25f); // 0.5 s on the way out again
    // Stop does not cut the swing short: the flash stays out of Complete until the colour has gone
    // up to white and returned to black.
    f->Stop();
    int frames = 0;
    while (f->currentMode != State::Mode::Complete && frames < 40) {
        scene.Step(0.25f);
        ++frames;
    }
    EXPECT_EQ(f->currentMode, State::Mode::Complete);
    EXPECT_FLOAT_EQ(img->color.r, 0.0f);
    EXPECT_EQ(frames, 6); // up to 1 s (2 more), down to 0 (4)
}
