/*
 * Drives a small state table through time and triggers, and checks the current state, its clock
 * and the scale that reaches the child object. The fixture builds a new scene, animator and table
 * for each test, with the curves bound to the child by its name. Tests then move time with
 * Advance, or once with a whole scene step, and fire events with SetTrigger, reading the result
 * from the animator and the child's transform.
 */
#include <gtest/gtest.h>

#include "engine/scene/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

// Grow (2 s, scales "Body" 0 -> 1) then Idle; Pull wobbles; SkipGrowth jumps to Idle.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject* root = scene.CreateObject("Weed");
        body = scene.CreateObject("Body", root->transform())->transform();
        anim = root->AddComponent<Animator>();
        anim->states = {
            {"Grow", 2.0f, false, "Idle", {{"Body", AnimatedProperty::UniformScale, AnimationCurve::Linear(0, 0, 2, 1)}}},
            {"Idle", 1.0f, true, "", {{"Body", AnimatedProperty::UniformScale, AnimationCurve::Constant(0, 1, 1)}}},
            {"Pulled", 0.5f, true, "", {{"Body", AnimatedProperty::ScaleY, AnimationCurve::Linear(0, 1, 0.5f, 1.5f)}}},
        };
        // Pull has an empty source state, which lets it fire from Grow as well as from Idle; the
        // other two triggers work from their named state only.
        anim->transitions = {{"Grow", "SkipGrowth", "Idle"}, {"", "Pull", "Pulled"}, {"Pulled", "Release", "Idle"}};
    }
    Scene scene;
    Transform* body = nullptr;
    Animator* anim = nullptr;
};

TEST_F(AnimatorTest, PlaysTheDefaultStateAndMovesOnWhenItEnds) {
    EXPECT_EQ(anim->currentState(), "Grow");
    anim->Advance(1.0f);
    EXPECT_NEAR(body->localScale().x, 0.5f, 1e-4f);
    // 1.0 + 1.5 = 2.5 s against Grow's 2 s leaves 0.5 s to spend in Idle.
    anim->Advance(1.5f);
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_NEAR(anim->stateTime(), 0.5f, 1e-4f) << "the overshoot carries into the next state";
    EXPECT_NEAR(body->localScale().y, 1.0f, 1e-4f);
}

TEST_F(AnimatorTest, TriggersMoveAtOnceAlongTheTable) {
    anim->SetTrigger("SkipGrowth");
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_NEAR(body->localScale().x, 1.0f, 1e-4f) << "the new state's pose shows without a step";
    anim->SetTrigger("Pull");
    EXPECT_EQ(anim->currentState(), "Pulled");
    // Halfway through the 0.5 s curve from 1 to 1.5, hence 1.25.
    anim->Advance(0.25f);
    EXPECT_NEAR(body->localScale().y, 1.25f, 1e-4f);
    anim->SetTrigger("Release");
    EXPECT_EQ(anim->currentState(), "Idle");
}

TEST_F(AnimatorTest, ATriggerNoTransitionTakesIsDroppedAfterOneStep) {
    anim->SetTrigger("SkipGrowth");
    anim->SetTrigger("Release"); // nothing leaves Idle on Release
    EXPECT_TRUE(anim->IsTriggerSet("Release"));
    anim->Advance(0.1f);
    EXPECT_TRUE(anim->IsTriggerSet("Release"));
    anim->Advance(0.1f);
    EXPECT_FALSE(anim->IsTriggerSet("Release"));
    anim->SetTrigger("Pull");
    anim->Advance(0.1f);
    EXPECT_EQ(anim->currentState(), "Pulled") << "a stale Release must not end the next pull";
}

TEST_F(AnimatorTest, RunsFromTheSceneFrameAndLoopsLoopingStates) {
    scene.Step(0.2f);
    EXPECT_NEAR(anim->stateTime(), 0.2f, 1e-4f);
    anim->SetTrigger("Pull");
    // 0.6 s in a looping 0.5 s state wraps to 0.1 s, which is 0.2 of its length.
    anim->Advance(0.6f);
    EXPECT_EQ(anim->currentState(), "Pulled");
    EXPECT_NEAR(anim->normalizedTime(), 0.2f, 1e-4f);
}

} // namespace
