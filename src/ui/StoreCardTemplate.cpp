/*
 * Builds a catalogue card's object tree in code and wraps the builder as a named template.
 * StoreCardTemplate creates nothing itself: the stored builder runs later, with the scene and
 * parent it is given. BuildCard then adds the StoreCard component, makes the picture, caption,
 * foot controls and locked badge, and writes each into that component. The caption starts empty,
 * and StoreUI::MakeCard fills it after initialising the card.
 */
#include <nlohmann/json.hpp>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/CarouselCardCover.h"
#include "ui/CataloguePanel.h"
#include "ui/StoreCard.h"
#include "ui/UiJson.h"
#include "ui/UiKit.h"

namespace Verdane {

using engine::TextAnchor;
using nlohmann::json;

namespace {

// The vertical offsets below add up to this height. Measured from the top, the picture spans 10 to
// 156, the caption 158 to 192 and the foot strip 194 to 242, which leaves 10 below it. Changing
// either constant moves these edges against each other.
constexpr float kCardHeight = 252.0f;
constexpr float kPictureHeight = 146.0f;

std::string Label(const json& layout, const char* key, const char* fallback) {
    return UiJson::Str(UiJson::Obj(layout, "labels"), key, fallback);
}

// A control group at the card's foot with one button.
engine::SceneObject* Controls(const UiKit& kit, engine::SceneObject* card, const char* name, const std::string& label,
                              const char* icon, void (StoreCard::*handler)(), StoreCard* owner) {
    engine::SceneObject* group = kit.Node(name, card->transform());
    group->GetComponent<engine::RectTransform>()->SetAnchors({0, 0}, {1, 0});
    group->GetComponent<engine::RectTransform>()->SetOffsets({10, 10}, {-10, 58});
    engine::SceneObject* b = kit.Node("Button", group->transform());
    engine::Button* button = kit.TextButton(b, label, icon, ButtonKind::Primary);
    // The lambda holds a raw owner pointer. The button hangs under the card object that carries
    // the owner, so both belong to one object tree.
    button->onClick.AddListener([owner, handler] { (owner->*handler)(); });
    // A narrow card has no room for the icon beside its word.
    if (engine::Transform* i = b->transform()->Find("Icon")) i->gameObject()->SetActive(false);
    if (engine::Transform* l = b->transform()->Find("Label")) {
        auto* text = l->gameObject()->GetComponent<engine::Text>();
        text->alignment = TextAnchor::MiddleCenter;
        text->fontSize = kit.style().smallFontSize + 1;
        text->rectTransform()->SetOffsets({4, 0}, {-4, 0});
    }
    return group;
}

engine::SceneObject* LockedBadge(const UiKit& kit, engine::SceneObject* card, StoreCard& c) {
    engine::SceneObject* badge = kit.Node("Locked", card->transform());
    auto* rt = badge->GetComponent<engine::RectTransform>();
    rt->SetAnchors({0, 0}, {1, 0});
    // The same rectangle as the control groups, so the badge takes their place at the foot instead
    // of needing room of its own.
    rt->SetOffsets({10, 10}, {-10, 58});
    kit.Panel(badge, kit.style().panelSoft, kit.style().radius - 6);
    kit.Label(badge->transform(), "Icon", UiKit::Icon("e897"), 22, TextAnchor::MiddleLeft, kit.style().text, "Icons")
        ->rectTransform()->SetOffsets({10, 0}, {0, 0});
    // Left empty here, because the number of days is known only to StoreUI::LoadCards, which
    // writes it for timed-unlock cards.
    c.ui_tLockedText = kit.Label(badge->transform(), "Text", "", kit.style().smallFontSize - 2, TextAnchor::MiddleCenter);
    c.ui_tLockedText.Get()->rectTransform()->SetOffsets({26, 0}, {-4, 0});
    c.ui_tLockedText.Get()->wrap = true;
    badge->SetActive(false);
    return badge;
}

engine::SceneObject* BuildCard(const UiKit& kit, const json& layout, engine::Scene& scene, engine::Transform* parent) {
    engine::SceneObject* card = scene.CreateObject("StoreCard", parent);
    auto* rt = card->AddComponent<engine::RectTransform>();
    rt->sizeDelta = {200, kCardHeight};
    kit.Panel(card, kit.style().panelSoft, kit.style().radius);
    // Added before the parts, since each part is stored in it and the foot buttons capture it.
    auto* c = card->AddComponent<StoreCard>();
    engine::SceneObject* pic = kit.Node("Picture", card->transform());
    pic->GetComponent<engine::RectTransform>()->SetAnchors({0, 1}, {1, 1});
    pic->GetComponent<engine::RectTransform>()->SetOffsets({10, -10 - kPictureHeight}, {-10, -10});
    auto* image = pic->AddComponent<engine::Image>();
    image->color = engine::Color::clear(); // until the item's picture is there
    // The picture takes no presses, so it does not block what lies around or under it.
    image->raycastTarget = false;
    c->ui_iPreviewImage = image;
    engine::SceneObject* caption = kit.Node("Caption", card->transform());
    caption->GetComponent<engine::RectTransform>()->SetAnchors({0, 1}, {1, 1});
    caption->GetComponent<engine::RectTransform>()->SetOffsets({8, -kPictureHeight - 46}, {-8, -kPictureHeight - 12});
    c->ui_tCaption = kit.Label(caption->transform(), "Text", "", kit.style().smallFontSize, TextAnchor::MiddleCenter, "Bold");
    // These four groups fill one and the same strip and are not hidden here, unlike the badge.
    // Which of them shows has to be settled on the finished card.
    c->oDecorationUI = Controls(kit, card, "DecorationUI", Label(layout, "place", "Place"), "e145", &StoreCard::UI_Place, c);
    c->oPotUI = Controls(kit, card, "PotUI", Label(layout, "try", "Try it"), "e8d4", &StoreCard::UI_LoadPot, c);
    c->oTreeUI = Controls(kit, card, "TreeUI", Label(layout, "plant", "Plant"), "ea35", &StoreCard::UI_LoadTree, c);
    c->oTreeStoreUI = Controls(kit, card, "TreeStoreUI", Label(layout, "greenhouse", "Grow one"), "ea63", &StoreCard::UI_Greenhouse, c);
    c->oLockedUI = LockedBadge(kit, card, *c);
    // Over everything while the card is beside the centre: a press chooses the card.
    engine::SceneObject* cover = kit.Node("Cover", card->transform());
    // Clear but not taken out of raycasts, so the cover can catch a press without being seen.
    cover->AddComponent<engine::Image>()->color = engine::Color::clear();
    auto* coverButton = cover->AddComponent<engine::Button>();
    auto* covering = card->AddComponent<CarouselCardCover>();
    covering->oCarouselCoverButtonUI = cover;
    coverButton->onClick.AddListener([covering] { covering->UI_SetCardAsActiveInCarouselSelection(); });
    return card;
}

} // namespace

engine::Template StoreCardTemplate(const UiKit& kit, const json& layout) {
    engine::Template t;
    t.name = "StoreCard";
    t.path = "UI/StoreCard";
    // Kit and layout are captured by value because the builder runs after this function has
    // returned, when references to its arguments could dangle.
    t.build = [kit, layout](engine::Scene& scene, engine::Transform* parent) { return BuildCard(kit, layout, scene, parent); };
    return t;
}

} // namespace Verdane
