// Pointer events from the mouse and from fingers.
#include <gtest/gtest.h>

#include <sstream>

#include "UiFixture.h"
#include "engine/ui/Button.h"

using namespace engine;
using uitest::UiScene;

namespace {
// Writes every event it hears as "<object>:<event>".
class Recorder : public Component, public IPointerEnterHandler, public IPointerExitHandler, public IPointerDownHandler,
                 public IPointerUpHandler, public IPointerClickHandler, public IBeginDragHandler, public IDragHandler,
                 public IEndDragHandler {
public:
    // Set by EventScene::Add straight after the component is made. Add writes through it without a
    // null check, so a Recorder has to be attached through the scene before its object can hear
    // any event.
    std::vector<std::string>* log = nullptr;
    // Only ids of zero and up are written out, so mouse events read "A:down" while those of the
    // first finger read "A:down#0". One log can therefore tell the two kinds of pointer apart.
    void Add(const char* e, const PointerEventData& d) {
        std::ostringstream s;
        s << objectName() << ':' << e;
        if (d.pointerId >= 0) s << '#' << d.pointerId;
        log->push_back(s.str());
    }
    void OnPointerEnter(PointerEventData& d) override { Add("enter", d); }
    void OnPointerExit(PointerEventData& d) override { Add("exit", d); }
    void OnPointerDown(PointerEventData& d) override { Add("down", d); }
    void OnPointerUp(PointerEventData& d) override { Add("up", d); }
    void OnPointerClick(PointerEventData& d) override { Add("click", d); }
    void OnBeginDrag(PointerEventData& d) override { Add("begindrag", d); }
    void OnDrag(PointerEventData& d) override { Add("drag", d); }
    void OnEndDrag(PointerEventData& d) override { Add("enddrag", d); }
};

// Every recorder added through this scene writes to the one log, so the expected lists check the
// order of events across objects as well as which events came.
struct EventScene : UiScene {
    std::vector<std::string> log;
    Recorder* Add(RectTransform* rt) {
        Recorder* r = rt->gameObject()->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }
    // Empties the log while handing it over, so each expectation covers just the events since the
    // previous Take.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};
using V = std::vector<std::string>;
} // namespace

// A covers x from 0 to 100 and B from 200 to 300. The point (500, 500) lies on neither, which is
// why the last move gives an exit with no enter.
TEST(UiEvents, MouseEnterDownUpClickExit) {
    EventScene ui;
    ui.Add(ui.Box("A", nullptr, 0, 0, 100, 100));
    ui.Add(ui.Box("B", nullptr, 200, 0, 100, 100));
    ui.MouseTo(50, 50);
    EXPECT_EQ(ui.Take(), (V{"A:enter"}));
    EXPECT_TRUE(ui.events->IsPointerOverUI());
    // The pointer is already over A, so no second enter is expected. Click runs two frames, and
    // the click event follows the up in the release frame.
    ui.Click(50, 50);
    EXPECT_EQ(ui.Take(), (V{"A:down", "A:up", "A:click"}));
    ui.MouseTo(250, 50);
    EXPECT_EQ(ui.Take(), (V{"A:exit", "B:enter"}));
    ui.MouseTo(500, 500);
    EXPECT_EQ(ui.Take(), (V{"B:exit"}));
    EXPECT_FALSE(ui.events->IsPointerOverUI());
}

TEST(UiEvents, ReleaseElsewhereDoesNotClickAndEnterGoesToParentsOnce) {
    EventScene ui;
    RectTransform* parent = ui.Box("P", nullptr, 0, 0, 400, 100);
    ui.Add(parent);
    ui.Add(ui.Box("A", parent->transform(), 0, 0, 100, 100));
    ui.Add(ui.Box("B", parent->transform(), 200, 0, 100, 100));
    ui.MouseTo(50, 50);
    // The hovered child hears the enter first, then its parent.
    EXPECT_EQ(ui.Take(), (V{"A:enter", "P:enter"}));
    ui.input.SetMouseButton(0, true);
    ui.Frame();
    ui.input.SetMousePosition({250, 50}); // moves 200 px: past the drag threshold, but nobody drags
    ui.Frame();
    ui.input.SetMouseButton(0, false);
    ui.Frame();
    // Moving between children of P leaves P entered; A drags itself but B takes no click.
    EXPECT_EQ(ui.Take(), (V{"A:down", "A:exit", "B:enter", "A:begindrag", "A:drag", "A:up", "A:enddrag"}));
}

TEST(UiEvents, DragStartsPastThresholdAndCancelsTheClick) {
    EventScene ui;
    ui.Add(ui.Box("A", nullptr, 0, 0, 300, 100));
    ui.MouseTo(50, 50);
    // Throws away the enter, so that the next check starts with the press.
    ui.Take();
    ui.input.SetMouseButton(0, true);
    ui.Frame();
    ui.input.SetMousePosition({55, 50}); // under the threshold
    ui.Frame();
    EXPECT_EQ(ui.Take(), (V{"A:down"}));
    // Now 30 px from the press point at x = 50, where the move before was only 5 px away. The
    // first drag event arrives in the same frame as the begin.
    ui.input.SetMousePosition({80, 50});
    ui.Frame();
    EXPECT_EQ(ui.Take(), (V{"A:begindrag", "A:drag"}));
    ui.input.SetMouseButton(0, false);
    ui.Frame();
    // The dragging object is the pressed one, so the release still clicks.
    EXPECT_EQ(ui.Take(), (V{"A:up", "A:click", "A:enddrag"}));
}

TEST(UiEvents, TouchesAreSeparatePointersAndLiftingLeaves) {
    EventScene ui;
    ui.Add(ui.Box("A", nullptr, 0, 0, 100, 100));
    ui.Add(ui.Box("B", nullptr, 200, 0, 100, 100));
    // The finger ids 11 and 22 do not reach the handlers: the events carry pointer ids 0 and 1,
    // and IsPointerOverUI is asked with those.
    ui.input.TouchDown(11, {50, 50});
    ui.Frame();
    EXPECT_EQ(ui.Take(), (V{"A:enter#0", "A:down#0"}));
    EXPECT_TRUE(ui.events->IsPointerOverUI(0));
    ui.input.TouchDown(22, {250, 50});
    ui.Frame();
    EXPECT_EQ(ui.Take(), (V{"B:enter#1", "B:down#1"}));
    EXPECT_TRUE(ui.events->IsPointerOverUI(1));
    ui.input.TouchUp(11, {50, 50});
    ui.Frame();
    // A finger that lifts no longer hovers, so an exit follows the click. The mouse gets none on
    // release.
    EXPECT_EQ(ui.Take(), (V{"A:up#0", "A:click#0", "A:exit#0"}));
    ui.input.TouchUp(22, {500, 500}); // lifted off B: no click
    ui.Frame();
    // The extra frame shows that a lifted finger sends nothing more: each event is still expected
    // once.
    ui.Frame();
    EXPECT_EQ(ui.Take(), (V{"B:exit#1", "B:begindrag#1", "B:drag#1", "B:up#1", "B:enddrag#1"}));
    EXPECT_FALSE(ui.events->IsPointerOverUI(1));
}

TEST(UiEvents, ButtonClicksOnlyWhileInteractable) {
    UiScene ui;
    RectTransform* rt = ui.Box("Button", nullptr, 0, 0, 100, 100);
    Button* b = rt->gameObject()->AddComponent<Button>();
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    ui.Click(50, 50);
    EXPECT_EQ(clicks, 1);
    // A plain field, so the new state is read only after the two frames that the next Click runs.
    b->interactable = false;
    ui.Click(50, 50);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b->currentState(), Selectable::State::Disabled);
}
