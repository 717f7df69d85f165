// The tween engine, its effects and the free-running curve record.
#include <gtest/gtest.h>

#include "capture/GifRecorder.h"
#include "core/tweens/AnimEngine.h"
#include "core/tweens/Curve.h"
#include "core/states/GUIFade.h"
#include "core/tweens/GifAnim.h"
#include "core/tweens/PositionAnim.h"
#include "core/tweens/RotationAnim.h"
#include "core/tweens/ScaleAnim.h"
#include "core/tweens/TransformAnim.h"
#include "engine/scene/Scene.h"

using namespace TarnwickCore;

// A pass lasts 1 s with a straight curve, so the value equals the time: 0.5 after two steps, then
// 0.8 and still playing, then 1.1, held at 1.
TEST(AnimEngine, DefaultClampPassEndsOnTheFrameThatReachesTheEnd) {
    engine::Scene scene;
    AnimEngine* e = scene.CreateObject("E")->AddComponent<AnimEngine>();
    int completes = 0;
    e->onComplete.AddListener([&] { ++completes; });
    scene.Step(0.25f);
    scene.Step(0.25f);
    EXPECT_FLOAT_EQ(e->Value(), 0.5f);
    scene.Step(0.3f);
    EXPECT_TRUE(e->playing);
    scene.Step(0.3f); // passes 1 s
    EXPECT_FLOAT_EQ(e->Value(), 1.0f);
    EXPECT_FALSE(e->playing);
    EXPECT_FLOAT_EQ(e->elapsed, 1.0f);
    // One more step after the end, to show that completion is not raised a second time.
    scene.Step(0.3f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(e->currentIterations, 1);
}

// 0.6 + 0.5 passes the end by 0.1, which is folded back to 1 - 0.1 = 0.9 with the direction
// reversed. The next 0.25 then counts down to 0.65. Nothing of the overshoot is lost, so the
// period does not drift with the frame rate.
TEST(AnimEngine, PingPongMirrorsTheOvershootAndCountsDown) {
    engine::Scene scene;
    AnimEngine* e = scene.CreateObject("E")->AddComponent<AnimEngine>();
    e->wrapMode = AnimEngine::WrapMode::PingPong;
    e->Advance(0.6f);
    e->Advance(0.5f);
    EXPECT_FLOAT_EQ(e->Value(), 1.0f); // the value of the frame that ends the pass is the end value
    EXPECT_NEAR(e->elapsed, 0.9f, 1e-6f);
    EXPECT_EQ(e->timeDirection, -1);
    e->Advance(0.25f);
    EXPECT_NEAR(e->elapsed, 0.65f, 1e-6f);
    EXPECT_NEAR(e->Value(), 0.65f, 1e-6f);
}

// Four steps of 0.25 s make a pass, so three passes take 12 frames. The step is exact in binary,
// so no rounding can move the end of a pass to another frame. Reaching the limit stops playing but
// does not raise onComplete.
TEST(AnimEngine, IterationLimitStopsLoopAndPingPongWithoutCompleting) {
    for (auto mode : {AnimEngine::WrapMode::Loop, AnimEngine::WrapMode::PingPong}) {
        engine::Scene scene;
        AnimEngine* e = scene.CreateObject("E")->AddComponent<AnimEngine>();
        e->wrapMode = mode;
        e->limitIterations = true;
        e->maxIterations = 3;
        int completes = 0;
        e->onComplete.AddListener([&] { ++completes; });
        int frames = 0;
        // The cap of 100 frames turns an engine that never stops into a failed check instead of an
        // endless loop.
        while (e->playing && frames < 100) {
            scene.Step(0.25f);
            ++frames;
        }
        EXPECT_EQ(e->currentIterations, 3);
        EXPECT_EQ(frames, 12);
        EXPECT_EQ(completes, 0);
    }
}

// Values are set by hand and pushed with UpdateEffects, without scene steps, so each effect is
// checked at an exact point of the tween.
TEST(AnimEffects, FadeGifAndTransformFollowTheEngine) {
    engine::Scene scene;
    engine::SceneObject* o = scene.CreateObject("Panel");
    engine::CanvasGroup* group = o->AddComponent<engine::CanvasGroup>();
    GifRecorder* rec = o->AddComponent<GifRecorder>();
    GUIFade* fade = o->AddComponent<GUIFade>(); // adds the engine it needs
    GifAnim* gif = o->AddComponent<GifAnim>();
    TransformAnim* move = o->AddComponent<TransformAnim>();
    AnimEngine* e = o->GetComponent<AnimEngine>();
    ASSERT_NE(e, nullptr);
    // All effects on the object share one engine; a second one would leave some of them behind the
    // values set here.
    EXPECT_EQ(gif->animEngine.Get(), e);
    move->finalPos = {10, 0, 0};
    // 350 to 10 degrees is 20 degrees the short way round, but the components are blended as plain
    // numbers: halfway is (350 + 10) / 2 = 180, not 0.
    move->intialRot = {0, 350, 0};
    move->finalRot = {0, 10, 0};
    e->Value(0.25f);
    e->UpdateEffects();
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
    EXPECT_TRUE(rec->IsRecording());
    EXPECT_FLOAT_EQ(o->transform()->localPosition().x, 2.5f);
    // Overshoot extrapolates; Euler components blend straight, through 180.
    e->Value(1.5f);
    // The value is not held to the range 0 to 1: at 1.5 the position is 15, beyond the final 10.
    e->UpdateEffects();
    EXPECT_FLOAT_EQ(o->transform()->localPosition().x, 15.0f);
    e->Value(0.5f);
    e->UpdateEffects();
    EXPECT_NEAR(o->transform()->localEulerAngles().y, 180.0f, 1e-3f);
    EXPECT_TRUE(rec->IsRecording()) << "still the same recording";
    // The recording runs while the tween is under way and stops at the end value.
    e->Value(1.0f);
    e->UpdateEffects();
    EXPECT_FALSE(rec->IsRecording());
    (void)fade;
}

// In Time mode timerVal is the length in seconds, in Speed mode it is the rate: with 2, one second
// gives 1 / 2 = 0.5 and a quarter second gives 0.25 * 2 = 0.5. The last case, 5 s into a 1 s
// curve, stays at the end.
TEST(Curve, TimerModesAndFirstUse) {
    struct Case {
        Curve::TimerMode mode;
        float timerVal;
        double at;
        float expect;
    };
    const Case cases[] = {
        {Curve::TimerMode::Time, 2, 2.0, 1.0f}, {Curve::TimerMode::Time, 2, 1.0, 0.5f},
        {Curve::TimerMode::Speed, 2, 0.5, 1.0f}, {Curve::TimerMode::Speed, 2, 0.25, 0.5f},
        {Curve::TimerMode::Time, 1, 5.0, 1.0f},
    };
    for (const Case& c : cases) {
        Curve k;
        k.timerMode = c.mode;
        k.timerVal = c.timerVal;
        // Starting at 10 and not 0 shows that only the time since the start counts.
        k.Start(10.0);
        EXPECT_NEAR(k.Value(10.0 + c.at), c.expect, 1e-5f);
    }
    Curve fresh;
    // The range stretches the result from 0..1 to 5..7, so the start of the curve reads 5.
    fresh.range = MinMaxFloat(5.0f, 7.0f);
    EXPECT_FLOAT_EQ(fresh.Value(3.0), 5.0f); // starts on this call: t = 0
    EXPECT_EQ(fresh.startTime, 3.0);
    Curve loop;
    loop.wrapMode = Curve::WrapMode::Loop;
    loop.Start(0.0);
    // 1.5 s is halfway through the second pass.
    EXPECT_NEAR(loop.Value(1.5), 0.5f, 1e-5f);
}

// The effects are called directly at 0.5, without an engine driving them. The parent stands at x =
// 10 so that local and world blends give different places.
TEST(TransformEffects, BlendPositionRotationAndScaleBetweenTheirEnds) {
    engine::Scene scene;
    engine::SceneObject* parent = scene.CreateObject("P");
    parent->transform()->SetPosition({10, 0, 0});
    engine::SceneObject* o = scene.CreateObject("O", parent->transform());
    auto* pos = o->AddComponent<PositionAnim>();
    auto* rot = o->AddComponent<RotationAnim>();
    auto* scale = o->AddComponent<ScaleAnim>();
    pos->initialValue = {0, 0, 0};
    pos->finalValue = {0, 4, 0};
    rot->initialValue = {0, 0, 0};
    rot->finalValue = {0, 90, 0};
    scale->initialValue = {1, 1, 1};
    scale->finalValue = {3, 3, 3};
    for (AnimEffect* e : std::initializer_list<AnimEffect*>{pos, rot, scale}) e->OnValueChanged(0.5f);
    EXPECT_NEAR(o->transform()->localPosition().y, 2.0f, 1e-5f);
    EXPECT_NEAR(o->transform()->position().x, 10.0f, 1e-5f); // local blend keeps the parent's offset
    EXPECT_NEAR(o->transform()->localEulerAngles().y, 45.0f, 1e-3f);
    EXPECT_NEAR(o->transform()->localScale().x, 2.0f, 1e-5f);
    pos->local = false;
    pos->OnValueChanged(1.0f);
    EXPECT_NEAR(o->transform()->position().x, 0.0f, 1e-5f); // world blend places it absolutely
    EXPECT_NEAR(o->transform()->position().y, 4.0f, 1e-5f);
    // Takes the object's present position as the new start. Its y is 4 in local and world terms
    // alike, since the parent is shifted along x alone.
    pos->StoreInitial();
    EXPECT_NEAR(pos->initialValue.y, 4.0f, 1e-5f);
}
