// The small interface and scene widgets.
#include <gtest/gtest.h>

#include "../core/LogCapture.h"
#include "ambience/AnchoredLayout.h"
#include "ambience/ButtonOuterGlow.h"
#include "ambience/DeviceSpecificIcons.h"
#include "ambience/GameFadeIn.h"
#include "ambience/ParticleBurst.h"
#include "ambience/ParticleSystemAutoDestroyer.h"
#include "ambience/ResizeSliderHandle.h"
#include "ambience/SetVersionNumber.h"
#include "ambience/SlideToggle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace Verdane;
using engine::Vector2;

namespace {

// Makes an object with nothing but a rectangle, at the root of the scene when no parent is given.
// There is no canvas in these scenes, so the tests check anchors, offsets and sizes rather than
// positions on screen.
engine::RectTransform* Rect(engine::Scene& scene, const std::string& name, engine::Transform* parent = nullptr) {
    return scene.CreateObject(name, parent)->AddComponent<engine::RectTransform>();
}

// Anchors are fractions of the parent from 0 to 1, hence the much finer tolerance than one for
// pixels.
void ExpectAnchors(const engine::RectTransform* r, Vector2 min, Vector2 max) {
    EXPECT_NEAR(r->anchorMin.x, min.x, 1e-5f);
    EXPECT_NEAR(r->anchorMin.y, min.y, 1e-5f);
    EXPECT_NEAR(r->anchorMax.x, max.x, 1e-5f);
    EXPECT_NEAR(r->anchorMax.y, max.y, 1e-5f);
}

} // namespace

TEST(AnchoredLayout, ChildrenShareTheWidthBetweenMarginsAndGapsOrCentreWhenCapped) {
    engine::Scene scene;
    engine::RectTransform* row = Rect(scene, "Row");
    std::vector<engine::RectTransform*> kids;
    for (int i = 0; i < 3; ++i) kids.push_back(Rect(scene, "Child" + std::to_string(i), row->transform()));
    // Gives the middle child offsets that the layout has to clear; with them left in place it
    // would sit 5 units inside its share.
    kids[1]->SetOffsets({5, 5}, {-5, -5});
    auto* layout = row->gameObject()->AddComponent<AnchoredLayout>();
    layout->fLeft = 10;
    layout->fRight = 10;
    layout->fSpace = 5;
    layout->fTop = 20;
    layout->fBottom = 5;
    layout->Layout(); // width (100 - 20 - 10) / 3
    const float w = 70.0f / 3.0f;
    // The margins, gaps and widths are percentages of the row. Each child gets 70 / 3 = 23.33, so
    // the first runs from 10 to 33.33 and the third from 10 + 2 * 28.33 = 66.67 to 90. The top
    // margin of 20 puts the upper anchor at 0.80.
    ExpectAnchors(kids[0], {0.10f, 0.05f}, {(10 + w) / 100, 0.80f});
    ExpectAnchors(kids[2], {(10 + 2 * (w + 5)) / 100, 0.05f}, {0.90f, 0.80f});
    EXPECT_EQ(kids[1]->offsetMin(), Vector2(0, 0));
    layout->bConstrainSize = true;
    layout->fMaxWidth = 15; // 45 of 70 used: 12.5 each side
    layout->Layout();
    // The spare 12.5 is added to the left margin: the first child runs from 22.5 to 37.5, and the
    // third starts at 22.5 + 2 * (15 + 5) = 62.5.
    ExpectAnchors(kids[0], {0.225f, 0.05f}, {0.375f, 0.80f});
    ExpectAnchors(kids[2], {0.625f, 0.05f}, {0.775f, 0.80f});
}

TEST(SlideToggle, TheHandleSlidesOverItsSecondsAlongTheCurveAndStartsInPlace) {
    engine::Scene scene;
    engine::RectTransform* rect = Rect(scene, "Toggle");
    auto* toggle = rect->gameObject()->AddComponent<engine::Toggle>();
    // Switched on before the slide component exists, so the handle has to find its starting place
    // from the toggle's state, without having heard a change.
    toggle->SetIsOnWithoutNotify(true);
    engine::RectTransform* handle = Rect(scene, "Handle", rect->transform());
    auto* slide = rect->gameObject()->AddComponent<SlideToggle>();
    slide->toggleHandle = handle;
    slide->offAnchorPosMin = {0, 0};
    slide->offAnchorPosMax = {0.5f, 1};
    slide->onAnchorPosMin = {0.5f, 0};
    slide->onAnchorPosMax = {1, 1};
    slide->handleMovement = engine::AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}}); // straight
    // A step of no length lets the component start without moving the handle along.
    scene.Step(0.0f);
    ExpectAnchors(handle, {0.5f, 0}, {1, 1});
    toggle->SetIsOn(false);
    scene.Step(0.125f);
    // An eighth of a second takes a quarter of the way, so the whole slide lasts half a second.
    // The lower anchor is then 0.5 * 0.75 = 0.375.
    EXPECT_NEAR(slide->Progress(), 0.75f, 1e-5f);
    ExpectAnchors(handle, {0.375f, 0}, {0.875f, 1});
    // Another 0.625 seconds, more than the 0.375 still needed: the handle must stop at its end and
    // not run past it.
    for (int i = 0; i < 5; ++i) scene.Step(0.125f);
    ExpectAnchors(handle, {0, 0}, {0.5f, 1});
}

