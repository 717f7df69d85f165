/*
 * Rolls a text upwards and starts it again after one text height, while a copy below it fills the
 * gap. MakeScrollCopy measures the height and makes the copy; Step then keeps the position between
 * frames and lets a held pointer override the steady motion.
 */
#include "core/components/LoopingScroll.h"

#include "engine/input/InputState.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIResources.h"

namespace TarnwickCore {
namespace {

// The pointer's height in the units the text moves in.
float PointerHeight(engine::Scene& a_scene, const engine::Transform& a_text) {
    const engine::Canvas* canvas = a_text.gameObject()->GetComponentInParent<engine::Canvas>();
    // Divides by the canvas scale, so 600 at scale 2 becomes 300; without a positive scale the
    // pointer's height is used unchanged.
    const float scale = canvas && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
    return a_scene.input().mousePosition().y / scale;
}

} // namespace

void LoopingScroll::Step(engine::Scene& a_scene, engine::Transform& a_text, float a_fCopyLocalY, float a_fSpeed,
                         float a_fDeltaTime) {
    const engine::InputState& input = a_scene.input();
    // A press stores both starting points, so the drag below is measured from them and the text
    // doesn't jump.
    if (input.GetMouseButtonDown(0)) {
        originalTouchPos = PointerHeight(a_scene, a_text);
        originalScrollPos = position;
    }
    // Shows the position worked out in the previous step; this step's result appears in the next
    // one.
    a_text.SetLocalPosition({start.x, position, start.z});
    if (input.GetMouseButton(0)) {
        position = originalScrollPos + (PointerHeight(a_scene, a_text) - originalTouchPos);
        // The copy's y is negative, so this adds a height: with a height of 300, -20 becomes 280.
        if (position < 0.0f) position -= a_fCopyLocalY;
        if (position >= height) position -= height;
        return;
    }
    position += a_fSpeed * a_fDeltaTime;
    if (position < height) return;
    a_text.SetLocalPosition(start);
    position = 0.0f;
}

engine::Transform* MakeScrollCopy(engine::Scene& a_scene, engine::Text& a_text, float& a_fHeight) {
    a_fHeight = a_text.PreferredSize(a_scene.Service<engine::UIResources>()).y;
    engine::SceneObject* copy = a_scene.CreateObject(a_text.gameObject()->name() + "Copy", a_text.transform());
    copy->AddComponent<engine::RectTransform>()->Stretch(); // the text's own size
    auto* text = copy->AddComponent<engine::Text>();
    // The copy needs the same font, size and wrapping as the measured text, or the seam would
    // show.
    text->text = a_text.text;
    text->font = a_text.font;
    text->fontSize = a_text.fontSize;
    text->alignment = a_text.alignment;
    text->wrap = a_text.wrap;
    text->richText = a_text.richText;
    text->lineSpacing = a_text.lineSpacing;
    text->color = a_text.color;
    // Directly below the text, so the end of the text runs on into its beginning.
    copy->transform()->SetLocalPosition({0.0f, -a_fHeight, 0.0f});
    return copy->transform();
}

} // namespace TarnwickCore
