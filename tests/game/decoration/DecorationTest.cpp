// The decoration module: sizes, turns, the lock button by count, the free-spot search and its
// fallback, the way back onto the soil, a template without a collider, and the lock effect.
#include <gtest/gtest.h>

#include "../input/GardenInputFixture.h"
#include "core/logging/DebugTools.h"
#include "decoration/DPButton.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Animator.h"
#include "ui/UIScreen.h"

namespace Verdane::Testing {
namespace {

using engine::Vector3;

// These tests drive the decoration manager in the garden scene that the fixture sets up, and read
// the outcome back from the placed objects: scale, turn, position, collider, material value and
// marker. Each test adds its own crates, through AddCrate or through the manager's placing
// methods, and then acts on the manager. The surroundings count as input too: several tests switch
// off the soil, force the lock button's state or run frames before they check.
class DecorationTest : public GardenInputTest {};

TEST_F(DecorationTest, TheMultiplierScalesTheTemplateFromHalfToTwiceAndPlacementStartsAtAQuarterMore) {
    for (auto [multiplier, factor] : {std::pair{0.0f, 0.5f}, {0.5f, 1.25f}, {1.0f, 2.0f}}) {
        Decoration* d = AddCrate({20, 0, 20});
        d->SetScaleMultipler(multiplier);
        EXPECT_NEAR(d->transform()->localScale().x, 2.0f * factor, 1e-5f) << multiplier;
        EXPECT_EQ(d->GetScaleMultiplier(), multiplier);
    }
    Decoration* placed = decorations->PlaceDecoration(crate);
    EXPECT_EQ(placed->GetScaleMultiplier(), 0.5f);
    EXPECT_NEAR(placed->transform()->localScale().x, 2.0f * 1.25f, 1e-5f);
    EXPECT_EQ(placed->gameObject()->name(), "Crate") << "named as the document records it";
    EXPECT_EQ(placed->gameObject()->tag(), "DecorativeObject");
}

TEST_F(DecorationTest, APlayersPlacementKeepsTheTemplatesTurnAndALoadedOneOnlyItsYaw) {
    engine::Template turned = crate;
    // The crate's builder is captured by copy, so the new one can still call it after turned.build
    // has been replaced, and the shared crate template stays unturned.
    turned.build = [build = crate.build](engine::Scene& s, engine::Transform* parent) {
        engine::SceneObject* o = build(s, parent);
        o->transform()->SetEulerAngles({0, 45, 0});
        return o;
    };
    Decoration* placed = decorations->PlaceDecoration(turned);
    EXPECT_NEAR(placed->transform()->eulerAngles().y, 45.0f, 1e-3f);
    // The loader hands over (0, yaw, 0) of what it read: the saved tilt is not restored.
    Decoration* loaded = decorations->PlaceDecorationAt(turned, {0, 0, 40}, {0, 45, 0}, 0.5f, false);
    EXPECT_NEAR(loaded->transform()->eulerAngles().x, 0.0f, 1e-3f);
    // The template is turned by 45 degrees and the call passes 45 as well. The result is 45 and
    // not 90, so the given turn replaces the template's instead of adding to it.
    EXPECT_NEAR(loaded->transform()->eulerAngles().y, 45.0f, 1e-3f);
}

TEST_F(DecorationTest, TheLockButtonShowsWithTheFirstDecorationAndHidesWithTheLast) {
    engine::SceneObject* button = scene->CreateObject("LockDecos");
    auto* screen = button->AddComponent<UIScreen>();
    // With both fades at zero, IsInteractable can be read right after a toggle, without running
    // frames in between.
    screen->fFadeInSeconds = screen->fFadeOutSeconds = 0.0f;
    screen->ToggleOnOff(false, true);
    Decoration* first = AddCrate({20, 0, 20});
    EXPECT_TRUE(screen->IsInteractable()) << "the first shows it";
    // The button is hidden by hand so that a second decoration that showed it again would be
    // noticed.
    screen->ToggleOnOff(false, true);
    Decoration* second = AddCrate({-20, 0, 20});
    EXPECT_FALSE(screen->IsInteractable()) << "a second changes nothing";
    // It is shown again by hand, so the next check proves that removing one of two decorations
    // leaves it alone.
    screen->ToggleOnOff(true, true);
    decorations->DestroySingleDeco(second);
    EXPECT_TRUE(screen->IsInteractable()) << "one left";
    decorations->DestroySingleDeco(first);
    EXPECT_FALSE(screen->IsInteractable()) << "the last one's going hides it";
}

TEST_F(DecorationTest, TheFreeSpotIsOnTheSoilAwayFromOthersOrTheFallbackWithoutSoil) {
    // The spot is drawn at random, so one draw could pass by luck; twenty make a wrong spot likely
    // to show up. A spot fails only if both axes are inside the zone: (20, 0, 3) passes, (10, 0,
    // -12) does not.
    for (int i = 0; i < 20; ++i) {
        const Vector3 at = decorations->RandomDecoLocation();
        EXPECT_NEAR(at.y, 0.0f, 1e-3f) << "on the soil's top";
        EXPECT_FALSE(std::fabs(at.x) < 15.0f && std::fabs(at.z) < 15.0f) << "outside the trunk's dead zone";
    }
    soil->SetActive(false);
    EXPECT_EQ(decorations->RandomDecoLocation(), DecorationManager::kFallbackLocation);
}

TEST_F(DecorationTest, AfterAPotChangeDecorationsDropOntoTheSoilOrEndAtTheMiddle) {
    // The crate starts six units above the soil, so only its height may change when it is put
    // back.
    Decoration* d = AddCrate({20, 6, 20});
    decorations->RepositionAllDecos();
    EXPECT_NEAR(d->transform()->position().y, 0.0f, 1e-3f);
    EXPECT_NEAR(d->transform()->position().x, 20.0f, 1e-3f);
    soil->SetActive(false);
    // It is moved away from the middle first, so ending at zero can only come from the
    // repositioning.
    d->transform()->SetPosition({50, 3, 50});
    decorations->RepositionAllDecos();
    EXPECT_EQ(d->transform()->position(), Vector3::zero()) << "no soil anywhere: the world origin";
}

TEST_F(DecorationTest, ATemplateWithoutAColliderGetsABoxRoundItsMeshAndALogLine) {
    engine::Template bare = crate;
    bare.name = "Bare";
    bare.build = [](engine::Scene& s, engine::Transform* parent) {
        engine::SceneObject* o = s.CreateObject("Bare", parent);
        o->AddComponent<engine::MeshFilter>(engine::MeshBuilder::Sphere(3.0f, 6, 8));
        return o;
    };
    // The log is emptied first, so the line found below must come from this placement.
    TarnwickCore::DebugTools::SetInternalLog("");
    Decoration* d = decorations->PlaceDecorationAt(bare, {20, 0, 20}, Vector3::zero(), 0.5f, false);
    auto* box = d->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    // A sphere of radius 3 is 6 across. The box size is in the object's own units: the placement
    // scale of 1.25 does not turn it into 7.5.
    EXPECT_NEAR(box->size.x, 6.0f, 0.01f);
    EXPECT_NE(TarnwickCore::DebugTools::sInternalLog().find(
                  "No collider on decorative object Bare. Needs fixing. Box collider added in the meantime."),
              std::string::npos);
}

TEST_F(DecorationTest, TheLockEffectFollowsItsCurveOverItsTimeAndTheMarkerGoesAtTheEnd) {
    engine::Template marker;
    marker.name = "LockMarker";
    marker.build = [](engine::Scene& s, engine::Transform* parent) { return s.CreateObject("LockMarker", parent); };
    // The manager is given a pointer to this local, so marker must stay alive while locks are made
    // from it.
    decorations->oLockTemplate = &marker;
    decorations->fLockAnimationTime = 1.0f;
    // The curve falls from 1 to 0 over one second, so the value at time t is 1 - t.
    decorations->oLockVisualEffect = engine::AnimationCurve::Linear(0, 1, 1, 0);
    Decoration* d = AddCrate({20, 0, 20});
    decorations->SetLockDecoSingle(true, d, false);
    ASSERT_TRUE(d->oLock);
    EXPECT_EQ(d->oLock->transform()->parent(), camera->transform()) << "the marker hangs off the camera";
    // The material is fetched anew on each call, so the value comes from whichever one the
    // renderer holds at that moment.
    const auto locked = [d] { return d->GetComponent<engine::MeshRenderer>()->material()->GetFloat("_Locked"); };
    Frames(15);
    EXPECT_NEAR(locked(), 0.5f, 0.05f) << "half way";
    EXPECT_TRUE(d->oLock);
    // Together with the first 15 this makes 31 frames, just past the full second. The value has
    // then reached its end, and one more frame is allowed for the marker's removal.
    Frames(16);
    EXPECT_NEAR(locked(), 0.0f, 1e-4f);
    Frames(1);
    EXPECT_FALSE(d->oLock) << "the marker is gone";
    EXPECT_TRUE(decorations->l_oCurrentLockingAnimations.empty());
}

// Locking shows the padlock shutting and unlocking it springing open; the marker stands in line
// with a point just above the decoration's top, whatever its height.
TEST_F(DecorationTest, LockingShutsTheMarkerAndUnlockingOpensItAboveTheDecorationsTop) {
    engine::Template marker;
    marker.name = "LockMarker";
    marker.build = [](engine::Scene& s, engine::Transform* parent) {
        engine::SceneObject* o = s.CreateObject("LockMarker", parent);
        auto* animator = o->AddComponent<engine::Animator>();
        for (const char* name : {"Idle", "Locked", "Unlocked"}) {
            engine::AnimatorState state;
            state.name = name;
            animator->states.push_back(state);
        }
        return o;
    };
    decorations->oLockTemplate = &marker;
    decorations->fLockHeight = 2.0f;
    Decoration* d = AddCrate({20, 0, 20});
    const auto state = [d] { return d->oLock->GetComponent<engine::Animator>()->currentState(); };
    decorations->SetLockDecos(true);
    EXPECT_EQ(state(), "Locked");
    decorations->SetLockDecos(false);
    EXPECT_EQ(state(), "Unlocked");
    const float top = d->GetComponent<engine::Collider>()->bounds().max().y;
    // This guards the direction check below: with a top near the ground, aiming at the
    // decoration's foot would give almost the same direction and pass.
    ASSERT_GT(top, 5.0f);
    const Vector3 eye = camera->transform()->position();
    const Vector3 towards = (d->oLock->transform()->position() - eye).Normalized();
    const Vector3 above = (Vector3(20, top + 2.0f, 20) - eye).Normalized();
    // The marker does not stand at the point above the crate but on the line from the eye towards
    // it, so unit directions are compared. A dot product of 0.99999 allows about a quarter of a
    // degree.
    EXPECT_GT(Vector3::Dot(towards, above), 0.99999f);
    EXPECT_NEAR(Vector3::Distance(d->oLock->transform()->position(), eye), decorations->fLockScaleInverse, 1e-3f);
}

TEST_F(DecorationTest, APlacementButtonPlacesItsTemplateClosesItsMenuAndKeepsAnUndoStep) {
    engine::SceneObject* menu = scene->CreateObject("Menu");
    engine::SceneObject* o = scene->CreateObject("Button", menu->transform());
    auto* button = o->AddComponent<DPButton>();
    button->Initialise(&crate, true, decorations);
    EXPECT_EQ(o->name(), "CrateButton");
    // This takes any save request already waiting, so the one checked at the end must come from
    // the placement.
    TakeSaveRequest();
    const size_t steps = saver->l_oUndoSteps.size();
    button->UI_PlaceDecoration();
    EXPECT_EQ(decorations->Decorations().size(), 1u);
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_EQ(saver->l_oUndoSteps.size(), steps + 1);
    EXPECT_TRUE(TakeSaveRequest()) << "and the placement is saved";
}

} // namespace
} // namespace Verdane::Testing
