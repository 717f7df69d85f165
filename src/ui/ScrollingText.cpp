/*
 * Rolls a text upwards and wraps it by its own height, with a copy beneath to fill the gap. Set-up
 * runs from Start and again from each Step until the text is there; it measures the height that
 * the wrapping depends on. While the scroller is active, Step first places the text at the stored
 * position and then works out the next one, either from the drag or from the speed.
 */
#include "ui/ScrollingText.h"

#include "core/shared/SceneObjectDirectory.h"
#include "engine/input/InputState.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIResources.h"

namespace Verdane {

// Unscaled time is used in Update, so the roll ignores the scene's time scale.
void ScrollingText::Start() { SetUp(); }

void ScrollingText::SetUp() {
    // The flag is raised only once a text is found, so a text assigned late still works and a
    // second copy is never made.
    if (bSetUp) return;
    engine::Text* text = o_TextComponent.Get();
    if (!text) return;
    bSetUp = true;
    o_TextRect = text->rectTransform();
    f_Height = text->PreferredSize(scene()->Service<engine::UIResources>()).y;
    v_StartPosition = text->transform()->localPosition();
    // The copy sits one text height below, so the roll looks endless.
    engine::SceneObject* copy = scene()->CreateObject(text->gameObject()->name() + "Clone", text->transform());
    auto* rt = copy->AddComponent<engine::RectTransform>();
    rt->Stretch();
    rt->SetAnchoredPosition({0, -f_Height});
    auto* c = copy->AddComponent<engine::Text>();
    c->text = text->text;
    c->font = text->font;
    c->fontSize = text->fontSize;
    c->color = text->color;
    c->alignment = text->alignment;
    c->wrap = text->wrap;
    c->lineSpacing = text->lineSpacing;
    o_TextClone = c;
}

void ScrollingText::SwitchCredits(engine::Scene& a_scene, bool a_bOn) {
    engine::SceneObject* mask = TarnwickCore::SceneObjectDirectory::GetSceneObject(a_scene, "CreditsMask");
    if (ScrollingText* s = mask ? mask->GetComponent<ScrollingText>() : nullptr) s->SwitchActive(a_bOn);
}

void ScrollingText::SwitchActive(bool b_Input) {
    b_Active = b_Input;
    // With a height of 1000, the start value 1400 is past the end, so the first undragged Step
    // snaps to the start position and sets 0.
    f_ScrollPosition = fStartY;
}

float ScrollingText::PointerHeight() const {
    const engine::RectTransform* rt = o_TextRect.Get();
    // Mouse pixels become canvas units: 540 pixels at scale 2 give 270. Without a rect or a
    // positive scale the pixels are used as they are.
    const float scale = rt && rt->pixelScale().y > 0 ? rt->pixelScale().y : 1.0f;
    return scene()->input().mousePosition().y / scale;
}

void ScrollingText::Place() {
    if (engine::RectTransform* rt = o_TextRect.Get()) rt->SetAnchoredPosition({v_StartPosition.x, f_ScrollPosition});
}

void ScrollingText::Update() { Step(scene()->time().unscaledDeltaTime); }

void ScrollingText::Step(float a_fDeltaTime) {
    SetUp();
    // Until set-up succeeds the height is 0, and wrapping needs a positive one.
    if (!b_Active || f_Height <= 0.0f) return;
    const engine::InputState& in = scene()->input();
    if (in.GetMouseButtonDown(0)) {
        fOriginalTouchPos = PointerHeight();
        fOriginalScrollPos = f_ScrollPosition;
    }
    Place();
    if (in.GetMouseButton(0)) {
        // The drag is measured from the press, not from the last frame. At height 1000, a press at
        // 300 with scroll 50 and the pointer now at 200 gives -50, which wraps to 950.
        f_ScrollPosition = fOriginalScrollPos + (PointerHeight() - fOriginalTouchPos);
        if (f_ScrollPosition < 0.0f) f_ScrollPosition += f_Height;
        if (f_ScrollPosition >= f_Height) f_ScrollPosition -= f_Height;
        return;
    }
    f_ScrollPosition += f_ScrollSpeed * a_fDeltaTime;
    if (f_ScrollPosition >= f_Height) {
        if (engine::RectTransform* rt = o_TextRect.Get()) rt->SetAnchoredPosition({v_StartPosition.x, v_StartPosition.y});
        f_ScrollPosition = 0.0f;
    }
}

} // namespace Verdane
