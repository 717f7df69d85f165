/*
 * Turns mouse and touch state into events on UI objects. Process lays out the canvases, takes one
 * sample per finger or one for the mouse, and runs each through hover, press, drag, release and,
 * for the mouse, scroll. Records in pointers_ last between calls and hold the objects entered,
 * pressed and dragged; Sync copies these into the data that handlers receive. Handlers are looked
 * for from the hit object upward, so a control also gets events that land on its children.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/InputState.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Calls every active component of the object that implements I, not just the first.
template <class I, class F>
bool CallOn(SceneObject* o, F&& f) {
    if (!o) return false;
    bool any = false;
    for (const auto& c : o->components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<I*>(c.get())) {
            f(*h);
            any = true;
        }
    }
    return any;
}

// Uses the same active test as CallOn, so an object found by HandlerUp has a component that CallOn
// will reach.
template <class I>
bool Handles(SceneObject* o) {
    if (!o) return false;
    for (const auto& c : o->components())
        if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return true;
    return false;
}

// The object itself or its nearest ancestor that handles I.
template <class I>
SceneObject* HandlerUp(SceneObject* o) {
    for (; o; o = o->parentObject())
        if (Handles<I>(o)) return o;
    return nullptr;
}

bool IsAncestorOrSelf(SceneObject* a, SceneObject* o) {
    for (; o; o = o->parentObject())
        if (o == a) return true;
    return false;
}
} // namespace

EventSystem* EventSystem::Current(Scene& scene) {
    return scene.FindObjectOfType<EventSystem>();
}

std::vector<UIRaycastResult> EventSystem::HitTestAll(Vector2 p) const {
    return Canvas::RaycastAll(*scene(), p);
}

bool EventSystem::IsPointerOverUIAt(Vector2 p) const {
    return !HitTestAll(p).empty();
}

// A negative id means the mouse; a finger that is not currently touching gives false.
bool EventSystem::IsPointerOverUI(int pointerId) const {
    InputState& in = scene()->input();
    if (pointerId < 0) {
        Vector3 m = in.mousePosition();
        return IsPointerOverUIAt({m.x, m.y});
    }
    for (int i = 0; i < in.touchCount(); ++i)
        if (in.GetTouch(i).fingerId == pointerId) return IsPointerOverUIAt(in.GetTouch(i).position);
    return false;
}

void EventSystem::SetSelected(SceneObject* obj) {
    SceneObject* old = selected_.Get();
    if (old == obj) return;
    // Stored before the callbacks, so a handler that calls SetSelected again is compared with the
    // new object.
    selected_ = obj;
    CallOn<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    CallOn<ISelectHandler>(obj, [](ISelectHandler& h) { h.OnSelect(); });
}

std::vector<EventSystem::Sample> EventSystem::Samples() {
    InputState& in = scene()->input();
    std::vector<Sample> out;
    Vector3 m3 = in.mousePosition();
    Vector2 m{m3.x, m3.y};
    // Touches also drive the mouse; reading both would press everything twice.
    if (in.touchCount() > 0) {
        for (int i = 0; i < in.touchCount(); ++i) {
            Touch t = in.GetTouch(i);
            bool up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            out.push_back({t.fingerId, t.position, t.phase == TouchPhase::Began, up, !up});
        }
        touchMouse_ = m;
        touchDrivesMouse_ = true;
        return out;
    }
    // After the fingers lift, the mouse the touches dragged along is not a pointer of its own
    // until a real mouse moves or presses.
    if (touchDrivesMouse_ && m == touchMouse_ && !in.GetMouseButtonDown(0)) return out;
    touchDrivesMouse_ = false;
    out.push_back({-1, m, in.GetMouseButtonDown(0), in.GetMouseButtonUp(0), in.GetMouseButton(0)});
    return out;
}

void EventSystem::Process() {
    // Must come first, since hit tests read the rectangles and entries of the last layout.
    Canvas::LayoutAll(*scene());
    std::vector<Sample> samples = Samples();
    for (const Sample& s : samples) ProcessPointer(s);
    // Fingers that are gone leave everything they were over.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        bool seen = std::any_of(samples.begin(), samples.end(), [&](const Sample& s) { return s.id == it->first; });
        if (seen) {
            ++it;
            continue;
        }
        // Sends the exits while the record still exists. The mouse's record is dropped here too
        // while touches replace it.
        UpdateHover(it->second, nullptr);
        it = pointers_.erase(it);
    }
}

void EventSystem::Sync(Pointer& p) {
    p.data.pointerEnter = p.enter.Get();
    p.data.pointerPress = p.press.Get();
    p.data.pointerDrag = p.drag.Get();
    p.data.rawPointerPress = p.raw.Get();
}

void EventSystem::ProcessPointer(const Sample& s) {
    Pointer& p = pointers_[s.id];
    p.data.pointerId = s.id;
    p.data.delta = s.pos - p.data.position;
    // A finger that has just landed has no earlier position, so the difference would be a false
    // jump.
    if (s.down) p.data.delta = {0, 0};
    p.data.position = s.pos;
    std::vector<UIRaycastResult> hits = HitTestAll(s.pos);
    SceneObject* hit = hits.empty() ? nullptr : hits.front().gameObject;
    UpdateHover(p, hit);
    if (s.down) Press(p, hit);
    // Dragging starts after the frame of the press, and runs before Release so that the last
    // movement arrives ahead of OnEndDrag. A press and release in one sample still go through both
    // steps.
    if (p.data.pressed && !s.down) Drag(p);
    if (s.up && p.data.pressed) Release(p, hit);
    if (s.id < 0) {
        float wheel = scene()->input().GetAxis("Mouse ScrollWheel");
        if (wheel != 0.0f) {
            p.data.scrollDelta = {0, wheel};
            Sync(p);
            CallOn<IScrollHandler>(HandlerUp<IScrollHandler>(hit), [&](IScrollHandler& h) { h.OnScroll(p.data); });
        }
    }
    // A finger lifted leaves what it was over.
    if (s.up && s.id >= 0) UpdateHover(p, nullptr);
}

// Moving between two siblings exits one and enters the other, while their shared parent hears
// nothing. With no new hit there is no common ancestor, so the exits run up to the root.
void EventSystem::UpdateHover(Pointer& p, SceneObject* hit) {
    SceneObject* old = p.enter.Get();
    if (old == hit) return;
    // Exit from the old object up to (not including) the first ancestor the new one shares.
    SceneObject* common = nullptr;
    for (SceneObject* o = old; o; o = o->parentObject())
        if (hit && IsAncestorOrSelf(o, hit)) {
            common = o;
            break;
        }
    p.enter = hit;
    Sync(p);
    for (SceneObject* o = old; o && o != common; o = o->parentObject())
        CallOn<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(p.data); });
    for (SceneObject* o = hit; o && o != common; o = o->parentObject())
        CallOn<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p.data); });
}

void EventSystem::Press(Pointer& p, SceneObject* hit) {
    p.data.pressed = true;
    p.data.dragging = false;
    p.data.eligibleForClick = true;
    p.data.pressPosition = p.data.position;
    p.raw = hit;
    // Prefers a down handler and falls back to a click handler, so a control that only handles
    // clicks can still be pressed.
    SceneObject* press = HandlerUp<IPointerDownHandler>(hit);
    if (!press) press = HandlerUp<IPointerClickHandler>(hit);
    p.press = press;
    // Found separately from the press target, so a button and the scroll view around it can both
    // follow one press.
    p.drag = HandlerUp<IDragHandler>(hit);
    // Reset before the callback, which receives this data and can turn the threshold off for this
    // press.
    p.data.useDragThreshold = true;
    CallOn<IInitializePotentialDragHandler>(p.drag.Get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p.data); });
    // A press where nothing is selectable passes null and so clears the selection.
    SetSelected(HandlerUp<ISelectHandler>(hit));
    Sync(p);
    CallOn<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(p.data); });
}

void EventSystem::Drag(Pointer& p) {
    SceneObject* drag = p.drag.Get();
    if (!drag) return;
    float moved = Vector2::Distance(p.data.position, p.data.pressPosition);
    // Measured from where the press began, so slow movement adds up over frames. With a threshold
    // of 10, a distance of 6 does not start a drag but 10 does.
    if (!p.data.dragging && (p.data.useDragThreshold ? moved >= dragThreshold : moved > 0)) {
        p.data.dragging = true;
        Sync(p);
        CallOn<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p.data); });
        // A drag taken by something other than the pressed control (a scroll view behind a
        // button) cancels the press, so the button does not click at the end of the drag.
        if (p.press.Get() && p.press.Get() != drag) {
            CallOn<IPointerUpHandler>(p.press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
            // Cleared so that Release does not send a second OnPointerUp.
            p.press = nullptr;
            p.data.eligibleForClick = false;
        }
    }
    // Also runs in the frame the drag begins, so OnBeginDrag is followed at once by OnDrag; a
    // still pointer sends nothing.
    if (p.data.dragging && p.data.delta.SqrMagnitude() > 0) {
        Sync(p);
        CallOn<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(p.data); });
    }
}

void EventSystem::Release(Pointer& p, SceneObject* hit) {
    Sync(p);
    SceneObject* press = p.press.Get();
    CallOn<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
    // Clicks only if the nearest click handler under the pointer is the pressed object itself.
    // Letting go over a button's label still clicks it; letting go elsewhere does not.
    if (press && p.data.eligibleForClick && HandlerUp<IPointerClickHandler>(hit) == press) {
        ++p.data.clickCount;
        CallOn<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(p.data); });
    }
    if (p.data.dragging)
        CallOn<IEndDragHandler>(p.drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(p.data); });
    p.data.pressed = false;
    p.data.dragging = false;
    p.data.eligibleForClick = false;
    // Cleared after the callbacks, which need these targets; the final Sync then empties the event
    // data to match.
    p.press = nullptr;
    p.drag = nullptr;
    p.raw = nullptr;
    Sync(p);
}

} // namespace engine
