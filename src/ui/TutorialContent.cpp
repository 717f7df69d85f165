/*
 * Turns authored JSON into scene templates. Register walks the "steps" array, ReadStep flattens
 * each entry into a StepSpec with the platform's wording already chosen, and a template closure
 * keeps that spec until a scene instantiates the step; only then does Build create its components.
 * The step's name ties the parts together: it ends the template path and is the key in followUps.
 */
#include "ui/TutorialContent.h"

#include <nlohmann/json.hpp>

#include "core/logging/DebugTools.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/Tutorial.h"
#include "ui/TutorialStepData.h"
#include "ui/TutorialStepIcon.h"
#include "ui/UiKit.h"

namespace Verdane {
namespace {

using nlohmann::json;

struct StepSpec {
    std::string name, heading, text, picture, url, buttonText, next;
    bool textOnly = false, weblink = false, onceEver = false;
    float minTreeAgeHours = 0.0f;
    bool hasIcon = false;
    IconType icon = IconType::Touch;
    engine::Vector3 iconPosition;
    bool iconWorld = true;
};

// A value may be one string for both platforms or an object with "touch" and "desktop". On touch,
// a missing "touch" falls back to "desktop", so {"desktop": "Click"} reads "Click" on both. A
// missing key or another kind of value gives an empty string.
std::string Words(const json& a_j, const char* a_sKey, bool a_bTouch) {
    const json& v = a_j.value(a_sKey, json());
    if (v.is_string()) return v.get<std::string>();
    if (!v.is_object()) return {};
    return v.value(a_bTouch ? "touch" : "desktop", v.value("desktop", std::string()));
}

// Matching is case-sensitive, and a_out is left untouched for an unknown name.
bool IconFromName(const std::string& a_sName, IconType& a_out) {
    if (a_sName == "Touch") a_out = IconType::Touch;
    else if (a_sName == "Swipe") a_out = IconType::Swipe;
    else if (a_sName == "Hold") a_out = IconType::Hold;
    else return false;
    return true;
}

// An unknown type, or a position with fewer than two entries, returns early with hasIcon still
// false, and Build then adds no icon. "world" wins when "screen" is given too. A third number is
// optional: [3, 4] becomes (3, 4, 0).
void ReadIcon(const json& a_j, StepSpec& a_spec) {
    const json& icon = a_j.value("icon", json());
    if (!icon.is_object() || !IconFromName(icon.value("type", std::string()), a_spec.icon)) return;
    const json& at = icon.contains("world") ? icon["world"] : icon.value("screen", json());
    if (!at.is_array() || at.size() < 2) return;
    a_spec.hasIcon = true;
    a_spec.iconWorld = icon.contains("world");
    a_spec.iconPosition = {at[0].get<float>(), at[1].get<float>(), at.size() > 2 ? at[2].get<float>() : 0.0f};
}

StepSpec ReadStep(const json& a_j, bool a_bTouch) {
    StepSpec s;
    s.name = a_j.value("name", std::string());
    s.heading = Words(a_j, "heading", a_bTouch);
    s.text = Words(a_j, "text", a_bTouch);
    s.picture = a_j.value("picture", std::string());
    // Without an explicit "textOnly", having a picture decides: none means the text layout, one
    // means the picture layout.
    s.textOnly = a_j.value("textOnly", s.picture.empty());
    s.url = a_j.value("url", std::string());
    s.buttonText = Words(a_j, "buttonText", a_bTouch);
    s.weblink = !s.url.empty();
    s.onceEver = a_j.value("onceEver", false);
    s.minTreeAgeHours = a_j.value("minTreeAgeHours", 0.0f);
    s.next = a_j.value("next", std::string());
    ReadIcon(a_j, s);
    return s;
}

void Build(engine::Scene& a_scene, engine::SceneObject* a_root, const StepSpec& a_spec, engine::Color a_picture) {
    a_root->AddComponent<engine::RectTransform>()->Stretch();
    auto* data = a_root->AddComponent<TutorialStepData>();
    // The component's sName takes the heading, which the panel prints; the step's own name stays
    // in the template path and the object's name.
    data->sName = a_spec.heading;
    data->sDescription = a_spec.text;
    data->_bTextOnly = a_spec.textOnly;
    data->_bWeblink = a_spec.weblink;
    data->sURL = a_spec.url;
    data->_sButtonText = a_spec.buttonText;
    data->_bOnlyShowOnceEver = a_spec.onceEver;
    data->fMinTreeAgeHours = a_spec.minTreeAgeHours;
    if (!a_spec.picture.empty()) {
        // The step's picture is a part of the step object, shown in the picture layout's frame.
        engine::SceneObject* o = a_scene.CreateObject("Picture", a_root->transform());
        o->AddComponent<engine::RectTransform>()->Stretch();
        auto* glyph = o->AddComponent<engine::Text>();
        glyph->text = UiKit::Icon(a_spec.picture);
        glyph->font = "Icons";
        glyph->fontSize = 64.0f;
        glyph->color = a_picture;
        glyph->alignment = engine::TextAnchor::MiddleCenter;
        glyph->wrap = false;
    }
    if (a_spec.hasIcon) {
        auto* icon = a_root->AddComponent<TutorialStepIcon>();
        icon->oIcon = a_spec.icon;
        icon->vPosition = a_spec.iconPosition;
        icon->bWorldSpace = a_spec.iconWorld;
    }
}

} // namespace

TutorialContent TutorialContent::Register(engine::Resources& a_res, const json& a_steps, bool a_bTouch,
                                          engine::Color a_cPicture) {
    TutorialContent out;
    const engine::Color picture = a_cPicture;
    for (const json& j : a_steps.value("steps", json::array())) {
        if (!j.is_object()) continue;
        StepSpec spec = ReadStep(j, a_bTouch);
        if (spec.name.empty()) {
            TarnwickCore::DebugTools::Log("A tutorial step without a name is left out: " + j.dump().substr(0, 80), "Tutorial");
            continue;
        }
        if (!spec.next.empty()) out.followUps[spec.name] = spec.next;
        // The closure copies spec and picture, because it runs after these locals are gone.
        a_res.AddTemplate(std::string(Tutorial::kStepFolder) + spec.name,
                          [spec, picture](engine::Scene& a_scene, engine::Transform* a_parent) {
                              engine::SceneObject* root = a_scene.CreateObject(spec.name, a_parent);
                              Build(a_scene, root, spec, picture);
                              return root;
                          });
        ++out.iSteps;
    }
    return out;
}

} // namespace Verdane
