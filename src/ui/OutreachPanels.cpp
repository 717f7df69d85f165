#include "ui/OutreachPanels.h"

#include <nlohmann/json.hpp>

#include "capture/RatingPrompt.h"
#include "core/GUIScreen.h"
#include "core/Popup.h"
#include "core/PopupManager.h"
#include "core/PopupUI.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/InfoPopup.h"
#include "ui/RandomTips.h"
#include "ui/UIScreen.h"

namespace Verdane {
namespace {

using nlohmann::json;

// A rounded panel placed for landscape and portrait, with its heading and a body text area.
struct Card {
    engine::SceneObject* root = nullptr;
    engine::Text* heading = nullptr;
    engine::Text* body = nullptr;
};

Card MakeCard(engine::Scene& a_scene, engine::Canvas& a_canvas, const std::string& a_sName, const json& a_j,
              const UiKit::Style& a_style, const RectPlacement& a_landscape, const RectPlacement& a_portrait) {
    Card c;
    c.root = UiKit::Element(a_scene, a_sName, a_canvas.transform());
    auto* placement = c.root->AddComponent<AspectPlacement>();
    placement->landscape = UiKit::Placement(a_j.value("landscape", json::object()), a_landscape);
    placement->portrait = UiKit::Placement(a_j.value("portrait", json::object()), a_portrait);
    placement->Apply();
    UiKit::RoundedPanel(a_scene, c.root, a_style.panel, a_style.radius);
    c.root->AddComponent<engine::CanvasGroup>();
    engine::SceneObject* headingArea = UiKit::Element(a_scene, "Heading", c.root->transform());
    UiKit::Apply(*headingArea->GetComponent<engine::RectTransform>(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {-56, 50}});
    c.heading = UiKit::Label(a_scene, headingArea->transform(), "Text", a_j.value("heading", std::string()), "Bold",
                             a_j.value("headingSize", 28.0f), a_style.text, engine::TextAnchor::MiddleLeft);
    c.heading->wrap = false;
    engine::SceneObject* bodyArea = UiKit::Element(a_scene, "Body", c.root->transform());
    auto* rect = bodyArea->GetComponent<engine::RectTransform>();
    rect->Stretch();
    rect->SetOffsets({28, a_j.value("bodyBottom", 84.0f)}, {-28, -78});
    c.body = UiKit::Label(a_scene, bodyArea->transform(), "Text", a_j.value("text", std::string()), "Regular",
                          a_j.value("bodySize", 22.0f), a_style.text, engine::TextAnchor::UpperLeft);
    c.body->wrap = true;
    c.body->lineSpacing = 1.1f;
    return c;
}

UIScreen* Screen(engine::SceneObject* a_root, const json& a_j) {
    auto* screen = a_root->AddComponent<UIScreen>();
    screen->bRepositionAtStart = false;
    screen->fFadeInSeconds = a_j.value("fadeInSeconds", 0.3f);
    screen->fFadeOutSeconds = a_j.value("fadeOutSeconds", 0.25f);
    screen->ToggleOnOff(false, true);
    return screen;
}

RectPlacement BottomRight(engine::Vector2 a_size, float a_fRightInset) {
    return {{1, 0}, {1, 0}, {1, 0}, {-a_fRightInset, 22}, a_size};
}

const RectPlacement kLeft{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 0}, {400, 300}};
const RectPlacement kBottom{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 232}, {672, 250}};

TarnwickCore::CompletionType CompletionFrom(const std::string& a_s) {
    if (a_s == "Never") return TarnwickCore::CompletionType::Never;
    if (a_s == "OnShow") return TarnwickCore::CompletionType::OnShow;
    return TarnwickCore::CompletionType::OnHide;
}

} // namespace

PopupParts BuildPopupWindow(engine::Scene& a_scene, engine::Canvas& a_canvas, const json& a_layout, const UiKit::Style& a_style) {
    const json& j = a_layout.value("popup", json::object());
    Card card = MakeCard(a_scene, a_canvas, "PopupWindow", j, a_style, kLeft, kBottom);
    auto* screen = card.root->AddComponent<TarnwickCore::GUIScreen>();
    screen->fadeInSeconds = j.value("fadeInSeconds", 0.3f);
    screen->fadeOutSeconds = j.value("fadeOutSeconds", 0.25f);
    screen->ToggleOnOff(false, true);
    PopupParts parts;
    parts.window = card.root->AddComponent<TarnwickCore::PopupUI>();
    parts.window->guiScreen = screen;
    parts.window->displayText = card.body;
    parts.window->popupParent = card.root;
    parts.window->delay = j.value("delay", 1.0f);
    TarnwickCore::PopupUI* window = parts.window;
    engine::Button* ok = UiKit::TextButton(a_scene, card.root->transform(), "CloseButton", j.value("closeLabel", std::string("OK")),
                                           a_style, true, BottomRight({150, 48}, 24));
    ok->onClick.AddListener([window] { window->UI_Close(); });
    parts.manager = card.root->AddComponent<TarnwickCore::PopupManager>();
    parts.manager->popupUI = window;
    return parts;
}

