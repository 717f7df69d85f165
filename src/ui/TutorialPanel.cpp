#include "ui/TutorialPanel.h"

#include <nlohmann/json.hpp>

#include "capture/Weblink.h"
#include "core/KeyboardActions.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIResources.h"
#include "ui/SetUIToWorldPos.h"
#include "ui/Tutorial.h"
#include "ui/TutorialIconManager.h"
#include "ui/TutorialUI.h"
#include "ui/TutorialUISegment.h"
#include "ui/UIScreen.h"

namespace Verdane {
namespace {

using nlohmann::json;

UIScreen* FadingScreen(engine::SceneObject* a_object, const json& a_j) {
    a_object->AddComponent<engine::CanvasGroup>();
    auto* screen = a_object->AddComponent<UIScreen>();
    screen->bRepositionAtStart = false;
    screen->fFadeInSeconds = a_j.value("fadeInSeconds", 0.3f);
    screen->fFadeOutSeconds = a_j.value("fadeOutSeconds", 0.25f);
    screen->ToggleOnOff(false, true);
    return screen;
}

engine::SceneObject* Region(engine::Scene& a_scene, const std::string& a_sName, engine::Transform* a_parent,
                            engine::Vector2 a_offMin, engine::Vector2 a_offMax) {
    engine::SceneObject* o = UiKit::Element(a_scene, a_sName, a_parent);
    auto* rect = o->GetComponent<engine::RectTransform>();
    rect->Stretch();
    rect->SetOffsets(a_offMin, a_offMax);
    return o;
}

engine::Text* BodyText(engine::Scene& a_scene, engine::Transform* a_parent, const UiKit::Style& a_style, float a_fSize) {
    engine::Text* t = UiKit::Label(a_scene, a_parent, "Description", "", "Regular", a_fSize, a_style.text,
                                   engine::TextAnchor::UpperLeft);
    t->wrap = true;
    t->lineSpacing = 1.1f;
    return t;
}

TutorialUISegment* Segment(engine::Scene& a_scene, engine::Transform* a_body, const std::string& a_sName,
                           const json& a_j, const UiKit::Style& a_style, float a_fTextLeft) {
    engine::SceneObject* o = Region(a_scene, a_sName, a_body, {0, 0}, {0, 0});
    auto* segment = o->AddComponent<TutorialUISegment>();
    segment->oUIScreen = FadingScreen(o, a_j);
    engine::SceneObject* textArea = Region(a_scene, "Text", o->transform(), {a_fTextLeft, 0}, {0, 0});
    segment->ui_tDescriptionText = BodyText(a_scene, textArea->transform(), a_style, a_j.value("bodySize", 22.0f));
    return segment;
}

void AddLinkButton(engine::Scene& a_scene, TutorialUISegment& a_segment, const UiKit::Style& a_style) {
    engine::Transform* area = a_segment.transform();
    if (engine::Text* text = a_segment.ui_tDescriptionText.Get())
        text->transform()->parent()->gameObject()->GetComponent<engine::RectTransform>()->SetOffsets({0, 56}, {0, 0});
    RectPlacement place{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {220, 46}};
    engine::Button* button = UiKit::TextButton(a_scene, area, "LinkButton", "", a_style, false, place);
    auto* link = button->gameObject()->AddComponent<Weblink>();
    button->onClick.AddListener([link] { link->UI_ClickLink(); });
    a_segment.bHasButton = true;
    a_segment.oLink = link;
    a_segment.ui_tButtonDescription = button->GetComponentInChildren<engine::Text>(true);
}

// The three pointer icons over a soft disc each, and the mover that keeps the shown one over its point.
TutorialIconManager* BuildIcons(engine::Scene& a_scene, engine::Canvas& a_canvas, const json& a_j, const UiKit::Style& a_style) {
    engine::SceneObject* root = Region(a_scene, "TutorialIcons", a_canvas.transform(), {0, 0}, {0, 0});
    auto* manager = root->AddComponent<TutorialIconManager>();
    auto* mover = root->AddComponent<SetUIToWorldPos>();
    mover->UICanvas = &a_canvas;
    mover->IconManager = manager;
    manager->SetUIPos = mover;
    const float size = a_j.value("size", 96.0f);
    const std::pair<const char*, const char*> icons[] = {{"TouchIcon", "touch"}, {"SwipeIcon", "swipe"}, {"HoldIcon", "hold"}};
    engine::Weak<engine::SceneObject>* slots[] = {&manager->TouchIcon, &manager->SwipeIcon, &manager->HoldIcon};
    for (int i = 0; i < 3; ++i) {
        const json& spec = a_j.value(icons[i].second, json::object());
        engine::SceneObject* icon = UiKit::Element(a_scene, icons[i].first, root->transform());
        RectPlacement place{{0, 0}, {0, 0}, UiKit::Vec2(spec, "pivot", {0.5f, 0.5f}), {0, 0}, {size, size}};
        UiKit::Apply(*icon->GetComponent<engine::RectTransform>(), place);
        engine::Image* disc = icon->AddComponent<engine::Image>();
        disc->sprite = a_scene.Service<engine::UIResources>().CircleSprite(128);
        disc->color = UiKit::Colour(a_j, "discColour", {1, 1, 1, 0.7f});
        disc->raycastTarget = false;
        engine::Text* glyph = UiKit::Label(a_scene, icon->transform(), "Glyph", UiKit::IconGlyph(spec.value("glyph", "e913")),
                                           "Icons", size * 0.66f, a_style.icon, engine::TextAnchor::MiddleCenter);
        glyph->wrap = false;
        icon->SetActive(false);
        *slots[i] = icon;
    }
    return manager;
}

} // namespace

TutorialParts BuildTutorialPanel(engine::Scene& a_scene, engine::Canvas& a_canvas, const json& a_layout,
                                 const UiKit::Style& a_style) {
    const json& j = a_layout.value("tutorial", json::object());
    TutorialParts parts;
    engine::SceneObject* root = UiKit::Element(a_scene, "TutorialPanel", a_canvas.transform());
    auto* placement = root->AddComponent<AspectPlacement>();
    placement->landscape = UiKit::Placement(j.value("landscape", json::object()), {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 0}, {400, 300}});
    placement->portrait = UiKit::Placement(j.value("portrait", json::object()), {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 232}, {672, 250}});
    placement->Apply();
    UiKit::RoundedPanel(a_scene, root, a_style.panel, a_style.radius);
    UIScreen* screen = FadingScreen(root, j);

    parts.panel = root->AddComponent<TutorialUI>();
    parts.panel->oUIScreen = screen;
    engine::SceneObject* headingArea = UiKit::Element(a_scene, "Heading", root->transform());
    UiKit::Apply(*headingArea->GetComponent<engine::RectTransform>(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {-56, 50}});
    engine::Text* heading = UiKit::Label(a_scene, headingArea->transform(), "Text", "", "Bold", j.value("headingSize", 28.0f),
                                         a_style.text, engine::TextAnchor::MiddleLeft);
    heading->wrap = false;
    parts.panel->ui_tHeading = heading;

    engine::SceneObject* body = Region(a_scene, "Body", root->transform(), {28, 84}, {-28, -78});
    parts.panel->oDescriptionOnly = Segment(a_scene, body->transform(), "DescriptionOnly", j, a_style, 0.0f);
    const float picture = j.value("pictureWidth", 104.0f);
    TutorialUISegment* withPicture = Segment(a_scene, body->transform(), "ImageAndDescription", j, a_style, picture + 16.0f);
    engine::SceneObject* frame = UiKit::Element(a_scene, "Picture", withPicture->transform());
    UiKit::Apply(*frame->GetComponent<engine::RectTransform>(), {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {picture, picture}});
    parts.panel->oImageAndDescription = withPicture;
    TutorialUISegment* withLink = Segment(a_scene, body->transform(), "DescriptionAndButton", j, a_style, 0.0f);
    AddLinkButton(a_scene, *withLink, a_style);
    parts.panel->oDescriptionAndButton = withLink;

    TutorialUI* panel = parts.panel;
    RectPlacement closePlace{{1, 0}, {1, 0}, {1, 0}, {-24, 22}, UiKit::Vec2(j, "closeSize", {150, 48})};
    engine::Button* close = UiKit::TextButton(a_scene, root->transform(), "CloseButton", j.value("closeLabel", std::string("Got it")),
                                              a_style, true, closePlace);
    close->onClick.AddListener([panel] { panel->UI_Close(); });
    // Enter or Space closes the step as the button does.
    auto* keys = root->AddComponent<TarnwickCore::KeyboardActions>();
    for (engine::KeyCode key : {engine::KeyCode::Return, engine::KeyCode::Space}) {
        TarnwickCore::KeyAction action{"Close step", key, {}};
        action.actions.AddListener([panel] {
            if (panel->IsDisplayingStep()) panel->UI_Close();
        });
        keys->keyActions.push_back(std::move(action));
    }

    engine::SceneObject* holder = a_scene.CreateObject("Tutorial");
    parts.tutorial = holder->AddComponent<Tutorial>();
    parts.tutorial->tTutObjectParent = frame;
    parts.tutorial->fDelay = j.value("fDelay", 1.0f);
    parts.icons = BuildIcons(a_scene, a_canvas, a_layout.value("icons", json::object()), a_style);
    return parts;
}

} // namespace Verdane
