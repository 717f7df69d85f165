/*
 * Measures the slider across its direction of travel at Start, sizes the handle from that and
 * insets the parent rectangles of the handle and the fill. It runs once, so later layout changes
 * aren't followed.
 */
#include "ambience/ResizeSliderHandle.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace Verdane {

namespace {

// Gives null for a missing part or parent, which Pad ignores, so a slider without a fill still
// gets its handle area padded.
engine::RectTransform* Area(engine::RectTransform* a_oPart) {
    engine::Transform* parent = a_oPart ? a_oPart->transform()->parent() : nullptr;
    return parent ? parent->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

void Pad(engine::RectTransform* a_oArea, float a_fHalf, bool a_bVertical) {
    if (!a_oArea) return;
    const engine::Vector2 pad = a_bVertical ? engine::Vector2{0.0f, a_fHalf} : engine::Vector2{a_fHalf, 0.0f};
    // A horizontal slider 20 thick passes {10, 0} and {-10, 0}: inwards at both ends, nothing
    // across.
    a_oArea->SetOffsets(pad, {-pad.x, -pad.y});
}

} // namespace

void ResizeSliderHandle::Start() {
    const engine::Slider* slider = GetComponent<engine::Slider>();
    const auto* rect = GetComponent<engine::RectTransform>();
    engine::RectTransform* handle = slider ? slider->handleRect.Get() : nullptr;
    if (!rect || !handle) return;
    const bool vertical = slider->direction == engine::Slider::Direction::BottomToTop ||
                          slider->direction == engine::Slider::Direction::TopToBottom;
    // Thickness in canvas units: the laid-out size when there is one.
    const engine::UIRect& r = rect->screenRect();
    const engine::Vector2 scale = rect->pixelScale();
    float thickness = vertical ? rect->sizeDelta.x : rect->sizeDelta.y;
    // Pixels over pixel scale give canvas units, 60 at a scale of 3 making 20. The checks also
    // keep the division valid.
    if (r.width() > 0.0f && r.height() > 0.0f && scale.x > 0.0f && scale.y > 0.0f)
        thickness = vertical ? r.width() / scale.x : r.height() / scale.y;
    handle->sizeDelta = {thickness, thickness};
    Pad(Area(handle), thickness * 0.5f, vertical);
    Pad(Area(slider->fillRect.Get()), thickness * 0.5f, vertical);
}

} // namespace Verdane
