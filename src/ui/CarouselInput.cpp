/*
 * Turns drags, wheel turns and arrow keys into calls on one carousel. A drag runs from
 * UI_MouseDownForDrag through DragBy to UI_MouseUpForDrag, and DragBy moves nothing outside that
 * pair.
 */
#include "ui/CarouselInput.h"

#include "engine/input/InputState.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/RectTransform.h"
#include "ui/CarouselSelection.h"

namespace Verdane {

float CarouselInput::Units(float a_fPixels) const {
    const auto* rt = GetComponent<engine::RectTransform>();
    // At a pixel scale of 2, a drag of 30 pixels is 15 canvas units. A missing or zero scale
    // counts as 1.
    const float scale = rt && rt->pixelScale().x > 0 ? rt->pixelScale().x : 1.0f;
    return a_fPixels / scale;
}

void CarouselInput::OnBeginDrag(engine::PointerEventData& e) {
    CarouselSelection* c = oCarousel.Get();
    if (!c) return;
    c->UI_MouseDownForDrag();
    // Covers the distance moved since the press, or the row would trail the pointer by that much.
    c->DragBy(Units(e.position.x - e.pressPosition.x));
}

void CarouselInput::OnDrag(engine::PointerEventData& e) {
    if (CarouselSelection* c = oCarousel.Get()) c->DragBy(Units(e.delta.x));
}

void CarouselInput::OnEndDrag(engine::PointerEventData&) {
    // The carousel's Update may have ended the drag already, and a second call would restart its
    // snap.
    if (CarouselSelection* c = oCarousel.Get(); c && c->bIsBeingDragged) c->UI_MouseUpForDrag();
}

void CarouselInput::OnScroll(engine::PointerEventData& e) {
    CarouselSelection* c = oCarousel.Get();
    if (!c || e.scrollDelta.y == 0.0f) return;
    c->UI_IncrementCurrentlySelected(e.scrollDelta.y < 0.0f ? 1 : -1);
}

void CarouselInput::Update() {
    CarouselSelection* c = oCarousel.Get();
    if (!c || engine::KeyboardFocus::Claimed(*scene())) return;
    if (!engine::CanvasGroup::InteractableAt(gameObject()) || engine::CanvasGroup::AlphaAt(gameObject()) <= 0.0f) return;
    const engine::InputState& in = scene()->input();
    if (in.GetKeyDown(engine::KeyCode::RightArrow)) c->UI_IncrementCurrentlySelected(1);
    if (in.GetKeyDown(engine::KeyCode::LeftArrow)) c->UI_IncrementCurrentlySelected(-1);
}

} // namespace Verdane
