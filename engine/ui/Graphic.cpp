/*
 * Ensures a graphic has a RectTransform to fill, and combines its colour with the tint, the
 * cross-fade and the group opacity.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Color Graphic::FinalColor(float groupAlpha) const {
    Color c = color * tint_;
    c.a *= crossFadeAlpha_ * groupAlpha;
    return c;
}

} // namespace engine
