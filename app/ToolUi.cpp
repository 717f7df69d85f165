/*
 * Builds interface elements through the UiKit the caller passes in, with a fallback for each
 * layout or colour value a JSON block leaves out. Nothing is kept between calls. The radial
 * indicator stacks tinted copies of one disc sprite, and progress shows through the fill amount of
 * the image it returns.
 */
#include "ToolUi.h"

#include <nlohmann/json.hpp>

#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIResources.h"
#include "ui/UiJson.h"
#include "ui/UiKit.h"

namespace VerdaneApp::ToolUi {

using engine::Color;

Color Colour(const nlohmann::json& a_j, const char* a_sKey, Color a_cDefault) {
    Color c = a_cDefault;
    const std::string hex = Verdane::UiJson::Str(a_j, a_sKey);
    // Empty text skips the parse, so the default comes back untouched.
    if (!hex.empty()) Color::FromHex(hex.c_str(), c);
    return c;
}

engine::SceneObject* Place(const Verdane::UiKit& a_oKit, const std::string& a_sName, engine::Transform* a_oParent,
                           const nlohmann::json& a_j) {
    using Verdane::UiJson::V2;
    // Read first because it doubles as the pivot's fallback: a block giving only anchor {0, 1}
    // also gets pivot {0, 1}.
    const engine::Vector2 anchor = V2(a_j, "anchor", {0.5f, 0.5f});
    return a_oKit.Place(a_sName, a_oParent, anchor, V2(a_j, "pivot", anchor), V2(a_j, "position", {0, 0}),
                        V2(a_j, "size", {100, 100}));
}

engine::Image* RadialIndicator(const Verdane::UiKit& a_oKit, engine::Transform* a_oParent, const std::string& a_sName,
                               float a_fSize, Color a_cRing, Color a_cTrack, Color a_cFill) {
    engine::SceneObject* o = a_oKit.Place(a_sName, a_oParent, {0, 0}, {0.5f, 0.5f}, {0, 0}, {a_fSize, a_fSize});
    const engine::Sprite& disc = a_oKit.scene().Service<engine::UIResources>().CircleSprite(128);
    auto disk = [&](engine::SceneObject* at, Color c) {
        auto* img = at->AddComponent<engine::Image>();
        img->sprite = disc;
        img->color = c;
        img->raycastTarget = false;
        return img;
    };
    disk(o, a_cRing);
    // Insets count from the ring's edges: at size 100 the fill spans 88 and the hole 56, leaving a
    // band 16 wide. At size 27 or less the hole covers the fill.
    auto inner = [&](const char* part, float inset, Color c) {
        engine::SceneObject* p = a_oKit.Node(part, o->transform());
        p->GetComponent<engine::RectTransform>()->SetOffsets({inset, inset}, {-inset, -inset});
        return disk(p, c);
    };
    inner("Track", 6.0f, a_cTrack);
    engine::Image* fill = inner("Fill", 6.0f, a_cFill);
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Radial360;
    fill->fillOrigin = 2;
    fill->fillAmount = 0.0f;
    // The middle stays clear, so the fill reads as a ring filling round.
    inner("Hole", a_fSize * 0.22f, a_cRing);
    return fill;
}

} // namespace VerdaneApp::ToolUi
