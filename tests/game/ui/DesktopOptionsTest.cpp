// The desktop's own options: key bindings (swapped, reserved keys refused, kept in their file,
// silent while the keyboard is typing), the display values and the interface size; the credits
// scroller's roll and drag; the arrows at a slider's ends.
#include <gtest/gtest.h>

#include "engine/render/RenderWorld.h"

#include "engine/input/InputState.h"
#include "engine/platform/MemoryFileSystem.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "input/CameraController.h"
#include "input/KeyBindings.h"
#include "ui/DisplayOptions.h"
#include "ui/ScrollingText.h"
#include "ui/SliderArrows.h"

using namespace Verdane;
using engine::KeyCode;

namespace {
// A scene without resources but with its own input and a file system in memory. Each Desk is
// separate, so tests copy file text from one to another to show what the file alone carries. Input
// and files are declared before the scene because it is given their addresses and must be
// destroyed first.
struct Desk {
    engine::InputState input;
    engine::MemoryFileSystem files;
    engine::Scene scene{nullptr, &input};
    Desk() { scene.Service<engine::PlatformServices>().SetFiles(&files); }
    // The scene steps before NewFrame, so input set between two calls is still there for the step.
    void Frame(float dt = 1.0f / 30.0f) {
        scene.Step(dt);
        input.NewFrame();
    }
};
} // namespace

// OrbitUp starts on W and OrbitDown on S. OrbitUp takes UpArrow; when OrbitDown then asks for
// UpArrow, OrbitUp receives S in exchange, so neither action is left without a key. Reserved keys
// and unknown actions return false and change nothing.
TEST(KeyBindings, RebindingSwapsWithTheActionThatHadTheKeyAndRefusesReservedKeys) {
    Desk d;
    KeyBindings& keys = KeyBindings::Of(d.scene);
    EXPECT_TRUE(keys.Rebind("OrbitUp", KeyCode::UpArrow));
    EXPECT_EQ(keys.Key("OrbitUp"), KeyCode::UpArrow);
    EXPECT_TRUE(keys.Rebind("OrbitDown", KeyCode::UpArrow));
    EXPECT_EQ(keys.Key("OrbitDown"), KeyCode::UpArrow);
    EXPECT_EQ(keys.Key("OrbitUp"), KeyCode::S); // took the key OrbitDown had
    for (KeyCode reserved : {KeyCode::Escape, KeyCode::Tab, KeyCode::Return, KeyCode::LeftControl, KeyCode::F11})
        EXPECT_FALSE(keys.Rebind("OrbitUp", reserved));
    EXPECT_FALSE(keys.Rebind("NoSuchAction", KeyCode::Q));
    EXPECT_EQ(keys.Key("OrbitUp"), KeyCode::S);
}

TEST(KeyBindings, KeptInTheirFileAndReadBackSkippingWhatCannotBeRead) {
    Desk a;
    KeyBindings::Of(a.scene).Rebind("ToolPrune", KeyCode::P);
    ASSERT_TRUE(KeyBindings::Of(a.scene).Save(a.files));
    Desk b;
    b.files.WriteAllText(KeyBindings::kFileName, *a.files.ReadAllText(KeyBindings::kFileName));
    KeyBindings::Of(b.scene).Load(b.files);
    EXPECT_EQ(KeyBindings::Of(b.scene).Key("ToolPrune"), KeyCode::P);

    Desk c;
    // Three entries, judged one by one: escape is reserved, so ToolPrune keeps Alpha2; nosuchkey
    // is no key, so OrbitUp keeps W; u is good and is taken. A bad entry does not spoil the
    // others.
    c.files.WriteAllText(KeyBindings::kFileName, R"({"keys": {"ToolPrune": "escape", "OrbitUp": "nosuchkey", "Undo": "u"}})");
    KeyBindings::Of(c.scene).Load(c.files);
    EXPECT_EQ(KeyBindings::Of(c.scene).Key("ToolPrune"), KeyCode::Alpha2);
    EXPECT_EQ(KeyBindings::Of(c.scene).Key("OrbitUp"), KeyCode::W);
    EXPECT_EQ(KeyBindings::Of(c.scene).Key("Undo"), KeyCode::U);
    c.files.WriteAllText(KeyBindings::kFileName, "not json");
    KeyBindings::Of(c.scene).Load(c.files); // keeps what it has
    EXPECT_EQ(KeyBindings::Of(c.scene).Key("Undo"), KeyCode::U);
}

