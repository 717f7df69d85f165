/*
 * Turns the parsed care JSON into scene objects and component values. Each builder picks its part
 * with Section, creates objects and components whose defaults are already set, and lets the Read
 * overloads overwrite just what the JSON supplies. The water manager has to exist before the
 * low-water panel, which listens to its level. Links from components to the built objects are
 * weak.
 */
#include "care/CareContent.h"

#include <charconv>
#include <fstream>

#include "care/LowWaterIndicator.h"
#include "care/WaterManager.h"
#include "care/WaterParticleCollision.h"
#include "care/WeedSpawning.h"
#include "care/WeedTemplates.h"
#include "core/logging/DebugTools.h"
#include "core/shared/FloatEventListener.h"
#include "core/shared/FloatVar.h"
#include "core/states/GUIScreen.h"
#include "engine/curves/CurveJson.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIResources.h"
#include "engine/ui/Utf8.h"

namespace Verdane::CareContent {

namespace {

using nlohmann::json;
constexpr const char* kLogTag = "Care";

// Gives the named object, or a shared empty one when the key is missing or holds something else.
// Calls can therefore be nested, and a null document simply leads to defaults. The empty object is
// static because a reference to it is returned.
const json& Section(const json& a_oJson, const char* a_sKey) {
    static const json kEmpty = json::object();
    if (!a_oJson.is_object()) return kEmpty;
    auto it = a_oJson.find(a_sKey);
    return it != a_oJson.end() && it->is_object() ? *it : kEmpty;
}

// The Read overloads leave the target as it was when the key is missing, so the value it holds on
// entry is the default.
void Read(const json& j, const char* key, float& out) {
    if (auto it = j.find(key); it != j.end() && it->is_number()) out = it->get<float>();
}

void Read(const json& j, const char* key, int& out) {
    // Only whole JSON numbers count: 5 is taken, while 5.0 is ignored and the default stays.
    if (auto it = j.find(key); it != j.end() && it->is_number_integer()) out = it->get<int>();
}

void Read(const json& j, const char* key, engine::Vector2& out) {
    auto it = j.find(key);
    // Length and both elements are checked first, so a half-valid pair never changes just one
    // component.
    if (it != j.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
        out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

void Read(const json& j, const char* key, engine::Vector3& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_array() && it->size() == 3)
        out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

void Read(const json& j, const char* key, engine::Color& out) {
    if (auto it = j.find(key); it != j.end()) out = engine::ColorFromJsonOr(*it, out);
}

void Read(const json& j, const char* key, engine::AnimationCurve& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    std::string error;
    engine::AnimationCurve curve = engine::CurveFromJson(*it, &error);
    // An error is logged but does not by itself reject the curve; only one without keys leaves the
    // default in place.
    if (!error.empty()) TarnwickCore::DebugTools::Log(std::string(key) + ": " + error, kLogTag);
    if (curve.length() > 0) out = curve;
}

uint32_t SoilMask(const json& a_oCare) {
    // Layer 8 applies without a "soilLayer" key. The watering ray and the stream's collisions both
    // take their mask from here, so they agree on what soil is.
    int layer = 8;
    if (a_oCare.is_object()) Read(a_oCare, "soilLayer", layer);
    return engine::Physics::LayerBit(layer);
}

// Keys carry the names of the particle system's fields, so a new tunable needs one more line here.
void ApplyStream(const json& s, engine::ParticleSystem& ps) {
    Read(s, "emissionRate", ps.emissionRate);
    Read(s, "startSpeed", ps.startSpeed);
    Read(s, "startSpeedVariance", ps.startSpeedVariance);
    Read(s, "spreadAngle", ps.spreadAngle);
    Read(s, "emitterRadius", ps.emitterRadius);
    Read(s, "startLifetime", ps.startLifetime);
    Read(s, "startSize", ps.startSize);
    Read(s, "endSizeMultiplier", ps.endSizeMultiplier);
    Read(s, "startColor", ps.startColor);
    Read(s, "endAlphaMultiplier", ps.endAlphaMultiplier);
    Read(s, "gravity", ps.gravity);
    Read(s, "maxParticles", ps.maxParticles);
}

// The stream hangs above the landing point and falls onto it; it only meets the soil.
engine::ParticleSystem* BuildStream(engine::Scene& scene, WaterManager& manager, const json& care) {
    const json& s = Section(Section(care, "water"), "stream");
    // Two nested objects keep position and height apart: the manager gets the outer one to place,
    // while the inner one stays at a fixed height above it, 28 units by default.
    engine::SceneObject* offset = scene.CreateObject("WaterParticleOffset", manager.transform());
    engine::SceneObject* streamObject = scene.CreateObject("WaterStream", offset->transform());
    float height = 28.0f;
    Read(s, "fHeightAboveHit", height);
    streamObject->transform()->SetLocalPosition({0.0f, height, 0.0f});
    auto* stream = streamObject->AddComponent<engine::ParticleSystem>();
    ApplyStream(s, *stream);
    stream->localDirection = engine::Vector3::down();
    stream->collisionEnabled = true;
    stream->collisionMask = SoilMask(care);
    streamObject->AddComponent<engine::ParticleSystemRenderer>();
    // The manager reaches the stream through these three links, so they must be set before it is
    // used for watering.
    manager.oWaterCollision = engine::Weak<WaterParticleCollision>(streamObject->AddComponent<WaterParticleCollision>());
    manager.WaterParticleSystem = engine::Weak<engine::ParticleSystem>(stream);
    manager.oParticleParentOffset = engine::Weak<engine::SceneObject>(offset);
    return stream;
}

// The surface lies in its local x-y plane with local z as height, as the soil does, turned to
// lie flat; its scale (k, k, 0) keeps it a flat sheet.
void BuildSurface(engine::Scene& scene, WaterManager& manager, const json& care) {
    const json& s = Section(Section(care, "water"), "surface");
    float radius = 88.0f;
    engine::Color color{0.36f, 0.62f, 0.78f, 0.55f};
    Read(s, "fRadius", radius);
    Read(s, "color", color);
    // The disc has radius 1, so the scale set below is directly the surface's radius: 88 unless
    // "fRadius" says otherwise.
    auto mesh = engine::MeshBuilder::Disc(1.0f, 48, engine::Color::white(), engine::Color::white());
    // Turns the mesh by 90 degrees into its local x-y plane; the object's -90 degrees below turn
    // it back to lie flat. Change one only together with the other, or the water stands upright.
    engine::MeshBuilder::Transform(*mesh, engine::Matrix4x4::Rotate(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f)));
    engine::SceneObject* plane = scene.CreateObject("WaterPlane", manager.transform());
    plane->transform()->SetEulerAngles({-90.0f, 0.0f, 0.0f});
    plane->transform()->SetLocalScale({radius, radius, 0.0f});
    plane->AddComponent<engine::MeshFilter>(mesh);
    auto material = std::make_shared<engine::Material>(engine::Shaders::Water);
    material->SetColor(color);
    material->SetFloat("_Opacity", 1.0f);
    // Without culling the sheet shows from below as well as from above.
    material->cull = engine::CullMode::Off;
    plane->AddComponent<engine::MeshRenderer>()->SetMaterial(material);
    manager.tWaterPlane = engine::Weak<engine::SceneObject>(plane);
}

// The rect component is added here because callers fetch it with GetComponent and use the result
// unchecked.
engine::SceneObject* UIElement(engine::Scene& scene, const std::string& name, engine::Transform* parent) {
    engine::SceneObject* o = scene.CreateObject(name, parent);
    o->AddComponent<engine::RectTransform>();
    return o;
}

} // namespace


json ReadFile(const std::string& a_sPath) {
    std::ifstream in(a_sPath);
    if (!in) {
        TarnwickCore::DebugTools::Log("Cannot open " + a_sPath + "; care objects keep their defaults", kLogTag);
        return nullptr;
    }
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value. It is
    // swapped for null, which the builders read as an empty document.
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded()) {
        TarnwickCore::DebugTools::Log(a_sPath + " is not JSON; care objects keep their defaults", kLogTag);
        return nullptr;
    }
    return j;
}

void ApplyWater(const json& w, WaterManager& m) {
    if (!w.is_object()) return;
    Read(w, "fWaterSecondsTillFull", m.fWaterSecondsTillFull);
    Read(w, "fWaterPlaneRaiseSpeed", m.fWaterPlaneRaiseSpeed);
    Read(w, "fWaterPlaneDrainSpeed", m.fWaterPlaneDrainSpeed);
    Read(w, "fWaterFallTime", m.fWaterFallTime);
    Read(w, "vDefaultWaterHeightRange", m.vDefaultWaterHeightRange);
    Read(w, "fWetnessCircleTargetSoftness", m.fWetnessCircleTargetSoftness);
    Read(w, "fWetnessCircleIncreaseRate", m.fWetnessCircleIncreaseRate);
    Read(w, "fWetnessCircleDecreaseRate", m.fWetnessCircleDecreaseRate);
    Read(w, "vDefaultWaterPlaneScaleMultiplier", m.vDefaultWaterPlaneScaleMultiplier);
    Read(w, "oWaterRaiseCurve", m.oWaterRaiseCurve);
    // The current values start as copies of the defaults and must be set after the reads above, or
    // they would keep the ranges from before the JSON was applied.
    m.vCurrentWaterHeightRange = m.vDefaultWaterHeightRange;
    m.vCurrentWaterPlaneScaleMultiplier = m.vDefaultWaterPlaneScaleMultiplier;
}

WaterManager* BuildWaterManager(engine::Scene& a_oScene, const json& a_oCare, engine::Transform* a_tParent,
                                engine::SceneObject* a_oWaterPlane) {
    engine::SceneObject* root = a_oScene.CreateObject("WaterManager", a_tParent);
    auto* manager = root->AddComponent<WaterManager>();
    // Values go in before the stream and surface are built, and the plane height is set last.
    ApplyWater(Section(a_oCare, "water"), *manager);
    manager->MyLayerMask = SoilMask(a_oCare);
    BuildStream(a_oScene, *manager, a_oCare);
    // A surface passed in is only linked: its material, scale and colour stay as they are, and the
    // "surface" section is not read.
    if (a_oWaterPlane)
        manager->tWaterPlane = engine::Weak<engine::SceneObject>(a_oWaterPlane);
    else
        BuildSurface(a_oScene, *manager, a_oCare);
    // Needs tWaterPlane linked, so that the surface begins at height 0.
    manager->SetWaterPlaneHeight(0.0f);
    return manager;
}

WeedSpawning* BuildWeedSpawner(engine::Scene& a_oScene, const json& a_oCare, engine::Transform* a_tParent) {
    const json& w = Section(a_oCare, "weeds");
    // Registration comes first because the loop below reads the templates back from the same
    // resources; the other way round, the spawner would miss them.
    WeedTemplates::Register(a_oScene.resources(), WeedTemplates::FromJson(w));
    engine::SceneObject* root = a_oScene.CreateObject("WeedObjects", a_tParent);
    auto* spawner = root->AddComponent<WeedSpawning>();
    Read(w, "MaxWeeds", spawner->MaxWeeds);
    Read(w, "fScaleVariencePercent", spawner->fScaleVariencePercent);
    for (const engine::Template* t : a_oScene.resources().LoadAllTemplates(WeedTemplates::kFolder))
        spawner->WeedTemplates.push_back(*t);
    return spawner;
}

namespace {

// The glyph of the interface's icon font named by "icon" (hex code point), at the left of the
// panel; returns the width it takes (0 without an icon).
float AddWarningIcon(engine::Scene& a_oScene, const json& a_oLowWater, engine::Transform* a_tParent, engine::Color a_cColour) {
    auto icon = a_oLowWater.find("icon");
    if (icon == a_oLowWater.end() || !icon->is_string()) return 0.0f;
    const std::string hex = icon->get<std::string>();
    uint32_t code = 0;
    // Reads bare hex digits: "e798" becomes 59288. A "0x" prefix must be left out, since
    // from_chars would read the 0 and stop at the x. Text without a leading hex digit, or too
    // large a value, gives no icon.
    if (std::from_chars(hex.data(), hex.data() + hex.size(), code, 16).ec != std::errc()) return 0.0f;
    constexpr float kWidth = 56.0f;
    engine::SceneObject* mark = UIElement(a_oScene, "Icon", a_tParent);
    auto* rect = mark->GetComponent<engine::RectTransform>();
    // Anchored to the parent's left edge over its full height, so the zero in sizeDelta means as
    // tall as the panel. With the pivot on the left, the 20 below is the gap to that edge.
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    rect->pivot = {0.0f, 0.5f};
    rect->sizeDelta = {kWidth, 0.0f};
    rect->SetAnchoredPosition({20.0f, 0.0f});
    auto* glyph = mark->AddComponent<engine::Text>();
    glyph->text = engine::utf8::Encode(static_cast<char32_t>(code));
    glyph->font = "Icons";
    glyph->fontSize = 38.0f;
    glyph->color = a_cColour;
    glyph->alignment = engine::TextAnchor::MiddleCenter;
    return kWidth;
}

} // namespace

LowWaterIndicator* BuildLowWaterIndicator(engine::Scene& a_oScene, const json& a_oCare, WaterManager& a_oManager,
                                          engine::Transform* a_tCanvas) {
    const json& lw = Section(a_oCare, "lowWater");
    engine::SceneObject* panel = UIElement(a_oScene, "LowWaterWarning", a_tCanvas);
    auto* rect = panel->GetComponent<engine::RectTransform>();
    // Anchors and pivot both sit at the top centre, so -120 puts the panel's upper edge 120 units
    // below the canvas top at any canvas size.
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect->pivot = {0.5f, 1.0f};
    rect->sizeDelta = {420.0f, 90.0f};
    rect->SetAnchoredPosition({0.0f, -120.0f});
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    // Starts unseen and lets input through; the indicator switches the panel on when the level
    // reaches zero.
    group->alpha = 0.0f;
    group->interactable = false;
    group->blocksRaycasts = false;
    // Must sit on the panel itself, because the indicator finds it with GetComponent on its own
    // object.
    auto* screen = panel->AddComponent<TarnwickCore::GUIScreen>();
    Read(lw, "fadeInSeconds", screen->fadeInSeconds);
    Read(lw, "fadeOutSeconds", screen->fadeOutSeconds);

    engine::SceneObject* images = UIElement(a_oScene, "Flash", panel->transform());
    images->GetComponent<engine::RectTransform>()->Stretch();
    // A second group inside the panel carries the pulse. The indicator changes only this alpha,
    // leaving the panel's own group alone.
    auto* imageGroup = images->AddComponent<engine::CanvasGroup>();
    // A calm note in the interface's own look: a rounded soft panel, dark text and a water drop.
    auto* background = images->AddComponent<engine::Image>();
    background->color = engine::Color(0.99f, 0.95f, 0.88f, 0.96f);
    Read(lw, "panelColor", background->color);
    int radius = 18;
    Read(lw, "panelRadius", radius);
    background->sprite = a_oScene.Service<engine::UIResources>().RoundedRectSprite(radius);
    // Slicing keeps the corners at their radius while the small sprite stretches over the panel.
    background->type = engine::Image::Type::Sliced;
    background->raycastTarget = false;
    engine::Color textColour(0.2f, 0.27f, 0.22f, 1.0f);
    Read(lw, "textColor", textColour);
    // Copied after "textColor" is read, so an icon without a colour of its own follows the text,
    // configured or not.
    engine::Color iconColour = textColour;
    Read(lw, "iconColor", iconColour);
    const float iconWidth = AddWarningIcon(a_oScene, lw, images->transform(), iconColour);
    engine::SceneObject* label = UIElement(a_oScene, "Message", images->transform());
    label->GetComponent<engine::RectTransform>()->Stretch();
    // Moves only the left edge: with an icon the label covers 364 of the panel's 420 units,
    // without one all of them.
    label->GetComponent<engine::RectTransform>()->SetOffsets({iconWidth, 0.0f}, {0.0f, 0.0f});
    auto* text = label->AddComponent<engine::Text>();
    // value() needs a JSON object, which Section guarantees even when "lowWater" is missing.
    text->text = lw.value("message", std::string("Your bonsai is thirsty!"));
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->font = lw.value("font", std::string("Bold"));
    text->fontSize = 28.0f;
    Read(lw, "fontSize", text->fontSize);
    text->color = textColour;

    auto* indicator = panel->AddComponent<LowWaterIndicator>();
    // Without this link the indicator still shows and hides the panel, but nothing pulses.
    indicator->oImageGroup = engine::Weak<engine::CanvasGroup>(imageGroup);
    Read(lw, "flashCurve", indicator->flashCurve.curve);
    auto* listener = panel->AddComponent<TarnwickCore::FloatEventListener>(a_oManager.currentWaterLevel);
    // Passes each level change on: 0 shows the panel and restarts the pulse, while a change to 0.2
    // hides it again. The lambda holds a plain pointer, so listener and indicator belong on the
    // same panel and should be removed together.
    listener->onValueChanged01.AddListener([indicator](TarnwickCore::float01 v) { indicator->UI_WaterLevelChanged(v); });
    return indicator;
}

} // namespace Verdane::CareContent
