/*
 * Assembles the in-game menu card and the credits card out of UiKit parts, with texts, sizes and
 * the list of menu buttons read from JSON. Both begin with the same kind of hidden, fading screen
 * and return a struct of pointers to the parts other code has to reach. The menu is a column of
 * fixed-height rows whose clicks go straight to the InGameMenu passed in. Capture buttons come
 * later, through a separate call that fills a row reserved while the menu was built.
 */
#include "ui/MenuPanels.h"

#include <nlohmann/json.hpp>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/ColumnLayout.h"
#include "ui/EditTreeName.h"
#include "ui/InGameMenu.h"
#include "ui/ResponsiveRect.h"
#include "ui/ScrollingText.h"
#include "ui/UIScreen.h"
#include "ui/UiJson.h"
#include "ui/UiKit.h"

namespace Verdane {

using nlohmann::json;
using engine::TextAnchor;

// A layout without fade times gets 0.25 seconds in and 0.2 out. Showing the screen is left to the
// caller.
UIScreen* MakeScreen(const UiKit& a_kit, engine::Transform* a_canvas, const std::string& a_sName, const json& a_layout) {
    engine::SceneObject* o = a_kit.Node(a_sName, a_canvas);
    auto* screen = o->AddComponent<UIScreen>();
    screen->bRepositionAtStart = false;
    screen->fFadeInSeconds = UiJson::Num(a_layout, "fadeInSeconds", 0.25f);
    screen->fFadeOutSeconds = UiJson::Num(a_layout, "fadeOutSeconds", 0.2f);
    screen->ToggleOnOff(false, true);
    return screen;
}

namespace {

// Any other word, or none, gives a secondary button.
ButtonKind KindOf(const std::string& a_sKind) {
    if (a_sKind == "primary") return ButtonKind::Primary;
    if (a_sKind == "danger") return ButtonKind::Danger;
    return ButtonKind::Secondary;
}

// An action name that is not listed gives an empty function, so the caller must test the result
// before adding it. The lambdas hold a reference to the menu, which therefore has to outlive the
// buttons.
std::function<void()> MenuAction(InGameMenu& m, const std::string& a) {
    if (a == "play") return [&m] { m.UI_PlayButton(); };
    if (a == "load") return [&m] { m.UI_LoadButton(); };
    if (a == "store") return [&m] { m.UI_StoreButton(); };
    if (a == "decorate") return [&m] { m.UI_DecorationButton(); };
    if (a == "options") return [&m] { m.UI_OptionsButton(); };
    if (a == "credits") return [&m] { m.UI_CreditsButton(); };
    if (a == "quit") return [&m] { m.UI_QuitButton(); };
    return {};
}

engine::SceneObject* SizedRow(const UiKit& kit, engine::Transform* parent, const std::string& name, float h) {
    engine::SceneObject* row = kit.Node(name, parent);
    row->GetComponent<engine::RectTransform>()->sizeDelta = {0, h};
    return row;
}

void NameRows(const UiKit& kit, InGameMenuPanel& p, const json& layout) {
    const UiStyle& st = kit.style();
    engine::SceneObject* nameRow = SizedRow(kit, p.card->transform(), "TreeName", 64);
    p.nameField = kit.Field(nameRow, UiJson::Str(layout, "namePlaceholder", "Name your tree"), 30);
    kit.Label(nameRow->transform(), "EditIcon", UiKit::Icon("e3c9"), 26, TextAnchor::MiddleRight, st.textMuted, "Icons")
        ->rectTransform()->SetOffsets({0, 0}, {-16, 0});
    p.nameEditor = nameRow->AddComponent<EditTreeName>();
    // The field is assigned before BindField, since that is the field it binds.
    p.nameEditor->oTreeNameField = p.nameField;
    p.nameEditor->BindField();
    engine::SceneObject* ageRow = SizedRow(kit, p.card->transform(), "TreeAge", 28);
    p.age = kit.Label(ageRow->transform(), "Text", "", st.smallFontSize + 1, TextAnchor::MiddleLeft, st.textMuted);
    p.age->rectTransform()->SetOffsets({16, 0}, {0, 0});
}

} // namespace

InGameMenuPanel BuildInGameMenuPanel(const UiKit& kit, engine::Transform* canvas, const json& layout, InGameMenu& menu,
                                     bool desktop) {
    const UiStyle& st = kit.style();
    InGameMenuPanel p;
    p.screen = MakeScreen(kit, canvas, "InGameMenuPanel", layout);
    p.card = kit.Node("MenuCard", p.screen->transform());
    kit.Panel(p.card, st.panel, st.radius + 6);
    auto* place = p.card->AddComponent<ResponsiveRect>();
    place->landscape = UiJson::PlacementOf(UiJson::Obj(layout, "landscape"), {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {36, 0}, {420, 0}});
    place->portrait = UiJson::PlacementOf(UiJson::Obj(layout, "portrait"), {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 28}, {640, 0}});
    place->Apply();
    auto* column = p.card->AddComponent<ColumnLayout>();
    column->fPadding = st.padding;
    column->fGap = st.gap;
    NameRows(kit, p, layout);
    for (const json& b : layout.value("buttons", json::array())) {
        // A skipped entry makes no row at all, so it leaves no gap in the column.
        if (b.value("desktopOnly", false) && !desktop) continue;
        const std::string action = UiJson::Str(b, "action");
        if (action == "captureRow") {
            // The row is made at the entry's place in the list, so later buttons appear there. A
            // layout without this entry leaves captureRow null.
            p.captureRow = SizedRow(kit, p.card->transform(), UiJson::Str(b, "name", "CaptureRow"), st.rowHeight);
            p.captureRow->SetActive(false);
            continue;
        }
        engine::SceneObject* row = SizedRow(kit, p.card->transform(), UiJson::Str(b, "name", "Button"), st.rowHeight);
        engine::Button* button = kit.TextButton(row, UiJson::Str(b, "label"), UiJson::Str(b, "icon"), KindOf(UiJson::Str(b, "kind")));
        if (auto fn = MenuAction(menu, action)) button->onClick.AddListener(fn);
        // Stays null when the layout has no quit entry or it was skipped as desktop-only, so users
        // of the panel need to test it.
        if (action == "quit") p.quitButton = button;
    }
    // The rows exist only now. The placement is applied again after they are arranged, so it has
    // the last word on the card's rectangle.
    column->Arrange();
    place->Apply();
    return p;
}