InfoParts BuildInfoPopup(engine::Scene& a_scene, engine::Canvas& a_canvas, engine::Transform* a_buttonParent,
                         const json& a_layout, const UiKit::Style& a_style) {
    const json& j = a_layout.value("info", json::object());
    Card card = MakeCard(a_scene, a_canvas, "InfoPopup", j, a_style, {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-24, 0}, {420, 380}},
                         {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -128}, {672, 380}});
    InfoParts parts;
    UIScreen* screen = Screen(card.root, j);
    parts.popup = card.root->AddComponent<InfoPopup>();
    parts.popup->oThisScreen = screen;
    parts.popup->fDelayInSeconds = j.value("fDelayInSeconds", 240.0f);

    // The tip of the day sits under the text, above the buttons.
    engine::SceneObject* tipArea = UiKit::Element(a_scene, "TipLine", card.root->transform());
    UiKit::Apply(*tipArea->GetComponent<engine::RectTransform>(), {{0, 0}, {1, 0}, {0.5f, 0}, {0, 84}, {-56, 84}});
    engine::Text* tipText = UiKit::Label(a_scene, tipArea->transform(), "Text", "", "Regular", j.value("tipSize", 19.0f),
                                         a_style.accent, engine::TextAnchor::MiddleLeft);
    tipText->wrap = true;
    parts.tips = tipText->gameObject()->AddComponent<RandomTips>();

    InfoPopup* popup = parts.popup;
    RandomTips* tips = parts.tips;
    engine::Button* close = UiKit::TextButton(a_scene, card.root->transform(), "CloseButton", j.value("closeLabel", std::string("Close")),
                                              a_style, false, BottomRight({120, 48}, 24));
    close->onClick.AddListener([popup] { popup->UI_CloseButton(); });
    engine::Button* community = UiKit::TextButton(a_scene, card.root->transform(), "CommunityButton",
                                                  j.value("communityLabel", std::string("Join the community")), a_style, true,
                                                  BottomRight({230, 48}, 156));
    community->onClick.AddListener([popup] { popup->UI_DiscordButton(); });
    engine::Button* next = UiKit::TextButton(a_scene, card.root->transform(), "NextTip", j.value("nextTipLabel", std::string("Next tip")),
                                             a_style, false, {{0, 0}, {0, 0}, {0, 0}, {24, 22}, {120, 48}});
    next->onClick.AddListener([tips] { tips->Next(); });

    const json& b = j.value("button", json::object());
    engine::SceneObject* button = UiKit::Element(a_scene, "InfoButton", a_buttonParent);
    UiKit::Apply(*button->GetComponent<engine::RectTransform>(), UiKit::Placement(b, {{1, 1}, {1, 1}, {1, 1}, {-108, -24}, {72, 72}}));
    engine::Image* back = UiKit::RoundedPanel(a_scene, button, a_style.panel, a_style.radius);
    auto* open = button->AddComponent<engine::Button>();
    open->targetGraphic = back;
    UiKit::Label(a_scene, button->transform(), "Icon", UiKit::IconGlyph(b.value("icon", std::string("e88f"))), "Icons", 40.0f,
                 a_style.icon, engine::TextAnchor::MiddleCenter)
        ->wrap = false;
    open->onClick.AddListener([popup] { popup->UI_DisplayButton(); });
    parts.popup->oInfoButton = button;
    parts.button = button;
    return parts;
}

RatingPrompt* BuildRatingPrompt(engine::Scene& a_scene, engine::Canvas& a_canvas, const json& a_layout, const UiKit::Style& a_style) {
    const json& j = a_layout.value("rating", json::object());
    Card card = MakeCard(a_scene, a_canvas, "RatingPrompt", j, a_style, kLeft, kBottom);
    UIScreen* screen = Screen(card.root, j);
    auto* prompt = card.root->AddComponent<RatingPrompt>();
    prompt->oUIScreen = screen;
    engine::Button* rate = UiKit::TextButton(a_scene, card.root->transform(), "RateButton", j.value("rateLabel", std::string("Rate it")),
                                             a_style, true, BottomRight({150, 48}, 24));
    rate->onClick.AddListener([prompt] { prompt->UI_RequestRating(); });
    engine::Button* later = UiKit::TextButton(a_scene, card.root->transform(), "NotNowButton",
                                              j.value("laterLabel", std::string("Not now")), a_style, false, BottomRight({130, 48}, 186));
    later->onClick.AddListener([prompt] { prompt->UI_Close(); });
    return prompt;
}

int RegisterPopups(engine::Scene& a_scene, const json& a_popups) {
    int count = 0;
    for (const json& p : a_popups.value("popups", json::array())) {
        if (!p.is_object() || p.value("name", std::string()).empty()) continue;
        auto popup = std::make_shared<TarnwickCore::Popup>();
        popup->SetName(p["name"].get<std::string>());
        popup->displayText = p.value("text", std::string());
        popup->isProtected = p.value("isProtected", false);
        popup->completionType = CompletionFrom(p.value("completion", std::string("OnHide")));
        a_scene.resources().AddAsset("Popups/" + popup->name(), popup);
        ++count;
    }
    return count;
}

} // namespace Verdane
