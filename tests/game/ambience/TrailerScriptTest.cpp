// Trailer mode: its turntable, its growth bursts, its stored angles and its save lock.
#include <gtest/gtest.h>

#include "../simulation/SimulationFixture.h"
#include "ambience/Rotate.h"
#include "ambience/TrailerScript.h"
#include "engine/input/InputState.h"

using namespace Verdane;
using engine::KeyCode;

namespace {

// Drives trailer mode by key presses and whole frames, and reads the results from the clock, the
// water, the weeds and the turntable. SetUp builds the surroundings but not the trailer itself. A
// test adds that with MakeTrailer, sets its options and only then takes the first step, because
// that step applies them. Press then plays a key through the scene's input, and the trailer passes
// its effect on to the other objects.
class TrailerTest : public Testing::SimulationTest {
protected:
    void SetUp() override {
        SimulationTest::SetUp();
        AddClock();
        water = AddWater();
        turntable = scene->CreateObject("Turntable");
        rotate = turntable->AddComponent<Rotate>();
        // Off from the start, so the turntable keeps the angle a test gives it until P is pressed.
        rotate->SetEnabled(false);
        trailerObject = scene->CreateObject(TrailerScript::kObjectName);
        indicator = scene->CreateObject(TrailerScript::kIndicatorName, trailerObject->transform());
        indicator->SetActive(false);
    }
    // The flag is global and outlives the scene, so without this a later test would begin in
    // trailer mode.
    void TearDown() override { BonsaiGlobal::bTrailerMode = false; }

    // Kept out of SetUp because adding the component switches trailer mode on at once, before any
    // step. The returned pointer lets a test set options ahead of the first frame.
    TrailerScript* MakeTrailer() {
        trailer = trailerObject->AddComponent<TrailerScript>();
        trailer->oRotater = turntable;
        trailer->oWeedSpawning = weeds;
        return trailer;
    }

    // One frame with the key pressed in it, one with it released.
    void Press(KeyCode a_oKey, bool a_bShift = false) {
        engine::InputState& in = scene->input();
        if (a_bShift) in.SetKey(KeyCode::LeftShift, true);
        in.SetKey(a_oKey, true);
        scene->Step(0.05f);
        // Ends the frame for the input, so that the key no longer counts as newly pressed.
        // Otherwise the second step could see the same press again, and a toggle such as P would
        // undo itself.
        in.NewFrame();
        in.SetKey(a_oKey, false);
        if (a_bShift) in.SetKey(KeyCode::LeftShift, false);
        scene->Step(0.05f);
        in.NewFrame();
    }

    float Yaw() const { return turntable->transform()->eulerAngles().y; }

    WaterManager* water = nullptr;
    engine::SceneObject* turntable = nullptr;
    Rotate* rotate = nullptr;
    engine::SceneObject* trailerObject = nullptr;
    engine::SceneObject* indicator = nullptr;
    TrailerScript* trailer = nullptr;
};

} // namespace

TEST_F(TrailerTest, CreationSwitchesTheModeOnSetsTheTurntableAndTheWeedLimitAndFillsTheSoilOnce) {
    water->SetWaterLevel(0.3f);
    turntable->transform()->SetEulerAngles({0, 40, 0});
    EXPECT_FALSE(BonsaiGlobal::bTrailerMode);
    MakeTrailer()->fSecondsPerRotation = 4.0f;
    EXPECT_TRUE(BonsaiGlobal::bTrailerMode);
    scene->Step(0.05f);
    EXPECT_NEAR(trailer->fStartingRotation, 40.0f, 1e-3f);
    // A full turn in 4 seconds is 360 / 4 = 90 degrees a second about y.
    EXPECT_EQ(rotate->vRotationSpeed, engine::Vector3(0, 90, 0));
    EXPECT_EQ(weeds->MaxWeeds, 2);
    EXPECT_FLOAT_EQ(water->CurrentWaterLevel(), 1.0f);
    water->SetWaterLevel(0.3f);
    scene->Step(0.05f);
    EXPECT_NEAR(water->CurrentWaterLevel(), 0.3f, 1e-4f) << "only on the first frame";

    // P turns the turntable at its speed, and P again stops it.
    Press(KeyCode::P);
    const float before = Yaw();
    scene->Step(0.2f);
    // 0.2 s at 90 degrees a second is 18 degrees. The angle starts near 40 and stays far below
    // 360, so plain subtraction needs no wrapping.
    EXPECT_NEAR(Yaw() - before, 18.0f, 1e-2f);
    Press(KeyCode::P);
    const float stopped = Yaw();
    scene->Step(0.2f);
    EXPECT_FLOAT_EQ(Yaw(), stopped);
}

TEST_F(TrailerTest, ADrySoilStartWhenAsked) {
    MakeTrailer()->bDryAtStart = true;
    scene->Step(0.05f);
    EXPECT_FLOAT_EQ(water->CurrentWaterLevel(), 0.0f);
}

