/*
 * Builds three cards and registers popup data. Each builder takes its own section of the layout,
 * gets a card from MakeCard, adds a screen component that starts switched off, then adds the
 * behaviour component and wires the card's buttons to it. Listeners capture plain component
 * pointers, so those components have to live as long as the buttons do. RegisterPopups stands
 * apart from the cards and only turns JSON entries into assets.
 */
#include "ui/OutreachPanels.h"

#include <nlohmann/json.hpp>

#include "capture/RatingPrompt.h"
#include "capture/Weblink.h"
#include "core/states/GUIScreen.h"
#include "core/popups/Popup.h"
#include "core/popups/PopupManager.h"
#include "core/popups/PopupUI.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/InfoPopup.h"
#include "ui/RandomTips.h"
#include "ui/ResponsiveRect.h"
#include "ui/TutorialPanel.h"
#include "ui/UIScreen.h"
#include "ui/UiJson.h"
#include "ui/UiKit.h"

namespace Verdane {
namespace {

using nlohmann::json;

// A card placed off the tree, with its heading and a body text area above the buttons.
struct Card {
    engine::SceneObject* root = nullptr;
    // The popup window hands this to PopupUI as its display text; on the other cards it keeps the
    // authored text set in MakeCard.
    engine::Text* body = nullptr;
};

// Default placements in landscape and portrait for the popup window and the rating prompt: against
// the left edge at mid height, or centred 226 above the bottom edge. The information card passes
// its own pair, since it sits on the right.
const json kLeft = {{"anchor", {0, 0.5}}, {"pivot", {0, 0.5}}, {"position", {24, -10}}, {"size", {410, 300}}};
const json kBottom = {{"anchor", {0.5, 0}}, {"pivot", {0.5, 0}}, {"position", {0, 226}}, {"size", {672, 250}}};

Card MakeCard(const UiKit& a_kit, engine::Canvas& a_canvas, const std::string& a_sName, const json& a_j,
              const json& a_landscape, const json& a_portrait) {
    Card c;
    c.root = PlacedCard(a_kit, a_canvas.transform(), a_sName, a_j, a_landscape, a_portrait);
    c.root->AddComponent<engine::CanvasGroup>();
    engine::SceneObject* heading = a_kit.Row("Heading", c.root->transform(), 20, 50);
    a_kit.Label(heading->transform(), "Text", UiJson::Str(a_j, "heading"), UiJson::Num(a_j, "headingSize", 28.0f),
                engine::TextAnchor::MiddleLeft, "Bold");
    engine::SceneObject* body = a_kit.Node("Body", c.root->transform());
    // Corner buttons start 22 above the card's lower edge and are 48 high, so they end at 70; the
    // default bottom inset of 84 keeps the text 14 clear of them. A card with more above its
    // buttons needs a larger bodyBottom.
    body->GetComponent<engine::RectTransform>()->SetOffsets({28, UiJson::Num(a_j, "bodyBottom", 84.0f)}, {-28, -78});
    c.body = a_kit.Label(body->transform(), "Text", UiJson::Str(a_j, "text"), UiJson::Num(a_j, "bodySize", 21.0f),
                         engine::TextAnchor::UpperLeft);
    c.body->wrap = true;
    c.body->lineSpacing = 1.1f;
    return c;
}

// Adds the UIScreen that the information and rating cards share and leaves the card switched off.
// The placement can be restored at the end because ResponsiveRect::Apply writes the rectangle even
// when the orientation hasn't changed since it was last applied.
UIScreen* Screen(engine::SceneObject* a_root, const json& a_j) {
    auto* screen = a_root->AddComponent<UIScreen>();
    screen->bRepositionAtStart = false;
    screen->fFadeInSeconds = UiJson::Num(a_j, "fadeInSeconds", 0.3f);
    screen->fFadeOutSeconds = UiJson::Num(a_j, "fadeOutSeconds", 0.25f);
    screen->ToggleOnOff(false, true);
    // A new screen moves to its default position as it wakes; the panel's own placement goes back on.
    if (auto* placement = a_root->GetComponent<ResponsiveRect>()) placement->Apply();
    return screen;
}

// A button at the card's lower right corner, a_fRight in from the edge.
engine::Button* CornerButton(const UiKit& a_kit, engine::SceneObject* a_card, const std::string& a_sName,
                             const std::string& a_sLabel, ButtonKind a_kind, float a_fWidth, float a_fRight) {
    engine::SceneObject* o = a_kit.Place(a_sName, a_card->transform(), {1, 0}, {1, 0}, {-a_fRight, 22}, {a_fWidth, 48});
    return a_kit.TextButton(o, a_sLabel, "", a_kind);
}

// The match is exact and case-sensitive. Any other text, an empty string or "onshow" for instance,
// falls through to OnHide.
TarnwickCore::CompletionType CompletionFrom(const std::string& a_s) {
    if (a_s == "Never") return TarnwickCore::CompletionType::Never;
    if (a_s == "OnShow") return TarnwickCore::CompletionType::OnShow;
    return TarnwickCore::CompletionType::OnHide;
}

// Needs a_parts.popup to be set already, because both the listener and the link back to the button
// use it. The button lives under a_parent and not on the card, so it stays reachable while the
// card is switched off.
void InfoButton(const UiKit& a_kit, InfoParts& a_parts, engine::Transform* a_parent, const json& a_j) {
    // The fallback is a 72 unit square hung from the parent's upper right corner, 192 in and 24
    // down, so it covers 192 to 264 from the right edge.
    const ResponsiveRect::Placement p =
        UiJson::PlacementOf(a_j, {{1, 1}, {1, 1}, {1, 1}, {-192, -24}, {72, 72}});
    // Place takes a single anchor point, so only anchorMin is used and an authored anchorMax has
    // no effect on this button.
    engine::SceneObject* button = a_kit.Place("InfoButton", a_parent, p.anchorMin, p.pivot, p.position, p.size);
    InfoPopup* popup = a_parts.popup;
    a_kit.IconButton(button, UiJson::Str(a_j, "icon", "e88f"), ButtonKind::Plain)->onClick.AddListener([popup] {
        popup->UI_DisplayButton();
    });
    a_parts.popup->oInfoButton = button;
    a_parts.button = button;
}

} // namespace

// Puts the screen, the popup window and its manager on one object, the card's root. The screen is
// made first because PopupUI is given a pointer to it, and the manager last because it is given
// the window.
PopupParts BuildPopupWindow(const UiKit& a_kit, engine::Canvas& a_canvas, const json& a_layout) {
    const json& j = UiJson::Obj(a_layout, "popup");
    Card card = MakeCard(a_kit, a_canvas, "PopupWindow", j, kLeft, kBottom);
    auto* screen = card.root->AddComponent<TarnwickCore::GUIScreen>();
    screen->fadeInSeconds = UiJson::Num(j, "fadeInSeconds", 0.3f);
    screen->fadeOutSeconds = UiJson::Num(j, "fadeOutSeconds", 0.25f);
    screen->ToggleOnOff(false, true);
    PopupParts parts;
    parts.window = card.root->AddComponent<TarnwickCore::PopupUI>();
    parts.window->guiScreen = screen;
    parts.window->displayText = card.body;
    parts.window->popupParent = card.root;
    parts.window->delay = UiJson::Num(j, "delay", 1.0f);
    // The listener captures this copy of the pointer; parts is a local that is gone once the
    // function returns.
    TarnwickCore::PopupUI* window = parts.window;
    CornerButton(a_kit, card.root, "CloseButton", UiJson::Str(j, "closeLabel", "OK"), ButtonKind::Primary, 150, 24)
        ->onClick.AddListener([window] { window->UI_Close(); });
    parts.manager = card.root->AddComponent<TarnwickCore::PopupManager>();
    parts.manager->popupUI = window;
    return parts;
}

// The popup component is made before the buttons, since their listeners capture it, and InfoButton
// runs last because it reads parts.popup.
InfoParts BuildInfoPopup(const UiKit& a_kit, engine::Canvas& a_canvas, engine::Transform* a_buttonParent, const json& a_layout) {
    const json& j = UiJson::Obj(a_layout, "info");
    Card card = MakeCard(a_kit, a_canvas, "InfoPopup", j,
                         {{"anchor", {1, 0.5}}, {"pivot", {1, 0.5}}, {"position", {-24, -10}}, {"size", {498, 400}}},
                         {{"anchor", {0.5, 0}}, {"pivot", {0.5, 0}}, {"position", {0, 226}}, {"size", {672, 340}}});
    InfoParts parts;
    UIScreen* screen = Screen(card.root, j);
    parts.popup = card.root->AddComponent<InfoPopup>();
    parts.popup->oThisScreen = screen;
    // The fallback of 240 seconds is four minutes.
    parts.popup->fDelayInSeconds = UiJson::Num(j, "fDelayInSeconds", 240.0f);

    // The tip of the day sits under the text, above the buttons, with a button to the next one.
    engine::SceneObject* tipArea = a_kit.Node("TipLine", card.root->transform());
    auto* tipRect = tipArea->GetComponent<engine::RectTransform>();
    tipRect->SetAnchors({0, 0}, {1, 0});
    // With the default height the tip covers 84 to 168 above the card's lower edge, so bodyBottom
    // has to be at least 168 for the body text to end above it. The right inset of 84 leaves room
    // for the next button, which reaches 72 in (24 + 48).
    tipRect->SetOffsets({28, 84}, {-84, 84 + UiJson::Num(j, "tipHeight", 84.0f)});
    engine::Text* tipText = a_kit.Label(tipArea->transform(), "Text", "", UiJson::Num(j, "tipSize", 19.0f),
                                        engine::TextAnchor::MiddleLeft, a_kit.style().accent);
    tipText->wrap = true;
    // RandomTips writes to the Text on its own object, so it has to be added here and not on the
    // card. Its list is still empty at this point; tips loaded before its Start are shown then.
    parts.tips = tipText->gameObject()->AddComponent<RandomTips>();
    RandomTips* tips = parts.tips;
    // The height of 126 is the middle of the default tip area (84 + 84 / 2). It doesn't follow
    // tipHeight, so change the two together to keep the button centred.
    engine::SceneObject* next = a_kit.Place("NextTip", card.root->transform(), {1, 0}, {1, 0.5f}, {-24, 126}, {48, 48});
    a_kit.IconButton(next, UiJson::Str(j, "nextTipIcon", "e5e1"), ButtonKind::Secondary)->onClick.AddListener([tips] {
        tips->Next();
    });

    InfoPopup* popup = parts.popup;
    // The three buttons are laid out from the right by hand: Close covers 24 to 134, Community 144
    // to 314 and Support 324 to 474. That leaves 24 of the default 498 width, so a wider button
    // means moving those to its left.
    CornerButton(a_kit, card.root, "CloseButton", UiJson::Str(j, "closeLabel", "Close"), ButtonKind::Secondary, 110, 24)
        ->onClick.AddListener([popup] { popup->UI_CloseButton(); });
    CornerButton(a_kit, card.root, "CommunityButton", UiJson::Str(j, "communityLabel", "Community"), ButtonKind::Primary, 170, 144)
        ->onClick.AddListener([popup] { popup->UI_DiscordButton(); });
    engine::Button* write = CornerButton(a_kit, card.root, "SupportButton", UiJson::Str(j, "supportLabel", "Write to us"),
                                         ButtonKind::Secondary, 150, 324);
    auto* mail = write->gameObject()->AddComponent<Weblink>();
    mail->bEmail = true;
    mail->sEmailSubject = UiJson::Str(j, "supportSubject", "Verdane");
    write->onClick.AddListener([mail] { mail->UI_ClickLink(); });
    parts.support = mail;
    InfoButton(a_kit, parts, a_buttonParent, UiJson::Obj(j, "button"));
    return parts;
}

RatingPrompt* BuildRatingPrompt(const UiKit& a_kit, engine::Canvas& a_canvas, const json& a_layout) {
    const json& j = UiJson::Obj(a_layout, "rating");
    Card card = MakeCard(a_kit, a_canvas, "RatingPrompt", j, kLeft, kBottom);
    UIScreen* screen = Screen(card.root, j);
    auto* prompt = card.root->AddComponent<RatingPrompt>();
    prompt->oUIScreen = screen;
    // This button covers 24 to 174 from the right and the next one 186 to 326, which fits the 410
    // wide landscape card.
    CornerButton(a_kit, card.root, "RateButton", UiJson::Str(j, "rateLabel", "Rate it"), ButtonKind::Primary, 150, 24)
        ->onClick.AddListener([prompt] { prompt->UI_RequestRating(); });
    CornerButton(a_kit, card.root, "NotNowButton", UiJson::Str(j, "laterLabel", "Not now"), ButtonKind::Secondary, 140, 186)
        ->onClick.AddListener([prompt] { prompt->UI_Close(); });
    return prompt;
}

// A missing "popups" key gives an empty array and a count of 0, but a_popups itself must be an
// object or value() throws.
int RegisterPopups(engine::Scene& a_scene, const json& a_popups) {
    int count = 0;
    for (const json& p : a_popups.value("popups", json::array())) {
        // An entry without a name has no asset path to go under, so it is passed over and not
        // counted.
        if (!p.is_object() || UiJson::Str(p, "name").empty()) continue;
        auto popup = std::make_shared<TarnwickCore::Popup>();
        popup->SetName(UiJson::Str(p, "name"));
        popup->displayText = UiJson::Str(p, "text");
        // Missing means false; a value that is present but not a boolean makes value() throw.
        popup->isProtected = p.value("isProtected", false);
        popup->completionType = CompletionFrom(UiJson::Str(p, "completion", "OnHide"));
        // The name completes the asset path. Names aren't compared with each other, so entries
        // sharing one are each added and counted.
        a_scene.resources().AddAsset("Popups/" + popup->name(), popup);
        ++count;
    }
    return count;
}

} // namespace Verdane
