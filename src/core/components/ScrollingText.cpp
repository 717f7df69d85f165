/*
 * Runs a LoopingScroll on a text, with the scroll state kept in the component's own fields. SetUp
 * finds the text and makes its copy once; Update then advances the scroll while active.
 */
#include "core/components/ScrollingText.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace TarnwickCore {

void ScrollingText::SetUp() {
    if (setUp_) return;
    if (!textObject)
        if (engine::Text* t = GetComponentInChildren<engine::Text>(true)) textObject = t->rectTransform();
    engine::RectTransform* rect = textObject.Get();
    engine::Text* text = rect ? rect->GetComponent<engine::Text>() : nullptr;
    if (!text) return;
    // Set only once a text is found, so Update tries again after a failed attempt.
    setUp_ = true;
    startY = rect->transform()->localPosition().y;
    textClone = MakeScrollCopy(*scene(), *text, height);
}

void ScrollingText::ToggleActive(bool a_active) {
    active = a_active;
    scrollPosition = startY;
}

void ScrollingText::Update() {
    SetUp();
    engine::RectTransform* rect = textObject.Get();
    if (!active || !rect || !setUp_) return;
    // The values must follow LoopingScroll's field order. The struct lasts one frame, so the
    // changed ones are copied back below.
    LoopingScroll scroll{height, scrollPosition, startPosition, originalTouchPos, originalScrollPos};
    scroll.Step(*scene(), *rect->transform(), textClone ? textClone->localPosition().y : -height, scrollSpeed,
                time().deltaTime);
    scrollPosition = scroll.position;
    originalTouchPos = scroll.originalTouchPos;
    originalScrollPos = scroll.originalScrollPos;
}

} // namespace TarnwickCore
