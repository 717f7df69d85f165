/*
 * Lets the keyboard move a focus ring between the usable controls and operate the one it
 * surrounds. Update reads the keys: Tab goes through Step in reading order, arrows go through Move
 * by direction or adjust a slider, and Return or Space goes through Activate. LateUpdate then
 * places the ring around the focused control. The focused control and the ring's visibility are
 * kept apart, so using the pointer hides the ring without losing the place.
 */
#include "engine/ui/KeyboardNavigation.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputState.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIResources.h"

namespace engine {

namespace {
constexpr int kRingTexture = 48;
// The rounded part of the outline ends 15 pixels in from the texture's edge, so a 16-pixel border
// holds each corner whole and only straight stroke is stretched.
constexpr int kRingBorder = 16;

// A white rounded outline, sliced so it keeps its corners and stroke at any size.
Sprite RingSprite(UIResources& res) {
    std::vector<uint8_t> rgba(kRingTexture * kRingTexture * 4, 0);
    const float r = 14.0f, stroke = 3.0f, c = kRingTexture * 0.5f;
    for (int y = 0; y < kRingTexture; ++y)
        for (int x = 0; x < kRingTexture; ++x) {
            // Distance to a rounded square's edge.
            const float qx = std::max(std::fabs(x + 0.5f - c) - (c - r - 1), 0.0f);
            // With c at 24 and r at 14, offsets up to 9 from the centre count as zero. Beyond that
            // the distance is taken from the corner arc's centre, which puts the outer edge 23
            // pixels out, one short of the texture's edge.
            const float qy = std::max(std::fabs(y + 0.5f - c) - (c - r - 1), 0.0f);
            const float d = std::sqrt(qx * qx + qy * qy) - r;
            // Full opacity for d from -3 to 0, the stroke's width, fading to nothing over one more
            // pixel on either side for a smooth edge.
            const float a = std::clamp(1.0f - std::fabs(d + stroke * 0.5f) + stroke * 0.5f, 0.0f, 1.0f);
            uint8_t* p = &rgba[(static_cast<size_t>(y) * kRingTexture + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(a * 255.0f));
        }
    Sprite s = res.AddImage(kRingTexture, kRingTexture, rgba);
    s.borderLeft = s.borderRight = s.borderTop = s.borderBottom = kRingBorder;
    return s;
}

Vector2 Centre(const Selectable& s) {
    const RectTransform* rt = s.rectTransform();
    return rt ? rt->screenRect().center() : Vector2{};
}
} // namespace

void KeyboardNavigation::Start() { MakeRing(); }

void KeyboardNavigation::MakeRing() {
    SceneObject* canvas = scene()->CreateObject("FocusRing");
    canvas->AddComponent<Canvas>()->sortingOrder = 90;
    SceneObject* ring = scene()->CreateObject("Ring", canvas->transform());
    auto* rt = ring->AddComponent<RectTransform>();
    // Anchored and pivoted at the bottom left, so LateUpdate can use a control's lower-left corner
    // directly as the position.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->pivot = {0, 0};
    auto* img = ring->AddComponent<Image>();
    img->sprite = RingSprite(scene()->Service<UIResources>());
    img->type = Image::Type::Sliced;
    img->color = ringColor;
    // The ring lies over the control and must not take its clicks.
    img->raycastTarget = false;
    ring->SetActive(false);
    ring_ = ring;
}

bool KeyboardNavigation::OwnedHorizontally(const Selectable& s) const {
    // Walks up from the control to the root, so naming a container covers everything inside it.
    for (const SceneObject* o = s.gameObject(); o; o = o->parentObject())
        for (const auto& owner : horizontalOwners)
            if (owner.Get() == o) return true;
    return false;
}

bool KeyboardNavigation::Usable(const Selectable& s) const {
    if (!s.isActiveAndEnabled() || !s.IsInteractable()) return false;
    // Skips controls in groups that ignore the pointer or are more than half faded out, so focus
    // cannot land on a panel that is hidden this way.
    if (!CanvasGroup::BlocksRaycastsAt(s.gameObject()) || CanvasGroup::AlphaAt(s.gameObject()) < 0.5f) return false;
    const RectTransform* rt = s.rectTransform();
    if (!rt || rt->screenRect().Empty()) return false;
    const Vector2 c = rt->screenRect().center();
    const Screen& screen = scene()->screen();
    // Only the centre counts: a control partly outside the window stays reachable until its middle
    // leaves it.
    return c.x >= 0 && c.y >= 0 && c.x <= screen.width && c.y <= screen.height;
}

std::vector<Selectable*> KeyboardNavigation::Candidates() const {
    std::vector<Selectable*> out;
    for (Selectable* s : scene()->FindObjectsOfType<Selectable>())
        if (Usable(*s)) out.push_back(s);
    // Reading order: rows from the top (within half a row), then left to right.
    std::stable_sort(out.begin(), out.end(), [](Selectable* a, Selectable* b) {
        const Vector2 ca = Centre(*a), cb = Centre(*b);
        // Y grows upwards, so the higher row comes first. Centres at 500 and 492 share a row and
        // are ordered by x; 500 and 480 do not.
        if (std::fabs(ca.y - cb.y) > 12.0f) return ca.y > cb.y;
        return ca.x < cb.x;
    });
    return out;
}

void KeyboardNavigation::Focus(Selectable* s) {
    focused_ = s;
    showing_ = s != nullptr;
}

void KeyboardNavigation::Step(int a_iDirection) {
    std::vector<Selectable*> all = Candidates();
    if (all.empty()) return Focus(nullptr);
    auto it = std::find(all.begin(), all.end(), focused_.Get());
    // Nothing focused, or the focused control is no longer usable: enter at the first control
    // going forwards, at the last going backwards.
    if (it == all.end()) return Focus(a_iDirection > 0 ? all.front() : all.back());
    const int n = static_cast<int>(all.size());
    const int i = static_cast<int>(it - all.begin());
    // Wraps at both ends. The extra n is needed because % keeps the sign: from 0 a step of -1
    // among 5 gives -1, then 4.
    Focus(all[static_cast<size_t>(((i + a_iDirection) % n + n) % n)]);
}

void KeyboardNavigation::Move(Vector2 a_vDirection) {
    Selectable* from = focused_.Get();
    // Without a usable starting point there is no direction to measure, so this picks the first
    // control in reading order.
    if (!from || !Usable(*from)) return Step(1);
    const Vector2 origin = Centre(*from);
    Selectable* best = nullptr;
    float bestScore = 1e30f;
    for (Selectable* s : Candidates()) {
        if (s == from) continue;
        const Vector2 d = Centre(*s) - origin;
        const float along = d.x * a_vDirection.x + d.y * a_vDirection.y;
        // Drops controls that lie behind or level with the current one in the direction pressed.
        if (along <= 1.0f) continue;
        const float across = std::fabs(d.x * a_vDirection.y - d.y * a_vDirection.x);
        // A control 100 ahead and 10 aside scores 120 and wins over one 50 ahead and 50 aside,
        // which scores 150.
        const float score = along + across * 2.0f; // straight ahead beats a near one off to the side
        if (score < bestScore) best = s, bestScore = score;
    }
    // With nothing further that way the focus stays put; unlike Step, this does not wrap.
    if (best) Focus(best);
}

void KeyboardNavigation::Activate() {
    Selectable* s = focused_.Get();
    if (!s || !Usable(*s)) return;
    if (auto* b = dynamic_cast<Button*>(s)) return b->Press();
    if (auto* t = dynamic_cast<Toggle*>(s)) return t->SetIsOn(!t->isOn());
    if (auto* f = dynamic_cast<InputField*>(s)) {
        if (EventSystem* es = EventSystem::Current(*scene())) es->SetSelected(f->gameObject());
        // Does nothing if the selection above already began the edit; needed when the scene has no
        // event system.
        f->ActivateInputField();
    }
}

void KeyboardNavigation::Update() {
    const InputState& in = scene()->input();
    // Comes before the claim check, so a press hides the ring even while a field is being edited.
    // focused_ is kept, and a later Tab continues from it.
    if (in.GetMouseButtonDown(0) || in.touchCount() > 0) showing_ = false;
    // A claim outlasts its frame, so the Return that submits a field does not also reopen it here,
    // whichever of the two updates first.
    if (KeyboardFocus::Claimed(*scene())) return;
    const bool shift = in.GetKey(KeyCode::LeftShift) || in.GetKey(KeyCode::RightShift);
    if (in.GetKeyDown(KeyCode::Tab)) Step(shift ? -1 : 1);
    // While the ring is hidden, arrowsStartFocus decides whether arrows may bring it up; if it is
    // not set, they may.
    const bool arrows = showing_ || !arrowsStartFocus || arrowsStartFocus();
    if (arrows && in.GetKeyDown(KeyCode::UpArrow)) Move({0, 1});
    if (arrows && in.GetKeyDown(KeyCode::DownArrow)) Move({0, -1});
    Selectable* s = focused_.Get();
    const bool horizontal = in.GetKeyDown(KeyCode::LeftArrow) || in.GetKeyDown(KeyCode::RightArrow);
    // Left and Right are left alone inside the horizontal owners, while Up and Down still move the
    // focus there.
    if (arrows && horizontal && s && !OwnedHorizontally(*s)) {
        const float dir = in.GetKeyDown(KeyCode::RightArrow) ? 1.0f : -1.0f;
        if (auto* slider = dynamic_cast<Slider*>(s); slider && showing_) {
            const float step = (slider->maxValue - slider->minValue) * sliderStep;
            // A range of 0 to 3 with a sliderStep of 0.1 steps by 0.3; for whole numbers that
            // rounds to 0 and is raised to 1, so a key press can still move the slider.
            slider->SetValue(slider->value() + dir * (slider->wholeNumbers ? std::max(1.0f, std::round(step)) : step));
        } else {
            Move({dir, 0});
        }
    }
    if (showing_ && (in.GetKeyDown(KeyCode::Return) || in.GetKeyDown(KeyCode::Space))) Activate();
}

void KeyboardNavigation::LateUpdate() {
    SceneObject* ring = ring_.Get();
    Selectable* s = focused_.Get();
    // Checked every frame, so the ring disappears when its control is hidden or disabled and
    // returns if the control becomes usable again.
    const bool show = ring && s && showing_ && Usable(*s);
    if (ring && ring->activeSelf() != show) ring->SetActive(show);
    if (!show) return;
    Canvas* canvas = ring->parentObject()->GetComponent<Canvas>();
    // Screen pixels are divided by this to get canvas units. With an outset of 4 and a scale of 2,
    // a control at x 100 and 200 wide puts the ring at 48 with a width of 104.
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    const UIRect r = s->rectTransform()->screenRect();
    auto* rt = ring->GetComponent<RectTransform>();
    rt->SetAnchoredPosition({(r.xMin - ringOutset) / scale, (r.yMin - ringOutset) / scale});
    rt->sizeDelta = {(r.width() + 2 * ringOutset) / scale, (r.height() + 2 * ringOutset) / scale};
}

} // namespace engine