TEST(ButtonOuterGlow, GlowsWhilePressedFindsItsImageOrSaysItHasNone) {
    LogCapture log;
    engine::Scene scene;
    engine::SceneObject* button = scene.CreateObject("PlayButton");
    button->AddComponent<engine::RectTransform>();
    button->AddComponent<engine::Image>();
    auto* control = button->AddComponent<engine::Button>();
    engine::SceneObject* glow = scene.CreateObject("Glow", button->transform());
    glow->AddComponent<engine::Image>();
    auto* effect = button->AddComponent<ButtonOuterGlow>();
    // The glow looks for its image when it starts, so a step is needed before the log and the
    // hidden glow can be checked.
    scene.Step(0.0f);
    // The whole sentence is matched to the letter, so a change to the logged wording has to be
    // made here as well.
    EXPECT_NE(TarnwickCore::DebugTools::sInternalLog().find(
                  "Glow Image Glow automatically assigned to PlayButton as one was not priovided in editor.\n"),
              std::string::npos);
    EXPECT_FALSE(glow->activeSelf());
    engine::PointerEventData e;
    // The handlers are called directly because this scene has no event system. The event data can
    // stay at its defaults.
    effect->OnPointerDown(e);
    EXPECT_TRUE(glow->activeSelf());
    effect->OnPointerUp(e);
    EXPECT_FALSE(glow->activeSelf());
    control->interactable = false;
    effect->OnPointerDown(e);
    EXPECT_FALSE(glow->activeSelf()) << "a control that takes no presses does not glow";

    engine::SceneObject* bare = scene.CreateObject("Bare");
    // The object's own image does not count as a glow: with no child to offer one, the search
    // fails and says so.
    bare->AddComponent<engine::Image>();
    bare->AddComponent<engine::Button>();
    auto* none = bare->AddComponent<ButtonOuterGlow>();
    scene.Step(0.0f);
    EXPECT_NE(TarnwickCore::DebugTools::sInternalLog().find("Glow image for Bare could not be found.\n"), std::string::npos);
    none->OnPointerDown(e); // nothing to show, nothing breaks
}

TEST(GameFadeIn, TheGroupStartsShownThenFollowsTheCurveOverScaledTime) {
    engine::Scene scene;
    engine::SceneObject* ui = scene.CreateObject("InGameUI");
    auto* group = ui->AddComponent<engine::CanvasGroup>();
    // A value that is neither end of the fade, so the next check proves that the component
    // overwrote it.
    group->alpha = 0.3f;
    auto* fade = ui->AddComponent<GameFadeIn>();
    // Already true before any step, so it happens while the component is being added.
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    fade->FadeCurve = engine::AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}});
    fade->fFadeInMultiplier = 2.0f;
    scene.Step(0.0f);
    // The first step starts the fade at time zero, where the curve is 0, so the group goes from
    // fully shown to hidden.
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    for (int i = 0; i < 4; ++i) scene.Step(0.25f);
    // One second has passed and the curve is read at 1 / 2 = 0.5, so a larger multiplier makes the
    // fade longer.
    EXPECT_NEAR(group->alpha, 0.5f, 1e-5f);
}

TEST(ParticleSystemAutoDestroyer, RemovesTheEffectOnceItsLastParticleHasGone) {
    engine::Scene scene;
    engine::SceneObject* burst = scene.CreateObject("UnlockBurst");
    auto* particles = burst->AddComponent<engine::ParticleSystem>();
    particles->startLifetime = 0.5f;
    particles->Emit(10);
    burst->AddComponent<ParticleSystemAutoDestroyer>();
    // Turns false once the object is destroyed. The raw pointers to the object and its particle
    // system must not be used after that.
    engine::Weak<engine::SceneObject> alive(burst);
    scene.Step(0.25f);
    EXPECT_TRUE(alive);
    // Brings the total to one second, well past the half second that the particles live.
    for (int i = 0; i < 3; ++i) scene.Step(0.25f);
    EXPECT_FALSE(alive);
}

