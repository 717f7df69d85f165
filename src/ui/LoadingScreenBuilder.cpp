/*
 * Turns the layout's JSON into the scene tree of the start-up screen and hands back pointers to
 * the parts its caller needs. Small helpers each make one coloured quad or one line of text, and
 * the main builder hangs them under two nested canvas groups, one for the whole canvas and one for
 * what lies on the background. It then wires the text, both groups and the sprout's animator into
 * one LoadScene component. Colours and texts missing from the layout fall back to values given in
 * the code.
 */
#include "ui/LoadingScreenBuilder.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/curves/CurveJson.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIResources.h"
#include "ui/LoadScene.h"
#include "ui/UiJson.h"

namespace Verdane {

using engine::Color;
using engine::Vector2;
using nlohmann::json;

namespace {

// The key is looked for first because nlohmann's const operator[] does not allow a missing key.
// contains is also false when colours is not an object, so the fallback covers that case too.
Color ColourOf(const json& colours, const char* key, Color fallback) {
    return colours.contains(key) ? engine::ColorFromJsonOr(colours[key], fallback) : fallback;
}

// A tall thin vertical gradient, stretched over the screen.
engine::Sprite Gradient(engine::Scene& scene, Color top, Color bottom) {
    constexpr int kRows = 64;
    std::vector<uint8_t> rgba;
    for (int y = 0; y < kRows; ++y) {
        // Dividing by 63, not 64, lands the last row exactly on the bottom colour: row 0 gives 0,
        // row 21 a third and row 63 gives 1. Alpha is written as 255 whatever the colours hold.
        const Color c = Color::Lerp(top, bottom, static_cast<float>(y) / (kRows - 1));
        const engine::Color32 b = engine::Color32::FromColor(c);
        for (int x = 0; x < 2; ++x) rgba.insert(rgba.end(), {b.r, b.g, b.b, 255});
    }
    return scene.Service<engine::UIResources>().AddImage(2, kRows, rgba);
}

// The pivot decides which point of the shape sits at pos and stays put when the shape is turned or
// scaled. A radius of 0 leaves a plain rectangle; otherwise the rounded sprite is sliced, so its
// corners keep their radius at other sizes.
engine::SceneObject* Shape(engine::Scene& scene, const std::string& name, engine::Transform* parent, Vector2 pos, Vector2 size,
                           Vector2 pivot, Color colour, int radius) {
    engine::SceneObject* o = scene.CreateObject(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->pivot = pivot;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    auto* img = o->AddComponent<engine::Image>();
    img->color = colour;
    img->raycastTarget = false;
    auto& res = scene.Service<engine::UIResources>();
    if (radius > 0) {
        img->sprite = res.RoundedRectSprite(radius);
        img->type = engine::Image::Type::Sliced;
    }
    return o;
}

engine::Text* Line(engine::Scene& scene, const std::string& name, engine::Transform* parent, float y, float size,
                   const std::string& text, Color colour, const char* font) {
    engine::SceneObject* o = scene.CreateObject(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->sizeDelta = {900, size * 1.6f};
    rt->SetAnchoredPosition({0, y});
    auto* t = o->AddComponent<engine::Text>();
    t->text = text;
    t->font = font;
    t->fontSize = size;
    t->color = colour;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->wrap = false;
    return t;
}

// The sprout in its pot; the animator's tracks name its parts.
engine::Animator* Sprout(engine::Scene& scene, engine::Transform* parent, const json& colours, const json& growing) {
    engine::SceneObject* root = scene.CreateObject("Sprout", parent);
    root->AddComponent<engine::RectTransform>()->sizeDelta = {320, 320};
    engine::Transform* t = root->transform();
    // The stem's pivot is its foot, so it grows upwards from -40 and at full height reaches 130,
    // inside the crown, which is 76 high around 134.
    Shape(scene, "Stem", t, {0, -40}, {12, 170}, {0.5f, 0}, ColourOf(colours, "stem", Color::black()), 6);
    // Each leaf turns about the end that meets the stem: the left one about its right edge at x =
    // -4, the right one about its left edge at 4, both within the stem's 12 units of width.
    engine::SceneObject* left = Shape(scene, "LeafLeft", t, {-4, 40}, {74, 30}, {1, 0.5f}, ColourOf(colours, "leafLight", Color::green()), 15);
    left->transform()->SetLocalEulerAngles({0, 0, -28});
    engine::SceneObject* right = Shape(scene, "LeafRight", t, {4, 76}, {66, 28}, {0, 0.5f}, ColourOf(colours, "leaf", Color::green()), 14);
    right->transform()->SetLocalEulerAngles({0, 0, 24});
    Shape(scene, "Crown", t, {6, 134}, {176, 76}, {0.5f, 0.5f}, ColourOf(colours, "crown", Color::green()), 38);
    Shape(scene, "CrownSmall", t, {-40, 160}, {86, 46}, {0.5f, 0.5f}, ColourOf(colours, "leafLight", Color::green()), 23);
    Shape(scene, "Soil", t, {0, -44}, {176, 16}, {0.5f, 0.5f}, ColourOf(colours, "soil", Color::black()), 8);
    Shape(scene, "Pot", t, {0, -48}, {170, 78}, {0.5f, 1}, ColourOf(colours, "pot", Color::red()), 18);
    Shape(scene, "Rim", t, {0, -36}, {206, 24}, {0.5f, 1}, ColourOf(colours, "rim", Color::red()), 10);

    auto* animator = root->AddComponent<engine::Animator>();
    engine::AnimatorState state;
    state.name = "Growing";
    state.length = UiJson::Num(growing, "length", 1.0f);
    static const std::pair<const char*, engine::AnimatedProperty> kProps[] = {
        {"UniformScale", engine::AnimatedProperty::UniformScale}, {"ScaleY", engine::AnimatedProperty::ScaleY},
        {"ScaleX", engine::AnimatedProperty::ScaleX}, {"EulerZ", engine::AnimatedProperty::EulerZ}};
    for (const json& tr : growing.value("tracks", json::array())) {
        engine::AnimationTrack track;
        track.path = UiJson::Str(tr, "path");
        const std::string prop = UiJson::Str(tr, "property", "UniformScale");
        // A property name that matches none of the four leaves the track on its own default; a
        // missing one counts as UniformScale.
        for (const auto& [n, p] : kProps)
            if (prop == n) track.property = p;
        track.curve = engine::CurveFromJson(tr.value("curve", json::object()));
        state.tracks.push_back(std::move(track));
    }
    animator->states.push_back(std::move(state));
    animator->defaultState = "Growing";
    // At speed 0 the state does not advance with time, so its position has to be set through the
    // returned animator.
    animator->speed = 0.0f;
    return animator;
}

} // namespace

LoadingScreen BuildLoadingScreen(engine::Scene& scene, const json& layout) {
    LoadingScreen out;
    const json& colours = UiJson::Obj(layout, "colours");
    engine::SceneObject* root = scene.CreateObject("LoadingCanvas");
    out.canvas = root->AddComponent<engine::Canvas>();
    out.canvas->sortingOrder = 100; // above every other interface
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1280, 720};
    scaler->matchWidthOrHeight = 0.5f;
    auto* screen = root->AddComponent<engine::CanvasGroup>();

    // The background is there from the first frame; what is on it fades in.
    engine::SceneObject* back = scene.CreateObject("Background", root->transform());
    back->AddComponent<engine::RectTransform>()->Stretch();
    auto* img = back->AddComponent<engine::Image>();
    img->sprite = Gradient(scene, ColourOf(colours, "top", Color::white()), ColourOf(colours, "bottom", Color::white()));
    engine::SceneObject* content = scene.CreateObject("Content", root->transform());
    content->AddComponent<engine::RectTransform>()->Stretch();
    // Two groups keep the fades apart: this one brings in the content over a background already
    // there, and the outer one covers background and content together.
    auto* group = content->AddComponent<engine::CanvasGroup>();
    engine::Transform* c = content->transform();
    const Color text = ColourOf(colours, "text", Color::black());
    Line(scene, "Title", c, 262, 64, UiJson::Str(layout, "title", "Verdane"), text, "Bold");
    engine::Animator* sprout = Sprout(scene, c, colours, UiJson::Obj(layout, "growing"));
    engine::Text* percent = Line(scene, "Progress", c, -178, 36, "0%", text, "Bold");
    Line(scene, "Hint", c, -228, 22, UiJson::Str(layout, "hint", ""), ColourOf(colours, "muted", text), "Regular");

    out.loader = root->AddComponent<LoadScene>();
    LoadScene* l = out.loader;
    l->sceneToBeLoaded = UiJson::Str(layout, "sceneToBeLoaded");
    if (layout.contains("fadeIn")) l->fadeIn = engine::CurveFromJson(layout["fadeIn"]);
    if (layout.contains("fakeProgress")) l->fakeProgress = engine::CurveFromJson(layout["fakeProgress"]);
    l->fFadeInMultiplier = UiJson::Num(layout, "fFadeInMultiplier", l->fFadeInMultiplier);
    l->fFakeProgressMultiplier = UiJson::Num(layout, "fFakeProgressMultiplier", l->fFakeProgressMultiplier);
    l->fFadeOutSeconds = UiJson::Num(layout, "fFadeOutSeconds", l->fFadeOutSeconds);
    l->loadProgressText = percent;
    l->loadGroup = group;
    l->oScreenGroup = screen;
    l->Tree = sprout;
    // Set from the start of the curve, once the layout's curve is in place, so the content does
    // not show at full strength before the loader first runs.
    group->alpha = l->fadeIn.Evaluate(0.0f);
    // Steps keep the order of the array. A missing weight counts as 0 and a negative one is raised
    // to 0, so -2 cannot take anything away from the total.
    for (const json& s : layout.value("steps", json::array()))
        out.steps.emplace_back(UiJson::Str(s, "name"), std::max(0.0f, UiJson::Num(s, "weight", 0.0f)));
    return out;
}

} // namespace Verdane