TEST(KeyBindings, TheCameraTurnsWithTheBoundKeyAndNotWhileTheKeyboardIsTyping) {
    Desk d;
    auto* camera = d.scene.CreateObject("Camera")->AddComponent<CameraController>();
    engine::SceneObject* pivot = d.scene.CreateObject("Pivot");
    camera->CameraPivot = pivot;
    KeyBindings::Of(d.scene).Rebind("OrbitLeft", KeyCode::J);
    // Holds a key for ten frames of 1/30 s and returns how far the pivot turned. Rotation and
    // velocity are reset first, because the motion of one run would otherwise carry into the next.
    auto yawAfterHolding = [&](KeyCode key, bool typing) {
        pivot->transform()->SetLocalEulerAngles({0, 0, 0});
        camera->velocity = {};
        d.input.SetKey(key, true);
        for (int i = 0; i < 10; ++i) {
            // The claim is renewed before each step, so the keyboard counts as typing for the
            // whole hold.
            if (typing) d.scene.Service<engine::KeyboardFocus>().Claim();
            d.Frame();
        }
        d.input.SetKey(key, false);
        d.Frame();
        const float yaw = pivot->transform()->localEulerAngles().y;
        // Makes the angle signed, so 350 reads as -10 and a turn the wrong way fails the
        // comparison with 0.5.
        return yaw > 180.0f ? yaw - 360.0f : yaw;
    };
    EXPECT_GT(yawAfterHolding(KeyCode::J, false), 0.5f);
    EXPECT_NEAR(yawAfterHolding(KeyCode::A, false), 0.0f, 1e-4f); // no longer bound
    EXPECT_NEAR(yawAfterHolding(KeyCode::J, true), 0.0f, 1e-4f);  // typing a name
}

TEST(DisplayOptions, ValuesAreClampedAppliedToEveryCanvasAndKeptInTheirFile) {
    Desk d;
    auto* scaler = d.scene.CreateObject("UICanvas")->AddComponent<engine::CanvasScaler>();
    DisplayValues seen;
    int applied = 0;
    DisplayOptions::Of(d.scene).fnApplyToWindow = [&](const DisplayValues& v) { seen = v, ++applied; };
    // 45 lies as far from 30 as from 60 and ends at 30; 400 is cut to 200, which the canvas scaler
    // gets as 2.0. Set also writes the file, as no other call here saves it.
    DisplayOptions::Of(d.scene).Set({WindowMode::Borderless, false, 45, 400});
    EXPECT_EQ(seen.iFrameCap, 30);          // only 30, 60 and the display's rate are offered
    EXPECT_EQ(seen.iInterfaceScale, 200);   // at most 200 %
    EXPECT_EQ(d.scene.time().targetFrameRate, 30);
    EXPECT_FLOAT_EQ(scaler->userScale, 2.0f);
    // At 1280x720 twice the size would leave a 640x360 canvas: it keeps at least 540 units.
    EXPECT_FLOAT_EQ(scaler->ScaleFor({1280, 720}), 720.0f / 540.0f);
    // The floor is in canvas units, not pixels: 1440 / 540 is about 2.67, where doubling would
    // give 4 and leave 360 units.
    EXPECT_FLOAT_EQ(scaler->ScaleFor({2560, 1440}), 720.0f * 2 / 540.0f);

    Desk e;
    e.files.WriteAllText(DisplayOptions::kFileName, *d.files.ReadAllText(DisplayOptions::kFileName));
    DisplayOptions::Of(e.scene).Load(e.files);
    EXPECT_EQ(DisplayOptions::Of(e.scene).Values(), (DisplayValues{WindowMode::Borderless, false, 30, 200}));
    // An unknown window mode falls back to Windowed, absent values get their defaults and the good
    // 60 is kept. A new desk reads this text, since e already holds the values loaded above.
    e.files.WriteAllText(DisplayOptions::kFileName, R"({"windowMode": "sideways", "frameCap": 60})");
    Desk f;
    f.files.WriteAllText(DisplayOptions::kFileName, *e.files.ReadAllText(DisplayOptions::kFileName));
    DisplayOptions::Of(f.scene).Load(f.files);
    EXPECT_EQ(DisplayOptions::Of(f.scene).Values(), (DisplayValues{WindowMode::Windowed, true, 60, 100}));
}

TEST(DisplayOptions, TheAntiAliasingChoiceReachesTheRendererAndItsFile) {
    Desk d;
    EXPECT_EQ(d.scene.Service<engine::RenderWorld>().settings.antiAliasing, engine::AntiAliasing::Automatic);
    DisplayValues v;
    v.eAntiAliasing = engine::AntiAliasing::EdgeFilter;
    DisplayOptions::Of(d.scene).Set(v);
    EXPECT_EQ(d.scene.Service<engine::RenderWorld>().settings.antiAliasing, engine::AntiAliasing::EdgeFilter);
    Desk e;
    e.files.WriteAllText(DisplayOptions::kFileName, *d.files.ReadAllText(DisplayOptions::kFileName));
    DisplayOptions::Of(e.scene).Load(e.files);
    EXPECT_EQ(DisplayOptions::Of(e.scene).Values().eAntiAliasing, engine::AntiAliasing::EdgeFilter);
    e.files.WriteAllText(DisplayOptions::kFileName, R"({"antiAliasing": "sharpest"})");
    // e already holds EdgeFilter, so a new desk loads the unknown name.
    Desk f;
    f.files.WriteAllText(DisplayOptions::kFileName, *e.files.ReadAllText(DisplayOptions::kFileName));
    DisplayOptions::Of(f.scene).Load(f.files);
    EXPECT_EQ(DisplayOptions::Of(f.scene).Values().eAntiAliasing, engine::AntiAliasing::Automatic) << "an unknown name";
}

