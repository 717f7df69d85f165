// The interface from the keyboard: Tab in reading order over what can be used now, arrows to the
// nearest control that way or along a slider, Enter pressing, the ring following the focus and
// going with the mouse, nothing while a text field has the keyboard.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyboardNavigation.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace uitest;

namespace {
// The scene shared by these tests. Higher y is higher on the screen, so a and b at 500 form the
// top row and slider and c at 300 the lower one. The index given to MakeButton is the place in
// pressed that counts that button's clicks.
struct Keys : UiScene {
    KeyboardNavigation* nav = nullptr;
    Button *a = nullptr, *b = nullptr, *c = nullptr;
    Slider* slider = nullptr;
    int pressed[3] = {};
    Keys() {
        // a  b        (top row)
        // slider  c   (below)
        a = MakeButton("A", 100, 500, 0);
        b = MakeButton("B", 400, 500, 1);
        c = MakeButton("C", 400, 300, 2);
        slider = Box("Slider", nullptr, 100, 300, 200, 40)->gameObject()->AddComponent<Slider>();
        // A known middle value, so that one arrow step shows as 0.55 and neither end of the range
        // gets in the way.
        slider->SetValueWithoutNotify(0.5f);
        nav = scene.CreateObject("Keys")->AddComponent<KeyboardNavigation>();
        Frame();
    }
    Button* MakeButton(const char* name, float x, float y, int i) {
        Button* btn = Box(name, nullptr, x, y, 200, 60)->gameObject()->AddComponent<Button>();
        btn->onClick.AddListener([this, i] { ++pressed[i]; });
        return btn;
    }
    // Plays one complete key press: down for a frame, then up for a frame. Without the second
    // frame, two calls with the same key would look like one key held down. Shift goes down before
    // the key so that both are seen in the same frame.
    void Key(KeyCode k, bool shift = false) {
        if (shift) input.SetKey(KeyCode::LeftShift, true);
        input.SetKey(k, true);
        Frame();
        input.SetKey(k, false);
        input.SetKey(KeyCode::LeftShift, false);
        Frame();
    }
    // A ring that doesn't exist yet counts as not shown. Whether it shows is read from its first
    // child, not from the ring object itself.
    bool RingShown() { return scene.Find("FocusRing") && scene.Find("FocusRing")->transform()->GetChild(0)->gameObject()->activeSelf(); }
};
} // namespace

TEST(KeyboardNavigation, TabGoesInReadingOrderAndEnterPresses) {
    Keys k;
    EXPECT_FALSE(k.RingShown());
    k.Key(KeyCode::Tab);
    EXPECT_EQ(k.nav->focused(), k.a);
    EXPECT_TRUE(k.RingShown());
    k.Key(KeyCode::Tab);
    EXPECT_EQ(k.nav->focused(), k.b);
    k.Key(KeyCode::Tab);
    EXPECT_EQ(k.nav->focused(), k.slider) << "the lower row, left first";
    // Two presses: from the slider to c, then past the last control and round to a. Shift and Tab
    // then go from a back to c, so Return has to raise the count at index 2.
    k.Key(KeyCode::Tab);
    k.Key(KeyCode::Tab);
    EXPECT_EQ(k.nav->focused(), k.a) << "round again";
    k.Key(KeyCode::Tab, true);
    EXPECT_EQ(k.nav->focused(), k.c);
    k.Key(KeyCode::Return);
    EXPECT_EQ(k.pressed[2], 1);
}

TEST(KeyboardNavigation, ArrowsMoveToTheNearestControlThatWayAndAlongASlider) {
    Keys k;
    k.Key(KeyCode::Tab); // a
    k.Key(KeyCode::RightArrow);
    EXPECT_EQ(k.nav->focused(), k.b);
    k.Key(KeyCode::DownArrow);
    EXPECT_EQ(k.nav->focused(), k.c);
    k.Key(KeyCode::LeftArrow);
    EXPECT_EQ(k.nav->focused(), k.slider);
    // c lies to the right of the slider, yet the focus must stay: a focused slider takes left and
    // right for itself, here 0.5 + 0.05. Up is still free to move the focus, which the next key
    // checks.
    k.Key(KeyCode::RightArrow);
    EXPECT_FLOAT_EQ(k.slider->value(), 0.55f) << "left and right change a slider";
    k.Key(KeyCode::UpArrow);
    EXPECT_EQ(k.nav->focused(), k.a);
}

TEST(KeyboardNavigation, OnlyWhatCanBeUsedNowAndNothingWhileTyping) {
    Keys k;
    // Rules out b by its own flag and c by a fully transparent group, so that Tab goes only
    // between a and the slider.
    k.b->interactable = false;
    k.c->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.0f; // a hidden panel's control
    k.Key(KeyCode::Tab);
    k.Key(KeyCode::Tab);
    EXPECT_EQ(k.nav->focused(), k.slider);
    k.Key(KeyCode::Tab);
    EXPECT_EQ(k.nav->focused(), k.a);
    k.MouseTo(10, 10);
    k.Click(10, 10);
    EXPECT_FALSE(k.RingShown()) << "the mouse takes over";

    // The ring is hidden by now but focused() still gives a. Tab must leave it there while the
    // field is being edited, although the field is one more control on the screen.
    InputField* field = k.Box("Field", nullptr, 700, 500, 200, 60)->gameObject()->AddComponent<InputField>();
    field->ActivateInputField();
    k.Frame();
    k.Key(KeyCode::Tab);
    EXPECT_EQ(k.nav->focused(), k.a) << "Tab while typing belongs to the field";
}
