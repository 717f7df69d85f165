// Toggles, sliders, input fields and scroll views driven through the event system.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;
using uitest::UiScene;

TEST(UiToggle, GroupKeepsOneOnAndTheOnOneStaysOnWhenClicked) {
    UiScene ui;
    ToggleGroup* group = ui.scene.CreateObject("Group", ui.canvas->transform())->AddComponent<ToggleGroup>();
    std::vector<Toggle*> t;
    std::vector<std::string> log;
    const char* names[] = {"0", "1", "2"};
    for (int i = 0; i < 3; ++i) {
        Toggle* tg = ui.Box(names[i], nullptr, i * 100.0f, 0, 90, 90)->gameObject()->AddComponent<Toggle>();
        // Each change is logged as name and sign, "0+" or "1-", so the log shows the order between
        // toggles as well as the final state. The name is captured by value because the listener
        // outlives the loop's pass.
        tg->onValueChanged.AddListener([&log, n = names[i]](bool on) { log.push_back(std::string(n).append(on ? "+" : "-")); });
        tg->SetGroup(group);
        t.push_back(tg);
    }
    t[0]->SetIsOn(true);
    // The boxes start at 0, 100 and 200 and are 90 wide, so x = 150 hits the second toggle. The
    // log below expects the old toggle's "0-" before the new one's "1+", and nothing from the
    // second click.
    ui.Click(150, 45);
    EXPECT_TRUE(t[1]->isOn());
    EXPECT_FALSE(t[0]->isOn());
    ui.Click(150, 45); // clicking the one that is on keeps it on
    EXPECT_TRUE(t[1]->isOn());
    EXPECT_EQ(log, (std::vector<std::string>{"0+", "0-", "1+"}));
    // With this set, the same click that had no effect before switches the last toggle off.
    group->allowSwitchOff = true;
    ui.Click(150, 45);
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST(UiSlider, PressAndDragSetTheValueAndNotifyRealChangesOnly) {
    UiScene ui;
    RectTransform* rt = ui.Box("Slider", nullptr, 100, 0, 200, 40);
    Slider* s = rt->gameObject()->AddComponent<Slider>();
    RectTransform* fill = ui.Box("Fill", rt->transform(), 0, 0, 0, 0);
    s->fillRect = fill;
    std::vector<float> heard;
    s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    s->maxValue = 10;
    // The slider covers x from 100 to 300, so 250 is (250 - 100) / 200 = 0.75 of the range of 10,
    // or 7.5. In the same way 260 gives 8.
    ui.input.SetMousePosition({250, 20}); // 75% along
    ui.input.SetMouseButton(0, true);
    ui.Frame();
    EXPECT_FLOAT_EQ(s->value(), 7.5f);
    ui.input.SetMousePosition({260, 20}); // drags without waiting for the threshold
    ui.Frame();
    EXPECT_FLOAT_EQ(s->value(), 8.0f);
    ui.input.SetMousePosition({900, 20}); // past the end clamps
    ui.Frame();
    ui.input.SetMouseButton(0, false);
    ui.Frame();
    EXPECT_FLOAT_EQ(s->value(), 10.0f);
    // Three entries: letting go of the button must not notify again.
    EXPECT_EQ(heard, (std::vector<float>{7.5f, 8.0f, 10.0f}));
    // The fill's rectangle is read only after a layout pass. At the full value it reaches the
    // slider's right edge, 100 + 200 = 300.
    ui.canvas->Layout();
    EXPECT_FLOAT_EQ(fill->screenRect().xMax, 300.0f);

    s->SetValue(10.0f); // unchanged: nobody hears it
    s->wholeNumbers = true;
    // Rounded to 3 because of wholeNumbers, and heard as the fourth entry. The 6 set next is
    // stored without a call, so the last value heard stays 3 while the normalized value is 6 / 10.
    s->SetValue(3.4f);
    s->SetValueWithoutNotify(6.0f);
    EXPECT_EQ(heard.size(), 4u);
    EXPECT_FLOAT_EQ(heard.back(), 3.0f);
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0.6f);
}

namespace {
// A field whose submit and end-of-edit events go into one log, which shows the order between them.
// The box called Elsewhere gives a test something outside the field to click.
struct FieldScene : UiScene {
    InputField* field = nullptr;
    std::vector<std::string> log;
    FieldScene() {
        RectTransform* rt = Box("Field", nullptr, 0, 0, 300, 50);
        field = rt->gameObject()->AddComponent<InputField>();
        SceneObject* t = scene.CreateObject("Text", rt->transform());
        field->textComponent = t->AddComponent<Text>();
        field->onSubmit.AddListener([this](const std::string& s) { log.push_back("submit:" + s); });
        field->onEndEdit.AddListener([this](const std::string& s) { log.push_back("end:" + s); });
        Box("Elsewhere", nullptr, 500, 0, 100, 100);
    }
    void Type(const std::string& s) {
        input.TypeText(s);
        Frame();
    }
    void Key(KeyCode k) {
        input.SetKey(k, true);
        Frame();
        input.SetKey(k, false);
        Frame();
    }
};
} // namespace

