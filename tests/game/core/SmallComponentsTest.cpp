// The framework's small components: a random variant that never picks the last child, hiding per
// platform, keyboard shortcuts behind a master key, values shown with a prefix, simple motion,
// and the framework's looping text scroller.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "core/components/DisplayValue.h"
#include "core/components/EnableRandomChild.h"
#include "core/components/HideOnStart.h"
#include "core/components/KeyboardActions.h"
#include "core/components/ScrollingText.h"
#include "core/components/SimpleMove.h"
#include "engine/input/InputState.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace TarnwickCore;

// Runs each small component in a scene and checks what is left after it is switched on, called
// directly or stepped for some frames. Components that read their settings or their children on
// starting are added to an inactive object, set up, and only then activated. Scripted input goes
// through an InputState handed to the scene: NewFrame opens a frame, keys or mouse are set, and
// Step lets the components read them.
TEST(EnableRandomChild, TheLastOfSeveralChildrenIsNeverChosen) {
    // With three children only 0 and 1 may be chosen. A lone child is also the last one, but is
    // shown all the same, since nothing else could be.
    for (int children : {3, 1}) {
        std::set<int> shown;
        // Each seed gets a scene of its own, so the picks vary between rounds yet repeat from run
        // to run. Sixty rounds leave practically no chance that fair picks miss one of the two
        // allowed children.
        for (uint64_t seed = 1; seed <= 60; ++seed) {
            engine::Scene scene(nullptr, nullptr, seed);
            engine::SceneObject* parent = scene.CreateObject("Variants");
            // Inactive until the children exist, because the component makes its choice when the
            // object is switched on.
            parent->SetActive(false);
            for (int i = 0; i < children; ++i) scene.CreateObject(std::to_string(i), parent->transform());
            parent->AddComponent<EnableRandomChild>();
            parent->SetActive(true);
            int active = 0;
            for (int i = 0; i < children; ++i)
                if (parent->children()[static_cast<size_t>(i)]->activeSelf()) shown.insert(i), ++active;
            // Exactly one child stays on, whatever the seed.
            EXPECT_EQ(active, 1);
        }
        EXPECT_EQ(shown, children == 3 ? (std::set<int>{0, 1}) : (std::set<int>{0})) << children << " children";
    }
}

TEST(HideOnStart, HidesOnTheChosenPlatformsTheChosenWay) {
    LogCapture log;
    // One row: the platform and settings going in, then the state expected after a step. For a
    // destroyed object the last two values are not looked at.
    struct Case {
        engine::PlatformKind platform;
        bool androidFlag;
        HideType type;
        bool destroyed, active, rendererOn;
    };
    // A number that HideOnStart does not handle, used to reach its fallback.
    const HideType unknown = static_cast<HideType>(7);
    // The rows show that the android flag decides on Android only: on IOS the object goes by
    // another setting, and on DesktopLinux even Destroy does nothing. HideRenderer leaves the
    // object active and turns off just its renderer.
    for (Case c : {Case{engine::PlatformKind::Android, true, HideType::Disable, false, false, true},
                   Case{engine::PlatformKind::Android, false, HideType::Disable, false, true, true},
                   Case{engine::PlatformKind::Android, true, HideType::HideRenderer, false, true, false},
                   Case{engine::PlatformKind::IOS, true, HideType::Destroy, true, true, true},
                   Case{engine::PlatformKind::DesktopLinux, true, HideType::Destroy, false, true, true},
                   Case{engine::PlatformKind::Android, true, unknown, true, true, true}}) {
        engine::FixedAppInfo app;
        // The platform must be set before the object is activated. The app is declared before the
        // scene, so it outlives the scene that holds a pointer to it.
        app.platform = c.platform;
        engine::Scene scene;
        scene.Service<engine::PlatformServices>().SetApp(&app);
        engine::SceneObject* o = scene.CreateObject("Hidden");
        // The renderer sits on a child, so HideRenderer has to reach below its own object.
        auto* r = scene.CreateObject("Mesh", o->transform())->AddComponent<engine::MeshRenderer>();
        o->SetActive(false);
        auto* hide = o->AddComponent<HideOnStart>();
        hide->android = c.androidFlag;
        hide->type = c.type;
        o->SetActive(true);
        // The raw pointer o may dangle after the step; the weak reference turns empty instead and
        // shows whether the object was destroyed.
        engine::Weak<engine::SceneObject> alive = o;
        scene.Step(0.1f);
        EXPECT_EQ(!alive, c.destroyed) << static_cast<int>(c.platform) << " " << static_cast<int>(c.type);
        if (!alive) continue;
        EXPECT_EQ(o->activeSelf(), c.active);
        EXPECT_EQ(r->enabled(), c.rendererOn);
    }
    // The unhandled type is in the last row, so its warning must be the newest line.
    EXPECT_EQ(log.lines.back(), "<color=Green><b>[Warning]</b> </color>Unhandled HideOnStart type encountered. Default is destroy.");
}