// Returns null, and drops the click handler, when the menu was built without a capture row.
engine::Button* AddCaptureButton(const UiKit& kit, InGameMenuPanel& p, const std::string& name, const std::string& label,
                                 const std::string& icon, std::function<void()> click) {
    if (!p.captureRow) return nullptr;
    // Shown first: elements made under an inactive parent are not set up until it shows.
    p.captureRow->SetActive(true);
    engine::Transform* row = p.captureRow->transform();
    // Counted before the new node joins the row, hence the added one.
    const int count = row->childCount() + 1;
    engine::SceneObject* o = kit.Node(name, row);
    engine::Button* b = kit.TextButton(o, label, icon, ButtonKind::Secondary);
    if (click) b->onClick.AddListener(std::move(click));
    // The row's buttons share its width evenly.
    for (int i = 0; i < count; ++i) {
        auto* rt = row->GetChild(i)->gameObject()->GetComponent<engine::RectTransform>();
        // With two buttons the first spans 0 to 0.5 and the second 0.5 to 1; adding a third moves
        // them all to thirds. Inner edges draw in by 5 units each, which leaves 10 between
        // neighbours, while the outer edges stay flush with the row.
        rt->SetAnchors({static_cast<float>(i) / count, 0}, {static_cast<float>(i + 1) / count, 1});
        rt->SetOffsets({i == 0 ? 0.0f : 5.0f, 0}, {i == count - 1 ? 0.0f : -5.0f, 0});
    }
    return b;
}

CreditsPanel BuildCreditsPanel(const UiKit& kit, engine::Transform* canvas, const json& layout) {
    const UiStyle& st = kit.style();
    CreditsPanel p;
    p.screen = MakeScreen(kit, canvas, "CreditsPanel", layout);
    const engine::Vector2 size = UiJson::V2(layout, "size", {620, 560});
    engine::SceneObject* card = kit.Place("CreditsCard", p.screen->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    kit.Panel(card, st.panel, st.radius + 6);
    engine::SceneObject* title = kit.Row("Title", card->transform(), st.padding, 44);
    kit.Label(title->transform(), "Text", UiJson::Str(layout, "title", "Credits"), st.headingSize, TextAnchor::MiddleCenter, "Bold");
    engine::SceneObject* mask = kit.Node("CreditsMask", card->transform());
    // The text window keeps 84 units free above for the title and 100 below for the back button,
    // so the fallback height of 560 leaves 376 for the lines.
    mask->GetComponent<engine::RectTransform>()->SetOffsets({st.padding, 100}, {-st.padding, -84});
    mask->AddComponent<engine::RectMask2D>();
    std::string lines;
    // Entries that are not strings are passed over, since reading them as text would throw.
    for (const json& l : layout.value("lines", json::array()))
        if (l.is_string()) lines += l.get<std::string>() + "\n";
    engine::Text* text = kit.Label(mask->transform(), "CreditsText", lines, st.fontSize - 2, TextAnchor::UpperCenter);
    text->lineSpacing = 1.15f;
    p.scroller = mask->AddComponent<ScrollingText>();
    p.scroller->o_TextComponent = text;
    p.scroller->fStartY = UiJson::Num(layout, "startY", 0.0f);
    engine::SceneObject* back = kit.Place("BackButton", card->transform(), {0.5f, 0}, {0.5f, 0}, {0, st.padding}, {260, st.rowHeight});
    // No listener is added here: the caller binds the returned button.
    p.backButton = kit.TextButton(back, "Back", "e5c4", ButtonKind::Primary);
    return p;
}

} // namespace Verdane
