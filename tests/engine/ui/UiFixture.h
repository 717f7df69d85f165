// A scene with a scaled canvas and an event system, and helpers to drive frames of input.
#pragma once

#include <string>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIResources.h"

namespace uitest {

using namespace engine;

// Holds a whole small interface for one test. A test builds elements with Panel or Box, sets input
// and calls Frame, which lets the scene react and then moves the input on to the next frame.
// Elements added or changed after the constructor need another Frame or an explicit canvas layout
// before their rectangles are read.
struct UiScene {
    // Declared before the scene, which takes its address: members are built in this order and
    // destroyed in reverse, so the input outlives its user.
    InputState input;
    Scene scene{nullptr, &input};
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;

    explicit UiScene(int w = 1280, int h = 720) {
        scene.screen().width = w;
        scene.screen().height = h;
        SceneObject* c = scene.CreateObject("Canvas");
        canvas = c->AddComponent<Canvas>();
        CanvasScaler* s = c->AddComponent<CanvasScaler>();
        s->referenceResolution = {1280, 720};
        s->matchWidthOrHeight = 0.5f;
        events = scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
        Frame();
    }

    // An image element: anchors, pivot, anchored position and size in canvas units.
    RectTransform* Panel(const std::string& name, Transform* parent, Vector2 amin, Vector2 amax, Vector2 pivot,
                         Vector2 pos, Vector2 size) {
        // A null parent puts the element directly under the canvas.
        SceneObject* o = scene.CreateObject(name, parent ? parent : canvas->transform());
        o->AddComponent<Image>();
        RectTransform* rt = o->GetComponent<RectTransform>();
        rt->SetAnchors(amin, amax);
        rt->pivot = pivot;
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(pos);
        return rt;
    }
    RectTransform* Box(const std::string& name, Transform* parent, float x, float y, float w, float h) {
        // With anchors and pivot all at zero, x and y give the lower left corner measured from the
        // parent's lower left, with y going up.
        return Panel(name, parent, {0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h});
    }

    void Frame(float dt = 1.0f / 60.0f) {
        // The step comes first so that it sees the input a test has just set. Starting the new
        // input frame before it would age that input too early.
        scene.Step(dt);
        input.NewFrame();
    }
    void MouseTo(float x, float y) {
        input.SetMousePosition({x, y});
        Frame();
    }
    void Click(float x, float y) {
        input.SetMousePosition({x, y});
        input.SetMouseButton(0, true);
        // Press and release need a frame each, or the step would never see the button held down.
        Frame();
        input.SetMouseButton(0, false);
        Frame();
    }
};

} // namespace uitest