TEST(KeyboardActions, KeysActOnlyWhileTheMasterKeyIsHeld) {
    engine::InputState input;
    engine::Scene scene(nullptr, &input);
    auto* keys = scene.CreateObject("Keys")->AddComponent<KeyboardActions>();
    keys->masterKey = engine::KeyCode::LeftControl;
    int undo = 0;
    KeyAction a{"Undo", engine::KeyCode::Z, {}};
    // The listener is added before the action is moved into the list; after the move the local a
    // is spent.
    a.actions.AddListener([&undo] { ++undo; });
    keys->keyActions.push_back(std::move(a));
    // Plays two frames, one with Z down and one with both keys up. The release matters: without it
    // the second call would find Z still held instead of newly pressed.
    auto press = [&](bool withMaster) {
        input.NewFrame();
        input.SetKey(engine::KeyCode::LeftControl, withMaster);
        input.SetKey(engine::KeyCode::Z, true);
        scene.Step(0.1f);
        input.NewFrame();
        input.SetKey(engine::KeyCode::Z, false);
        input.SetKey(engine::KeyCode::LeftControl, false);
        scene.Step(0.1f);
    };
    press(false);
    EXPECT_EQ(undo, 0);
    press(true);
    EXPECT_EQ(undo, 1);
}

TEST(DisplayValueAndMotion, ValuesReadWithPrefixAndSuffixAndMotionFollowsTheFrameTime) {
    engine::Scene scene;
    auto* text = scene.CreateObject("Value")->AddComponent<engine::Text>();
    auto* display = text->gameObject()->AddComponent<DisplayValue>();
    display->prefix = "Age: ";
    display->suffix = " h";
    display->UpdateDisplay(0.1f);
    // The float is shown in its short form, 0.1, without the digits of its rounding error, and 48
    // below gets no decimals.
    EXPECT_EQ(text->text, "Age: 0.1 h");
    display->UpdateDisplay(48);
    EXPECT_EQ(text->text, "Age: 48 h");
    auto* move = scene.CreateObject("Mover")->AddComponent<SimpleMove>();
    move->movementSpeed = {2, 0, -1};
    // Ten steps of 0.25 s make 2.5 s, so x is 2 * 2.5 = 5 and z is -1 * 2.5 = -2.5. The tolerance
    // covers rounding from the repeated adding.
    for (int i = 0; i < 10; ++i) scene.Step(0.25f);
    EXPECT_NEAR(move->transform()->position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(move->transform()->position().z, -2.5f, 1e-4f);
}

TEST(FrameworkScrollingText, RollsUpWrapsAfterItsHeightAndFollowsADrag) {
    engine::InputState input;
    engine::Scene scene(nullptr, &input);
    auto* canvas = scene.CreateObject("Canvas")->AddComponent<engine::Canvas>();
    engine::SceneObject* mask = scene.CreateObject("Mask", canvas->transform());
    mask->AddComponent<engine::RectTransform>()->Stretch();
    auto* text = scene.CreateObject("Credits", mask->transform())->AddComponent<engine::Text>();
    text->text = "A\nB\nC\nD";
    // Switched off while the scroller is added, so it starts when the canvas, mask and text are
    // all in place and can measure the text and copy it.
    mask->SetActive(false);
    auto* scroller = mask->AddComponent<ScrollingText>();
    mask->SetActive(true);
    ASSERT_GT(scroller->height, 0.0f);
    ASSERT_NE(scroller->textClone, nullptr);
    EXPECT_FLOAT_EQ(scroller->textClone->localPosition().y, -scroller->height) << "the copy continues below the text";
    const float h = scroller->height;
    // Counts on a speed of 25 units a second, which is 2.5 a step. A height of 100 would give 40 +
    // 1 = 41 steps and 102.5 units, just past the wrap.
    const int frames = static_cast<int>(std::ceil(h / (25.0f * 0.1f))) + 1;
    for (int i = 0; i < frames; ++i) scene.Step(0.1f);
    EXPECT_LT(scroller->scrollPosition, h) << "wrapped after its height";
    // A known starting point for the drag, so the result below can be worked out exactly.
    scroller->scrollPosition = 10.0f;
    input.NewFrame();
    input.SetMousePosition({0, 100});
    // The first frame with the button down only sets where the drag begins; the movement is
    // measured from there in the next frame.
    input.SetMouseButton(0, true);
    scene.Step(0.1f);
    input.NewFrame();
    // The mouse works in screen pixels and the scroller in canvas units, hence the scale factor.
    // The drag is h + 30 units, so 10 + h + 30 wraps back by h to 40. The text's own scrolling
    // must rest meanwhile, as one step of 2.5 would already break the tolerance.
    input.SetMousePosition({0, 100 + (h + 30.0f) * canvas->scaleFactor()});
    scene.Step(0.1f);
    EXPECT_NEAR(scroller->scrollPosition, 10.0f + 30.0f, 0.01f) << "dragged up by more than its height wraps back by it";
}
