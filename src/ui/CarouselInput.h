// What moves a catalogue carousel besides its cards: dragging anywhere over its row (the cards'
// own buttons still take plain presses), the mouse wheel, and the left and right arrow keys while
// its page is the one on screen.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerEvents.h"

namespace Verdane {

class CarouselSelection;

class CarouselInput : public engine::Component,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler,
                      public engine::IScrollHandler {
public:
    engine::Weak<CarouselSelection> oCarousel;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnScroll(engine::PointerEventData& e) override;

protected:
    void Update() override;

private:
    float Units(float a_fPixels) const;
};

} // namespace Verdane
