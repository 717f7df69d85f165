/*
 * Assembles the tutorial's objects in code and wires them together, taking many sizes and times
 * from the layout JSON with built-in fallbacks. BuildTutorialPanel drives it: PlacedCard makes the
 * card, Segment makes each of the three layouts, and BuildIcons adds the pointer icons beside the
 * card on the canvas. The close button and the keys both end in TutorialUI::UI_Close, which
 * reports to the Tutorial created near the end. The listeners hold raw pointers, so the components
 * they call must live as long as the buttons and keys do.
 */
#include "ui/TutorialPanel.h"

#include <nlohmann/json.hpp>

#include "capture/Weblink.h"
#include "core/components/KeyboardActions.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIResources.h"
#include "ui/ResponsiveRect.h"
#include "ui/SetUIToWorldPos.h"
#include "ui/ShownInPlay.h"
#include "ui/Tutorial.h"
#include "ui/TutorialIconManager.h"
#include "ui/TutorialUI.h"
#include "ui/TutorialUISegment.h"
#include "ui/UIScreen.h"
#include "ui/UiJson.h"
#include "ui/UiKit.h"

namespace Verdane {
namespace {

using nlohmann::json;

// The CanvasGroup goes on first so that UIScreen finds it instead of adding one. The screen starts
// hidden at once, with input off. A card's ResponsiveRect must already be on the object, or its
// placement is not put back.
UIScreen* FadingScreen(engine::SceneObject* a_object, const json& a_j) {
    a_object->AddComponent<engine::CanvasGroup>();
    auto* screen = a_object->AddComponent<UIScreen>();
    screen->bRepositionAtStart = false;
    screen->fFadeInSeconds = UiJson::Num(a_j, "fadeInSeconds", 0.3f);
    screen->fFadeOutSeconds = UiJson::Num(a_j, "fadeOutSeconds", 0.25f);
    screen->ToggleOnOff(false, true);
    // A new screen moves to its default position as it wakes; the panel's own placement goes back on.
    if (auto* placement = a_object->GetComponent<ResponsiveRect>()) placement->Apply();
    return screen;
}

// An element filling its parent less the given insets (left, bottom, right, top).
engine::SceneObject* Inset(const UiKit& a_kit, const std::string& a_sName, engine::Transform* a_parent, float a_l,
                           float a_b, float a_r, float a_t) {
    engine::SceneObject* o = a_kit.Node(a_sName, a_parent);
    o->GetComponent<engine::RectTransform>()->SetOffsets({a_l, a_b}, {-a_r, -a_t});
    return o;
}

// The layouts share one parent, and each has its own screen, so one can fade in while the others
// stay hidden. The text sits in an area of its own: its left inset makes room for a picture, and
// AddLinkButton later changes its offsets.
TutorialUISegment* Segment(const UiKit& a_kit, engine::Transform* a_body, const std::string& a_sName, const json& a_j,
                           float a_fTextLeft) {
    engine::SceneObject* o = a_kit.Node(a_sName, a_body);
    auto* segment = o->AddComponent<TutorialUISegment>();
    segment->oUIScreen = FadingScreen(o, a_j);
    engine::SceneObject* textArea = Inset(a_kit, "Text", o->transform(), a_fTextLeft, 0, 0, 0);
    engine::Text* text = a_kit.Label(textArea->transform(), "Description", "", UiJson::Num(a_j, "bodySize", 21.0f),
                                     engine::TextAnchor::UpperLeft);
    text->wrap = true;
    text->lineSpacing = 1.1f;
    segment->ui_tDescriptionText = text;
    return segment;
}

// Lifts the bottom of the text area by 56 so that the text clears the 46-high button at the bottom
// left, leaving a gap of 10. Run it after Segment, which sets ui_tDescriptionText.
void AddLinkButton(const UiKit& a_kit, TutorialUISegment& a_segment) {
    if (engine::Text* text = a_segment.ui_tDescriptionText.Get())
        text->transform()->parent()->gameObject()->GetComponent<engine::RectTransform>()->SetOffsets({0, 56}, {0, 0});
    engine::SceneObject* place = a_kit.Place("LinkButton", a_segment.transform(), {0, 0}, {0, 0}, {0, 0}, {230, 46});
    engine::Button* button = a_kit.TextButton(place, "", "e89e", ButtonKind::Secondary);
    auto* link = place->AddComponent<Weblink>();
    button->onClick.AddListener([link] { link->UI_ClickLink(); });
    // Without this flag, Activate ignores the button text and the URL.
    a_segment.bHasButton = true;
    a_segment.oLink = link;
    // The label is found by name, so TextButton must have made a "Label" under place by now.
    a_segment.ui_tButtonDescription = place->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>();
}

// The three pointer icons over a soft disc each, and the mover that keeps the shown one over its point.
TutorialIconManager* BuildIcons(const UiKit& a_kit, engine::Canvas& a_canvas, const json& a_j) {
    engine::SceneObject* root = a_kit.Node("TutorialIcons", a_canvas.transform());
    auto* manager = root->AddComponent<TutorialIconManager>();
    auto* mover = root->AddComponent<SetUIToWorldPos>();
    mover->UICanvas = &a_canvas;
    mover->IconManager = manager;
    manager->SetUIPos = mover;
    const float size = UiJson::Num(a_j, "size", 96.0f);
    engine::Color disc{1, 1, 1, 0.72f};
    engine::Color::FromHex(UiJson::Str(a_j, "discColour", "#FFFFFFB8").c_str(), disc);
    const std::pair<const char*, const char*> icons[] = {{"TouchIcon", "touch"}, {"SwipeIcon", "swipe"}, {"HoldIcon", "hold"}};
    // The two arrays run in step: entry i of icons describes the object stored in slot i, so a
    // reorder must change both.
    engine::Weak<engine::SceneObject>* slots[] = {&manager->TouchIcon, &manager->SwipeIcon, &manager->HoldIcon};
    for (int i = 0; i < 3; ++i) {
        const json& spec = UiJson::Obj(a_j, icons[i].second);
        engine::SceneObject* icon =
            a_kit.Place(icons[i].first, root->transform(), {0, 0}, UiJson::V2(spec, "pivot", {0.5f, 0.5f}), {0, 0}, {size, size});
        auto* back = icon->AddComponent<engine::Image>();
        back->sprite = a_kit.scene().Service<engine::UIResources>().CircleSprite(128);
        back->color = disc;
        // The disc must not catch pointer input, as it lies over the very thing it points at.
        back->raycastTarget = false;
        a_kit.Label(icon->transform(), "Glyph", UiKit::Icon(UiJson::Str(spec, "glyph", "e913")), size * 0.66f,
                    engine::TextAnchor::MiddleCenter, "Icons");
        icon->SetActive(false);
        *slots[i] = icon;
    }
    return manager;
}

// Return and Space each get an action with the same listener. The IsDisplayingStep check matters
// because UI_Close completes whatever name was shown last, even when no step is showing.
void CloseWithKeys(engine::SceneObject* a_root, TutorialUI* a_panel) {
    auto* keys = a_root->AddComponent<TarnwickCore::KeyboardActions>();
    for (engine::KeyCode key : {engine::KeyCode::Return, engine::KeyCode::Space}) {
        TarnwickCore::KeyAction action{"Close step", key, {}};
        action.actions.AddListener([a_panel] {
            // A step kept behind an open menu waits for play: Enter there is the menu's.
            if (a_panel->IsDisplayingStep() && ShownInPlay::ShownAt(a_panel->gameObject())) a_panel->UI_Close();
        });
        keys->keyActions.push_back(std::move(action));
    }
}

} // namespace

// For each orientation the built-in default is parsed first and passed as the fallback for the
// authored placement.
engine::SceneObject* PlacedCard(const UiKit& a_kit, engine::Transform* a_parent, const std::string& a_sName,
                                const json& a_layout, const json& a_defaultLandscape, const json& a_defaultPortrait) {
    engine::SceneObject* root = a_kit.Node(a_sName, a_parent);
    auto* placement = root->AddComponent<ResponsiveRect>();
    placement->landscape = UiJson::PlacementOf(UiJson::Obj(a_layout, "landscape"), UiJson::PlacementOf(a_defaultLandscape, {}));
    placement->portrait = UiJson::PlacementOf(UiJson::Obj(a_layout, "portrait"), UiJson::PlacementOf(a_defaultPortrait, {}));
    placement->Apply();
    a_kit.Panel(root, a_kit.style().panel);
    return root;
}

TutorialParts BuildTutorialPanel(const UiKit& a_kit, engine::Canvas& a_canvas, const json& a_layout) {
    const json& j = UiJson::Obj(a_layout, "tutorial");
    TutorialParts parts;
    engine::SceneObject* root =
        PlacedCard(a_kit, a_canvas.transform(), "TutorialPanel", j,
                   {{"anchor", {0, 0.5}}, {"pivot", {0, 0.5}}, {"position", {24, -10}}, {"size", {410, 330}}},
                   {{"anchor", {0.5, 0}}, {"pivot", {0.5, 0}}, {"position", {0, 226}}, {"size", {672, 280}}});
    parts.panel = root->AddComponent<TutorialUI>();
    // Must follow PlacedCard, because FadingScreen applies the ResponsiveRect again that
    // PlacedCard adds.
    parts.panel->oUIScreen = FadingScreen(root, j);
    engine::SceneObject* headingArea = a_kit.Row("Heading", root->transform(), 20, 50);
    engine::Text* heading = a_kit.Label(headingArea->transform(), "Text", "", UiJson::Num(j, "headingSize", 28.0f),
                                        engine::TextAnchor::MiddleLeft, "Bold");
    parts.panel->ui_tHeading = heading;

    // The default landscape card of 410 x 330 leaves a body of 354 x 168 (410 - 28 - 28 and 330 -
    // 84 - 78). The bottom inset of 84 clears the close button, whose top edge is at 22 + 48 = 70
    // by default; a taller "closeSize" eats into that gap.
    engine::SceneObject* body = Inset(a_kit, "Body", root->transform(), 28, 84, 28, 78);
    parts.panel->oDescriptionOnly = Segment(a_kit, body->transform(), "DescriptionOnly", j, 0.0f);
    const float picture = UiJson::Num(j, "pictureWidth", 96.0f);
    // The text starts 16 to the right of the picture: 96 + 16 = 112 with the default width.
    TutorialUISegment* withPicture = Segment(a_kit, body->transform(), "ImageAndDescription", j, picture + 16.0f);
    engine::SceneObject* frame = a_kit.Place("Picture", withPicture->transform(), {0, 1}, {0, 1}, {0, 0}, {picture, picture});
    parts.panel->oImageAndDescription = withPicture;
    TutorialUISegment* withLink = Segment(a_kit, body->transform(), "DescriptionAndButton", j, 0.0f);
    AddLinkButton(a_kit, *withLink);
    parts.panel->oDescriptionAndButton = withLink;

    TutorialUI* panel = parts.panel;
    engine::SceneObject* closePlace =
        a_kit.Place("CloseButton", root->transform(), {1, 0}, {1, 0}, {-24, 22}, UiJson::V2(j, "closeSize", {150, 48}));
    a_kit.TextButton(closePlace, UiJson::Str(j, "closeLabel", "Got it"), "", ButtonKind::Primary)->onClick.AddListener([panel] {
        panel->UI_Close();
    });
    CloseWithKeys(root, panel);

    // Tutorial sits on a scene object of its own, not under the canvas, and takes the picture
    // frame as its tTutObjectParent.
    parts.tutorial = a_kit.scene().CreateObject("Tutorial")->AddComponent<Tutorial>();
    parts.tutorial->tTutObjectParent = frame;
    parts.tutorial->fDelay = UiJson::Num(j, "fDelay", 1.0f);
    parts.icons = BuildIcons(a_kit, a_canvas, UiJson::Obj(a_layout, "icons"));
    return parts;
}

} // namespace Verdane