TEST(UiInputField, TypingCaretAndSubmit) {
    FieldScene ui;
    ui.Type("x");
    EXPECT_EQ(ui.field->text(), ""); // not focused yet
    ui.Click(10, 10);
    ASSERT_TRUE(ui.field->isFocused());
    // The é takes two bytes in UTF-8 but must count as one character. Backspace leaves "héll",
    // Home and the right arrow put the caret after the h, the underscore makes "h_éll", and Delete
    // removes the whole é. The caret stays at 2.
    ui.Type("héllo");
    ui.Key(KeyCode::Backspace);
    ui.Key(KeyCode::Home);
    ui.Key(KeyCode::RightArrow);
    ui.Type("_");
    ui.Key(KeyCode::Delete);
    EXPECT_EQ(ui.field->text(), "h_ll");
    EXPECT_EQ(ui.field->caretPosition(), 2);
    ui.Key(KeyCode::Return);
    EXPECT_FALSE(ui.field->isFocused());
    // Return submits first and ends the edit second, both with the final text.
    EXPECT_EQ(ui.log, (std::vector<std::string>{"submit:h_ll", "end:h_ll"}));
}

TEST(UiInputField, LimitEscapeAndPressingElsewhereEndTheEdit) {
    FieldScene ui;
    ui.field->characterLimit = 4;
    ui.field->SetText("ab");
    ui.Click(10, 10);
    // Typing goes on after the existing "ab", and the limit of 4 drops only what doesn't fit: "cd"
    // is taken, "ef" is not.
    ui.Type("cdef");
    EXPECT_EQ(ui.field->text(), "abcd");
    ui.Key(KeyCode::Escape); // restores the text from before the edit
    EXPECT_EQ(ui.field->text(), "ab");
    ui.Click(10, 10);
    ui.Type("z");
    // Ends the edit and keeps the typed text, unlike Escape. Neither way of leaving is a submit,
    // so the log holds only "end" entries.
    ui.Click(550, 50);
    EXPECT_FALSE(ui.field->isFocused());
    EXPECT_EQ(ui.log, (std::vector<std::string>{"end:ab", "end:abz"}));
}

TEST(UiScroll, DragMovesContentWithinTheViewport) {
    UiScene ui;
    RectTransform* view = ui.Box("View", nullptr, 0, 0, 200, 200);
    ScrollRect* sr = view->gameObject()->AddComponent<ScrollRect>();
    // Anchored and pivoted at the top left, the content starts level with the top of the view. It
    // is 600 high in a view of 200, which leaves 400 to scroll.
    RectTransform* content = ui.Panel("Content", view->transform(), {0, 1}, {0, 1}, {0, 1}, {0, 0}, {200, 600});
    sr->content = content;
    sr->horizontal = false;
    // Without inertia the content stays where the drag leaves it, so the positions checked below
    // are exact.
    sr->inertia = false;
    ui.canvas->Layout();
    EXPECT_FLOAT_EQ(sr->normalizedPosition().y, 1.0f);
    ui.input.SetMousePosition({100, 100});
    ui.input.SetMouseButton(0, true);
    ui.Frame();
    // The pointer goes from 100 to 300 in steps. The content must follow by the full 200, with
    // nothing lost at the start of the drag, so its top goes from 200 to 400.
    for (float y : {120.0f, 200.0f, 300.0f}) {
        ui.input.SetMousePosition({100, y});
        ui.Frame();
    }
    ui.canvas->Layout();
    EXPECT_FLOAT_EQ(content->screenRect().yMax, 200.0f + 200.0f);
    // Dragging far past the end stops with the content's bottom at the viewport's.
    ui.input.SetMousePosition({100, 2000});
    ui.Frame();
    ui.input.SetMouseButton(0, false);
    ui.Frame();
    ui.canvas->Layout();
    // The content's bottom began at 200 - 600 = -400, and the whole 400 of scrolling brings it to
    // 0, where the normalized position is 0 as well.
    EXPECT_FLOAT_EQ(content->screenRect().yMin, 0.0f);
    EXPECT_FLOAT_EQ(sr->normalizedPosition().y, 0.0f);
}