// An effect is made, then put in place: its burst must leave from there, not from where it was made.
TEST(ParticleSystemAutoDestroyer, ABurstLeavesFromWhereTheEffectWasPutAndThenGoes) {
    engine::Scene scene;
    engine::SceneObject* burst = scene.CreateObject("UnlockBurst");
    auto* particles = burst->AddComponent<engine::ParticleSystem>();
    // Without speed or gravity a particle stays where it was born, so its position after the step
    // still shows where the burst left from.
    particles->startSpeed = 0.0f;
    particles->gravity = engine::Vector3::zero();
    particles->startLifetime = 0.5f;
    burst->AddComponent<ParticleBurst>()->iCount = 12;
    burst->AddComponent<ParticleSystemAutoDestroyer>();
    // Moved after the components were added but before the first step, so a burst fired while
    // adding them would leave from the origin and fail the check below.
    burst->transform()->SetPosition({30.0f, 40.0f, -20.0f});
    engine::Weak<engine::SceneObject> alive(burst);
    scene.Step(0.1f);
    // Before the burst the system has no particles, which must not be taken for an effect that has
    // finished. The assert also keeps the particle pointer from being used after its object has
    // gone.
    ASSERT_TRUE(alive) << "not gone before its burst";
    ASSERT_EQ(particles->particleCount(), 12u);
    for (const engine::Particle& p : particles->particles())
        EXPECT_LT(engine::Vector3::Distance(p.position, {30.0f, 40.0f, -20.0f}), 0.01f);
    // Reaches 0.7 seconds in all, past the lifetime of 0.5, with a few frames to spare for the
    // removal.
    for (int i = 0; i < 6; ++i) scene.Step(0.1f);
    EXPECT_FALSE(alive);
}

TEST(SmallWidgets, PhoneFamilyIconsAndTheVersionText) {
    engine::Scene scene;
    auto* icons = scene.CreateObject("Icons")->AddComponent<DeviceSpecificIcons>();
    engine::SceneObject* appleStore = scene.CreateObject("AppStoreBadge");
    engine::SceneObject* playStore = scene.CreateObject("PlayStoreBadge");
    // Each badge starts in the opposite state to the one expected, so both the hiding and the
    // showing have to happen.
    playStore->SetActive(false);
    icons->IOSIcons = {appleStore};
    icons->AndroidIcons = {playStore};
    engine::SceneObject* credits = scene.CreateObject("Version");
    auto* text = credits->AddComponent<engine::Text>();
    credits->AddComponent<SetVersionNumber>()->sPreText = "Version ";
    scene.Step(0.0f);
    EXPECT_FALSE(appleStore->activeSelf());
    EXPECT_TRUE(playStore->activeSelf());
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // test for the prefix. The next check asks that something follows it, whatever the version is.
    EXPECT_EQ(text->text.rfind("Version ", 0), 0u);
    EXPECT_GT(text->text.size(), std::string("Version ").size());
}

TEST(ResizeSliderHandle, TheHandleIsASquareAsThickAsTheSliderAndTheAreasArePaddedByHalfOfIt) {
    engine::Scene scene;
    engine::RectTransform* rect = Rect(scene, "Volume");
    // The slider is 24 thick, so the handle becomes 24 by 24 and each padding is half of that, 12.
    rect->sizeDelta = {300, 24};
    auto* slider = rect->gameObject()->AddComponent<engine::Slider>();
    engine::RectTransform* handleArea = Rect(scene, "HandleArea", rect->transform());
    engine::RectTransform* handle = Rect(scene, "Handle", handleArea->transform());
    engine::RectTransform* fillArea = Rect(scene, "FillArea", rect->transform());
    engine::RectTransform* fill = Rect(scene, "Fill", fillArea->transform());
    // The slider is told only of the handle and the fill. The two areas that get padded are their
    // parents.
    slider->handleRect = handle;
    slider->fillRect = fill;
    rect->gameObject()->AddComponent<ResizeSliderHandle>();
    scene.Step(0.0f);
    EXPECT_EQ(handle->sizeDelta, Vector2(24, 24));
    EXPECT_EQ(handleArea->offsetMin(), Vector2(12, 0));
    // An upper offset points inwards when negative. With 12 taken off both ends, the handle's
    // centre can reach either end of its area without the handle sticking out of the slider.
    EXPECT_EQ(handleArea->offsetMax(), Vector2(-12, 0));
    EXPECT_EQ(fillArea->offsetMin(), Vector2(12, 0));
}