TEST_F(TrailerTest, AFixedTimeBurstGrowsFastForItsSecondAndEndsWhateverTheKey) {
    LoadTrunk(5);
    MakeTrailer();
    scene->Step(0.05f);
    const double age = clock->GetTreeAge();
    scene->input().SetKey(KeyCode::Space, true); // held down throughout
    scene->Step(0.05f);
    EXPECT_TRUE(clock->bTrailerGrowthOn);
    EXPECT_TRUE(clock->bTrailerStopWeedGrowth);
    EXPECT_TRUE(clock->bTrailerStopWaterDrain);
    EXPECT_FLOAT_EQ(clock->fFastForwardSpeed, 50000.0f);
    // One frame at this speed passes 0.05 * 50000 = 2500 seconds, about 0.69 hours.
    EXPECT_GT(clock->GetTreeAge() - age, 0.5) << "hours pass at the burst's speed";
    // Starts at 1 because the step that began the burst is already part of its second. The limit
    // of 100 keeps a burst that never ends from hanging the test.
    int frames = 1;
    while (clock->bTrailerGrowthOn && frames < 100) {
        scene->input().NewFrame();
        scene->Step(0.05f);
        ++frames;
    }
    EXPECT_EQ(frames, 20) << "a second of frames of 0.05 s";
    // Nothing may be left to pass, or the tree would go on growing after the burst.
    EXPECT_FLOAT_EQ(clock->fRemainingSecondsToPass, 0.0f);
    EXPECT_FLOAT_EQ(clock->fFastForwardSpeed, 0.0f);
    EXPECT_FALSE(clock->bTrailerStopWeedGrowth);
    const double after = clock->GetTreeAge();
    scene->Step(0.05f);
    EXPECT_EQ(clock->GetTreeAge(), after) << "between bursts the tree holds still";
}

TEST_F(TrailerTest, AHoldBurstLastsWhileSpaceIsDown) {
    MakeTrailer()->oSpaceBarBehaviour = SpaceBarBehaviour::Hold;
    scene->Step(0.05f);
    scene->input().SetKey(KeyCode::Space, true);
    // Forty frames are two seconds, twice the length of a fixed burst, so a burst that ended by
    // time would be over by the check below.
    for (int i = 0; i < 40; ++i) {
        scene->Step(0.05f);
        scene->input().NewFrame();
    }
    EXPECT_TRUE(clock->bTrailerGrowthOn) << "two seconds in, still held";
    scene->input().SetKey(KeyCode::Space, false);
    scene->Step(0.05f);
    EXPECT_FALSE(clock->bTrailerGrowthOn);
}

TEST_F(TrailerTest, ShiftNumberStoresTheTurntableAngleAndTheNumberTurnsBackToIt) {
    MakeTrailer();
    scene->Step(0.05f);
    struct Stored {
        KeyCode key;
        float yaw;
    };
    for (const Stored& s : {Stored{KeyCode::Alpha1, 30.0f}, Stored{KeyCode::Alpha8, 250.0f}}) {
        turntable->transform()->SetEulerAngles({0, s.yaw, 0});
        Press(s.key, true);
    }
    EXPECT_NEAR(trailer->fSavedRotations[0], 30.0f, 1e-3f);
    EXPECT_NEAR(trailer->fSavedRotations[7], 250.0f, 1e-3f);
    // Tilts the other axes as well, to show that turning back sets the whole rotation: only the
    // yaw is stored, and x returns to 0.
    turntable->transform()->SetEulerAngles({10, 99, 5});
    Press(KeyCode::Alpha1);
    EXPECT_NEAR(Yaw(), 30.0f, 1e-3f);
    EXPECT_NEAR(turntable->transform()->eulerAngles().x, 0.0f, 1e-3f);
    Press(KeyCode::Alpha8);
    EXPECT_NEAR(Yaw(), 250.0f, 1e-3f);
    Press(KeyCode::Alpha5); // never stored: straight ahead
    EXPECT_NEAR(Yaw(), 0.0f, 1e-3f);
}

TEST_F(TrailerTest, TheSaveLockFreezesTheTreeAndAsksForASaveCarryingIt) {
    Branch* trunk = LoadTrunk(3);
    MakeTrailer();
    scene->Step(0.05f);
    // Takes away any request left from loading or the first frame, so that the one found below can
    // only come from F4.
    TakeSaveRequest();
    Press(KeyCode::F4);
    EXPECT_TRUE(trailer->bSaveLocked);
    EXPECT_TRUE(TakeSaveRequest());
    EXPECT_TRUE(TrailerScript::SaveLockedIn(*scene));
    const int nodes = trunk->NodeCount();
    // The radius is compared exactly further down: a locked tree must not change even slightly
    // during the 80 frames, four seconds, of playback.
    const float radius = trunk->nNodes.back()->fRadius;
    clock->PassTime(86400.0f); // a day waits behind the fast-growth button: play it back
    clock->UI_StartFastGrowthButton();
    Frames(80, 0.05f);
    EXPECT_EQ(trunk->NodeCount(), nodes);
    EXPECT_EQ(trunk->nNodes.back()->fRadius, radius);
    BonsaiGlobal::bTrailerMode = false;
    EXPECT_FALSE(TrailerScript::SaveLockedIn(*scene)) << "a lock without trailer mode counts for nothing";
}

TEST_F(TrailerTest, TheMarkerFlashesOncePerTurntableStepWhenAsked) {
    MakeTrailer()->bRotationIndicator = true;
    trailer->fSecondsPerRotation = 1.0f;
    trailer->iIndicatorsPerRotation = 2.0f; // every half second
    int flashes = 0;
    bool wasShown = false;
    for (int i = 0; i < 60; ++i) { // three seconds
        scene->Step(0.05f);
        // Counts changes from hidden to shown, so a marker that stays up for several frames is one
        // flash. Three seconds at two flashes a second give 6.
        if (indicator->activeSelf() && !wasShown) ++flashes;
        wasShown = indicator->activeSelf();
    }
    EXPECT_EQ(flashes, 6) << "each half second";
    // The marker may outlast its time by at most one frame of 0.05 s, since it can only be hidden
    // on a step.
    EXPECT_FALSE(indicator->activeSelf() && trailer->fTimer > trailer->fTimeIndicatorAppearsFor + 0.05f);
}