namespace {
// A credits text of a known height inside a mask of the canvas.
struct Credits : Desk {
    ScrollingText* scroller = nullptr;
    engine::Text* text = nullptr;
    // Builds a canvas, a stretched mask with the scroller, and the stretched text it moves. Layout
    // and one frame run last, so that f_Height is ready when a test reads it.
    Credits() {
        scene.screen().width = 1280;
        scene.screen().height = 720;
        engine::SceneObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::SceneObject* mask = scene.CreateObject("CreditsMask", canvas->transform());
        mask->AddComponent<engine::RectTransform>()->Stretch();
        engine::SceneObject* t = scene.CreateObject("Text", mask->transform());
        t->AddComponent<engine::RectTransform>()->Stretch();
        text = t->AddComponent<engine::Text>();
        // Without wrapping, the number of rows depends on the line breaks alone and not on the
        // width.
        text->wrap = false;
        for (int i = 0; i < 20; ++i) text->text += "line\n";
        scroller = mask->AddComponent<ScrollingText>();
        scroller->o_TextComponent = text;
        engine::Canvas::LayoutAll(scene);
        Frame();
    }
    float Y() const { return text->transform()->localPosition().y; }
};
} // namespace

TEST(ScrollingText, RollsUpAndWrapsAfterItsHeight) {
    Credits c;
    const float h = c.scroller->f_Height;
    ASSERT_GT(h, 100.0f);
    c.scroller->fStartY = h + 200.0f; // past the height: the first frame puts the text back at its start
    c.scroller->SwitchActive(true);
    c.Frame();
    EXPECT_FLOAT_EQ(c.scroller->f_ScrollPosition, 0.0f);
    EXPECT_FLOAT_EQ(c.Y(), 0.0f);
    for (int i = 0; i < 30; ++i) c.Frame();
    EXPECT_NEAR(c.scroller->f_ScrollPosition, 25.0f, 0.5f); // 25 units a second
    // Switching off puts the text at fStartY as well; with the roll stopped it is not wrapped, so
    // h + 200 stays although it is past the height.
    c.scroller->SwitchActive(false);
    c.Frame();
    EXPECT_FLOAT_EQ(c.scroller->f_ScrollPosition, h + 200.0f); // still, where it was switched
}

TEST(ScrollingText, DraggedUpByMoreThanItsHeightWrapsBack) {
    Credits c;
    const float h = c.scroller->f_Height;
    c.scroller->fStartY = 0.0f;
    c.scroller->SwitchActive(true);
    c.Frame();
    c.input.SetMousePosition({640, 100});
    c.input.SetMouseButton(0, true);
    // This frame registers the press and leaves the scroll position in fOriginalScrollPos; both
    // moves below are measured from the press point, not from each other.
    c.Frame();
    const float pressed = c.scroller->fOriginalScrollPos;
    // Up by h + 40 exceeds the height, so h is taken off and pressed + 40 remains.
    c.input.SetMousePosition({640, 100 + h + 40.0f});
    c.Frame();
    EXPECT_NEAR(c.scroller->f_ScrollPosition, pressed + 40.0f, 0.01f);
    // Now 40 below the press point. The text had rolled only a little by then, so the position
    // would be negative and h is added.
    c.input.SetMousePosition({640, 60});
    c.Frame();
    EXPECT_NEAR(c.scroller->f_ScrollPosition, pressed + h - 40.0f, 0.01f); // dragged below the start: wraps forwards
}

TEST(SliderArrows, TheArrowsHideAtTheirEndsAndKeepTheirColour) {
    Desk d;
    engine::SceneObject* o = d.scene.CreateObject("Bar");
    auto* slider = o->AddComponent<engine::Slider>();
    auto* up = d.scene.CreateObject("Up")->AddComponent<engine::Image>();
    auto* down = d.scene.CreateObject("Down")->AddComponent<engine::Image>();
    up->color = down->color = {0.2f, 0.4f, 0.3f, 1};
    auto* arrows = o->AddComponent<SliderArrows>();
    arrows->mainSlider = slider;
    arrows->upArrow = up;
    arrows->downArrow = down;
    // No frame is stepped after this one, so each SetValue below has to update the arrows by
    // itself.
    d.Frame();
    struct Case {
        float value, up, down;
    };
    // Each arrow hides a little before its end: 0.99 already hides up and 0.01 hides down, while
    // 0.5 shows both. Hiding changes alpha alone, hence the check that green stays at 0.4.
    for (Case c : {Case{0.99f, 0, 1}, Case{0.01f, 1, 0}, Case{0.5f, 1, 1}, Case{1.0f, 0, 1}, Case{0.0f, 1, 0}}) {
        slider->SetValue(c.value);
        EXPECT_FLOAT_EQ(up->color.a, c.up) << c.value;
        EXPECT_FLOAT_EQ(down->color.a, c.down) << c.value;
        EXPECT_FLOAT_EQ(up->color.g, 0.4f);
    }
}
