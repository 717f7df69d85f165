// Holding decorations and pulling weeds: the half-second hold that takes an object, dragging a
// taken decoration over the soil and off it, the delete button, cancel, and pulling a weed out.
#include <gtest/gtest.h>

#include "GardenInputFixture.h"
#include "engine/audio/AudioService.h"
#include "persistence/ExternalFiles.h"

namespace Verdane::Testing {
namespace {

using engine::Vector2;
using engine::Quaternion;
using engine::Vector3;

class HoldingTest : public GardenInputTest {
protected:
    void SetUp() override {
        GardenInputTest::SetUp();
        audio = AddAudio({"PlaceDeco", "PullWeed", "MenuClick", "PlaceDecoSet"});
        Frames(1);
    }
    int PlayCount(const char* a_sGroup) {
        int n = 0;
        for (const engine::PlayRecord& r : scene->Service<engine::AudioService>().Headless().Plays())
            if (r.clipName.rfind(std::string(a_sGroup) + "_", 0) == 0) ++n;
        return n;
    }
    /// Pressed on the object and held until it is taken.
    void Take(engine::Vector3 a_vAt) {
        Press(ScreenOf(a_vAt));
        Frames(16);
        ASSERT_LE(input->fSelectedObjectTimer, 0.0f) << "taken after half a second";
    }
    TarnwickCore::AudioManager* audio = nullptr;
};

TEST_F(HoldingTest, AQuickPressLeavesADecorationAndHalfASecondTakesItAndOpensThePanel) {
    Decoration* d = AddCrate({30, 0, 10});
    Press(ScreenOf({30, 0, 10}));
    Frames(8);
    Release();
    EXPECT_EQ(Selected(), ObjectType::None);
    EXPECT_EQ(d->transform()->position(), Vector3(30, 0, 10));
    EXPECT_EQ(PlayCount("PlaceDeco"), 0) << "no sound for a press that did not take it";
    EXPECT_FALSE(settings->IsOpen());

    Take({30, 0, 10});
    EXPECT_EQ(Selected(), ObjectType::Decoration);
    EXPECT_TRUE(settings->IsOpen());
    EXPECT_EQ(settings->oCurrentDecoration.Get(), d);
    Release();
    EXPECT_EQ(Selected(), ObjectType::Decoration) << "it rests, still held, with its panel open";
    settings->UI_Confirm();
    EXPECT_EQ(Selected(), ObjectType::None);
    EXPECT_EQ(PlayCount("PlaceDeco"), 1);
}

TEST_F(HoldingTest, ATakenDecorationFollowsThePointerOverTheSoilAndFloatsBackFromBeyondIt) {
    Decoration* d = AddCrate({30, 0, 10});
    Take({30, 0, 10});
    PointAt(ScreenOf({-20, 0, 30}));
    Frames(1);
    EXPECT_NEAR(Vector3::Distance(d->transform()->position(), {-20, 0, 30}), 0.0f, 0.2f) << "dragged over the soil";
    Release();
    EXPECT_EQ(input->vDecoLastRestingPoint, d->transform()->position()) << "its new resting place";

    // A new press on the soil drags it again; far off the soil it lifts onto the back plane.
    Press(ScreenOf({-20, 0, 30}));
    PointAt({980.0f, 980.0f}); // sky, well over 300 pixels from the soil it left
    Frames(10);
    EXPECT_TRUE(input->bDecoOut);
    EXPECT_GT(d->transform()->position().y, 5.0f) << "floating towards the pointer";
    Release();
    EXPECT_NEAR(Vector3::Distance(d->transform()->position(), {-20, 0, 30}), 0.0f, 0.2f) << "back where it rested";
    EXPECT_EQ(Selected(), ObjectType::Decoration);
}

TEST_F(HoldingTest, ReleasedOverTheDeleteButtonTheDecorationGoesWithItsSoundAndBurst) {
    Decoration* d = AddCrate({30, 0, 10});
    engine::Weak<Decoration> weak(d);
    Take({30, 0, 10});
    deleteButton->GetComponent<MouseOver>()->bMouseOver = true;
    Release();
    Frames(1);
    EXPECT_FALSE(weak) << "deleted";
    EXPECT_TRUE(decorations->Decorations().empty());
    EXPECT_EQ(Selected(), ObjectType::None);
    EXPECT_FALSE(settings->IsOpen());
    EXPECT_EQ(PlayCount("PlaceDeco"), 1) << "the put-down sound still plays";
}

TEST_F(HoldingTest, CancelPutsTheDecorationBackWithTheTurnAndSizeItHad) {
    Decoration* d = AddCrate({30, 0, 10});
    const Vector3 scale = d->transform()->localScale();
    Take({30, 0, 10});
    PointAt(ScreenOf({-20, 0, 30}));
    Frames(1);
    Release();
    turnSlider->SetValue(0.25f);
    EXPECT_NEAR(d->transform()->eulerAngles().y, 90.0f, 1e-3f) << "a quarter of the slider is a quarter turn";
    sizeSlider->SetValue(1.0f);
    EXPECT_NEAR(d->transform()->localScale().x, d->vOriginalScale.x * 2.0f, 1e-4f);
    settings->UI_Cancel();
    EXPECT_EQ(Selected(), ObjectType::None);
    EXPECT_EQ(d->transform()->position(), Vector3(30, 0, 10));
    EXPECT_NEAR(d->transform()->eulerAngles().y, 0.0f, 1e-3f);
    EXPECT_EQ(d->transform()->localScale(), scale);
}

// The panel's keys, for a player who cannot drag to the delete button or reach the panel: Delete
// removes the taken decoration, Enter keeps where it was moved, the back key (Escape) puts it back.
// Delete comes first: it once left the delete button marked as under the pointer, and the next
// decoration kept with Enter was removed as well.
TEST_F(HoldingTest, DeleteEnterAndTheBackKeyRemoveKeepAndPutBackTheTakenDecoration) {
    struct Case {
        const char* name;
        engine::KeyCode key; // None: the back key, which the screen flow passes on
        bool remains;
    };
    const Vector3 from(30, 0, 10), to(-20, 0, 30);
    for (const Case& c : {Case{"Delete", engine::KeyCode::Delete, false}, Case{"Enter", engine::KeyCode::Return, true},
                          Case{"Escape", engine::KeyCode::None, true}}) {
        SCOPED_TRACE(c.name);
        Decoration* d = AddCrate(from);
        const engine::Weak<Decoration> weak(d);
        Take(from);
        PointAt(ScreenOf(to));
        Frames(1);
        Release();
        const Vector3 moved = d->transform()->position();
        ASSERT_LT(Vector3::Distance(moved, to), 3.0f) << "dragged before the key";
        if (c.key == engine::KeyCode::None) {
            EXPECT_TRUE(input->HandleBackKey()) << "the back key is taken while the panel is open";
        } else {
            scene->input().SetKey(c.key, true);
            Frames(1);
            scene->input().SetKey(c.key, false);
        }
        Frames(2);
        EXPECT_EQ(Selected(), ObjectType::None);
        EXPECT_FALSE(settings->IsOpen());
        ASSERT_EQ(engine::IsAlive(weak), c.remains);
        if (c.remains) {
            EXPECT_LT(Vector3::Distance(weak.Get()->transform()->position(), c.key == engine::KeyCode::Return ? moved : from), 1e-3f);
            decorations->DestroySingleDeco(weak.Get());
            Frames(1);
        }
    }
    EXPECT_FALSE(input->HandleBackKey()) << "with nothing taken the back key goes to the screens";
}

TEST_F(HoldingTest, AWeedPulledPast20UnitsComesOutAtReleaseAndOneLessStandsUpAgain) {
    WeedGrowth* stays = AddWeed({-30, 0, 10});
    const Quaternion upright = stays->transform()->rotation();
    Take({-30, 0, 10});
    // Up the back plane by 15 units: it leans towards the pointer, but stays in the ground.
    PointAt(ScreenOf({-30, 15, 10}));
    Frames(2);
    EXPECT_LT(Vector3::Angle(stays->transform()->up(), Vector3::up()), 5.0f) << "leaning straight up at the pointer";
    PointAt(ScreenOf({-22, 12, 10}));
    Frames(2);
    EXPECT_GT(Vector3::Angle(stays->transform()->up(), Vector3::up()), 10.0f) << "leaning towards the pointer";
    EXPECT_FALSE(input->bSpawnedWeedParticleEffect);
    Release();
    EXPECT_EQ(weeds->WeedCount(), 1);
    EXPECT_LT(Quaternion::Angle(stays->transform()->rotation(), upright), 0.01f) << "stands up again";

    WeedGrowth* pulled = AddWeed({-50, 0, 20});
    engine::Weak<WeedGrowth> weak(pulled);
    Take({-50, 0, 20});
    PointAt(ScreenOf({-50, 25, 20}));
    Frames(2);
    EXPECT_TRUE(input->bSpawnedWeedParticleEffect) << "past 20 units it comes out";
    EXPECT_EQ(PlayCount("PullWeed"), 1);
    EXPECT_NEAR(pulled->transform()->position().y, 25.0f, 1.0f) << "and follows the pointer";
    Release();
    Frames(1);
    EXPECT_FALSE(weak) << "removed at the release";
    EXPECT_EQ(weeds->WeedCount(), 1);
}

TEST_F(HoldingTest, ASecondFingerEndsThePressAsAReleaseDoes) {
    WeedGrowth* weed = AddWeed({-30, 0, 10});
    const Vector2 at = ScreenOf(weed->transform()->position());
    scene->input().TouchDown(1, at);
    Frames(3);
    ASSERT_EQ(Selected(), ObjectType::Weed);
    scene->input().TouchDown(2, {800.0f, 800.0f});
    Frames(1);
    EXPECT_EQ(Selected(), ObjectType::None);
    scene->input().TouchUp(1, at);
    scene->input().TouchUp(2, {800.0f, 800.0f});
    Frames(2);
}

TEST_F(HoldingTest, EveryDeselectionSavesAndNoneWithNothingHeld) {
    TakeSaveRequest();
    input->DeselectObject(false);
    Frames(1);
    EXPECT_FALSE(TakeSaveRequest()) << "nothing was held";
    Tap(ScreenOf(side->nNodes[10]->vPosition));
    input->SetInputMode(InputMode::Prune); // a tool change lets the branch go
    EXPECT_TRUE(TakeSaveRequest());
    Decoration* d = AddCrate({30, 0, 10});
    Take(d->transform()->position());
    Release();
    TakeSaveRequest();
    input->SetInputMode(InputMode::Water); // and puts a held decoration down
    EXPECT_TRUE(TakeSaveRequest());
    EXPECT_EQ(Selected(), ObjectType::None);
    EXPECT_EQ(d->transform()->position(), Vector3(30, 0, 10));
}

TEST_F(HoldingTest, TouchingADecorationWhileTheyAreLockedTakesNothingAndShowsTheLock) {
    auto* settingsFile = scene->CreateObject("Settings")->AddComponent<ExternalFiles>();
    settingsFile->bLockDecos = true;
    Decoration* d = AddCrate({30, 0, 10});
    Press(ScreenOf({30, 0, 10}));
    EXPECT_EQ(Selected(), ObjectType::None);
    EXPECT_GT(decorations->fLockTimer, 0.0f) << "the lock effect runs on it";
    ASSERT_EQ(decorations->l_oCurrentLockingAnimations.size(), 1u);
    EXPECT_EQ(decorations->l_oCurrentLockingAnimations.front().Get(), d);
    Release();
}

} // namespace
} // namespace Verdane::Testing
