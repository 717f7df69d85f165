// Turns the frame's pointer input (the mouse, or every finger) into UI events: enter and exit
// as the pointer moves across elements, down, up, click (released on the element that took the
// press), begin-drag/drag/end-drag once a press moves past the drag threshold, and scrolling.
// Events go to the nearest element under the pointer, or the first ancestor that handles them.
// One per scene; it runs in its Update, and anything can ask whether a pointer is over the UI.
#pragma once

#include <map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class EventSystem : public Component {
public:
    float dragThreshold = 10.0f; // pixels

    // The scene's event system, or none.
    static EventSystem* Current(Scene& scene);

    // Whether the pointer is over an element that blocks pointers: -1 the mouse, else a finger id.
    bool IsPointerOverUI(int pointerId = -1) const;
    bool IsPointerOverUIAt(Vector2 screenPoint) const;
    // Every pointer target under a window point, nearest first (layout of the last frame).
    std::vector<UIRaycastResult> HitTestAll(Vector2 screenPoint) const;

    SceneObject* selected() const { return selected_.Get(); }
    void SetSelected(SceneObject* obj);

    // Runs one pass over the current input; Update calls it.
    void Process();

protected:
    void Update() override { Process(); }

private:
    struct Pointer {
        PointerEventData data;
        Weak<SceneObject> enter, press, drag, raw;
    };
    struct Sample {
        int id;
        Vector2 pos;
        bool down, up, held;
    };
    std::vector<Sample> Samples();
    void ProcessPointer(const Sample& s);
    void UpdateHover(Pointer& p, SceneObject* hit);
    void Press(Pointer& p, SceneObject* hit);
    void Drag(Pointer& p);
    void Release(Pointer& p, SceneObject* hit);
    void Sync(Pointer& p);

    std::map<int, Pointer> pointers_;
    Weak<SceneObject> selected_;
    Vector2 touchMouse_;
    bool touchDrivesMouse_ = false;
};

} // namespace engine
