/*
 * Builds the options card and wires its controls to the components that act on them. The card and
 * its settings component come first, then one scrolling page after another, and the tabs last
 * because they need the finished pages. The page functions share the OptionsPanel being filled:
 * they read component pointers from it and store the new controls in it or in those components.
 * Without the desktop flag only the first two pages are built. The key rows can be filled again
 * later, when the number of actions has changed.
 */
#include "ui/OptionsPanel.h"

#include <nlohmann/json.hpp>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "core/audio/AudioManager.h"
#include "input/KeyBindings.h"
#include "ui/ArmedButton.h"
#include "ui/ColumnLayout.h"
#include "ui/ControlsMenu.h"
#include "ui/DisplayMenu.h"
#include "ui/KeyCheck.h"
#include "ui/MenuPanels.h"
#include "ui/PointerUpRelay.h"
#include "ui/ResponsiveRect.h"
#include "ui/PageScrollBar.h"
#include "ui/SettingsMainMenu.h"
#include "ui/SliderArrows.h"
#include "ui/ToggleDebugMode.h"
#include "ui/UIScreen.h"
#include "ui/UiJson.h"
#include "ui/UiKit.h"

namespace Verdane {

using engine::TextAnchor;
using nlohmann::json;

namespace {

// Captions come from the layout's labels object, so a layout can reword one control and leave the
// rest to the fallbacks.
std::string Text(const json& layout, const char* key, const char* fallback) {
    return UiJson::Str(UiJson::Obj(layout, "labels"), key, fallback);
}

engine::SceneObject* Row(const UiKit& kit, engine::SceneObject* page, const std::string& name, float h = -1) {
    engine::SceneObject* row = kit.Node(name, page->transform());
    row->GetComponent<engine::RectTransform>()->sizeDelta = {0, h < 0 ? kit.style().rowHeight : h};
    return row;
}

// A slim bar at the page's right edge, with arrows that say there is more above or below.
void ScrollBar(const UiKit& kit, engine::SceneObject* view, engine::ScrollRect* scroll) {
    engine::SceneObject* holder = kit.Node("ScrollBar", view->transform());
    auto* hr = holder->GetComponent<engine::RectTransform>();
    // The strip is 16 units wide, from 20 to 4 units inside the right edge. The track gives up 24
    // units at each end, the height of the arrow labels placed there further down.
    hr->SetAnchors({1, 0}, {1, 1});
    hr->SetOffsets({-20, 4}, {-4, -4});
    engine::SceneObject* track = kit.Node("Track", holder->transform());
    track->GetComponent<engine::RectTransform>()->SetOffsets({0, 24}, {0, -24});
    engine::Slider* bar = kit.Slider(track, kit.style().textMuted);
    // Bottom to top puts 1 at the upper end, so the bar starts at the top of the page; setting it
    // without notify keeps listeners quiet.
    bar->direction = engine::Slider::Direction::BottomToTop;
    bar->SetValueWithoutNotify(1.0f);
    // The kit's slider lies across; this one stands, so its track and handle area are turned round.
    for (const char* part : {"Track", "HandleArea"}) {
        // The parts are found by name, so these names have to match the ones the kit gives its
        // slider's children.
        auto* rt = track->transform()->Find(part)->gameObject()->GetComponent<engine::RectTransform>();
        rt->SetAnchors({0.5f, 0}, {0.5f, 1});
        rt->SetOffsets({part[0] == 'T' ? -3.0f : 0.0f, part[0] == 'T' ? 0.0f : 10.0f}, {part[0] == 'T' ? 3.0f : 0.0f, part[0] == 'T' ? 0.0f : -10.0f});
    }
    track->transform()->Find("HandleArea")->Find("Handle")->gameObject()->GetComponent<engine::RectTransform>()->SetOffsets({-8, -10}, {8, 10});
    auto* arrows = holder->AddComponent<SliderArrows>();
    arrows->mainSlider = bar;
    engine::Text* up = kit.Label(holder->transform(), "Up", UiKit::Icon("e5ce"), 22, TextAnchor::MiddleCenter, kit.style().textMuted, "Icons");
    up->rectTransform()->SetAnchors({0, 1}, {1, 1});
    up->rectTransform()->SetOffsets({0, -24}, {0, 0});
    engine::Text* down = kit.Label(holder->transform(), "Down", UiKit::Icon("e5cf"), 22, TextAnchor::MiddleCenter, kit.style().textMuted, "Icons");
    down->rectTransform()->SetAnchors({0, 0}, {1, 0});
    down->rectTransform()->SetOffsets({0, 0}, {0, 24});
    arrows->upArrow = up;
    arrows->downArrow = down;
    auto* link = view->AddComponent<PageScrollBar>();
    link->oScroll = scroll;
    link->oBar = bar;
    link->oShown = holder;
}

// A page: a clipped viewport that scrolls its column of rows.
engine::SceneObject* ScrollPage(const UiKit& kit, engine::Transform* parent, const std::string& name) {
    engine::SceneObject* view = kit.Node(name, parent);
    // Below, 96 units stay free for the back button; above, 142 clear the tabs, which start at 84
    // and are 52 high, so end at 136.
    view->GetComponent<engine::RectTransform>()->SetOffsets({0, 96}, {0, -142});
    view->AddComponent<engine::RectMask2D>();
    view->AddComponent<engine::Image>()->color = engine::Color::clear(); // takes drags between the rows
    engine::SceneObject* content = kit.scene().CreateObject("Content", view->transform());
    auto* rt = content->AddComponent<engine::RectTransform>();
    // Anchored and pivoted at its top edge, the content keeps its top in place and grows downwards
    // when its height changes. It starts out 100 units high.
    rt->SetAnchors({0, 1}, {1, 1});
    rt->pivot = {0.5f, 1};
    rt->SetOffsets({0, -100}, {0, 0});
    auto* column = content->AddComponent<ColumnLayout>();
    column->fPadding = kit.style().padding;
    column->fGap = kit.style().gap;
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = rt;
    scroll->viewport = view->GetComponent<engine::RectTransform>();
    scroll->horizontal = false;
    scroll->scrollSensitivity = 40.0f;
    ScrollBar(kit, view, scroll);
    // The content is returned, not the viewport: rows are added to it, while hiding a page means
    // hiding its parent.
    return content;
}

// A label on the left and a row of chips, one of which is chosen.
std::vector<engine::Toggle*> ChipRow(const UiKit& kit, engine::SceneObject* row, const std::string& label,
                                     const std::vector<std::string>& chips) {
    kit.Label(row->transform(), "Label", label, kit.style().fontSize, TextAnchor::MiddleLeft)
        ->rectTransform()->SetAnchors({0, 0}, {0.34f, 1});
    engine::SceneObject* group = kit.Node("Choices", row->transform());
    group->GetComponent<engine::RectTransform>()->SetAnchors({0.34f, 0}, {1, 1});
    auto* toggles = group->AddComponent<engine::ToggleGroup>();
    std::vector<engine::Toggle*> out;
    // A float, so that i / n is not cut to a whole number: with three chips the second spans one
    // third to two thirds. An empty list makes no chips and never divides.
    const float n = static_cast<float>(chips.size());
    for (size_t i = 0; i < chips.size(); ++i) {
        engine::SceneObject* c = kit.Node(chips[i], group->transform());
        auto* rt = c->GetComponent<engine::RectTransform>();
        rt->SetAnchors({i / n, 0}, {(i + 1) / n, 1});
        rt->SetOffsets({4, 6}, {-4, -6});
        engine::Toggle* t = kit.Chip(c, chips[i]);
        t->SetGroup(toggles);
        out.push_back(t);
    }
    // Same order as the chips passed in; callers match the toggles to settings by index.
    return out;
}

void GeneralPage(const UiKit& kit, OptionsPanel& p, engine::SceneObject* page, const json& layout) {
    auto* s = p.settings;
    s->uiMusicVolume = kit.SliderRow(Row(kit, page, "MusicVolume"), Text(layout, "music", "Music"));
    s->uiSFXVolume = kit.SliderRow(Row(kit, page, "EffectsVolume"), Text(layout, "effects", "Sound effects"));
    s->uiNotifications = kit.Switch(Row(kit, page, "Notifications"), Text(layout, "notifications", "Reminders to water"));
    s->uiInvertCameraControls = kit.Switch(Row(kit, page, "InvertCamera"), Text(layout, "invert", "Invert camera controls"));
    s->uiDebugControls = kit.Switch(Row(kit, page, "DebugControls"), Text(layout, "debug", "Debug controls"));
    // Called last, once all five controls have been handed over.
    s->BindControls();
}

void TreePage(const UiKit& kit, OptionsPanel& p, engine::SceneObject* page, const json& layout) {
    SettingsMainMenu* s = p.settings;
    p.restartTutorial = kit.TextButton(Row(kit, page, "RestartTutorial"), Text(layout, "tutorial", "Show the tips again"), "e80c",
                                       ButtonKind::Secondary);
    // The listeners copy the component pointer rather than refer to p, which is a local of the
    // builder and does not live as long as the buttons.
    p.restartTutorial->onClick.AddListener([s] { s->UI_ClearTutorial(); });
    p.resetTree = kit.TextButton(Row(kit, page, "ResetTree"), Text(layout, "reset", "Start this tree again"), "e042", ButtonKind::Danger);
    // Starting again cannot be undone: the first press only asks for a second.
    auto* armed = p.resetTree->gameObject()->AddComponent<ArmedButton>();
    // The caption is looked up by the name Label, which the kit's text button gives it.
    armed->oLabel = p.resetTree->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>();
    armed->sArmedText = Text(layout, "resetConfirm", "Press again: a new seed");
    armed->fnArmed = [] {
        if (TarnwickCore::AudioManager* a = TarnwickCore::AudioManager::Instance()) a->PlayAudioClip("MenuClick", true);
    };
    armed->fnConfirmed = [s] { s->UI_ResetTree(); };
    // Bind comes after the label, the words and both callbacks are in place, so a press cannot
    // meet a half-filled button.
    armed->Bind();
    engine::SceneObject* codeRow = Row(kit, page, "Code");
    engine::InputField* field = kit.Field(codeRow, Text(layout, "code", "Enter a code"), kit.style().fontSize);
    p.code = codeRow->AddComponent<KeyCheck>();
    p.code->ui_InputField = field;
    p.code->BindField();
}

void DisplayPage(const UiKit& kit, OptionsPanel& p, engine::SceneObject* page, const json& layout) {
    auto* d = p.display;
    std::vector<engine::Toggle*> modes = ChipRow(kit, Row(kit, page, "WindowMode"), Text(layout, "window", "Window"),
                                                 {"Window", "Borderless", "Fullscreen"});
    // The index carries the meaning: toggle 0 is Window, 1 Borderless and 2 Fullscreen. Reordering
    // the chips would change which mode each one stands for.
    for (int i = 0; i < 3; ++i) d->ui_tWindowModes[i] = modes[i];
    d->ui_tVsync = kit.Switch(Row(kit, page, "Vsync"), Text(layout, "vsync", "Vertical sync"));
    std::vector<engine::Toggle*> caps = ChipRow(kit, Row(kit, page, "FrameCap"), Text(layout, "frameCap", "Frame rate"),
                                                {"30", "60", "Display"});
    for (int i = 0; i < 3; ++i) d->ui_tFrameCaps[i] = caps[i];
    std::vector<engine::Toggle*> smoothing = ChipRow(kit, Row(kit, page, "AntiAliasing"), Text(layout, "smoothing", "Smooth edges"),
                                                     {"Auto", "Off", "Filter", "MSAA"});
    for (int i = 0; i < 4; ++i) d->ui_tAntiAliasing[i] = smoothing[i];
    engine::SceneObject* scaleRow = Row(kit, page, "InterfaceScale");
    engine::Slider* scale = kit.SliderRow(scaleRow, Text(layout, "scale", "Interface size"));
    // The slider stops at 0.82 of the row, so the value can stand from 0.84 to the edge.
    scale->rectTransform()->SetAnchors({0.42f, 0}, {0.82f, 1});
    d->ui_tScaleValue = kit.Label(scaleRow->transform(), "Value", "100 %", kit.style().fontSize, TextAnchor::MiddleRight, "Bold");
    d->ui_tScaleValue.Get()->rectTransform()->SetAnchors({0.84f, 0}, {1, 1});
    d->ui_sInterfaceScale = scale;
    auto* relay = scale->gameObject()->AddComponent<PointerUpRelay>();
    // The scale is applied when the pointer lets go; doing it at each step of a drag would resize
    // the slider under the pointer.
    relay->fnOnUp = [d] { d->UI_ApplyScale(); };
    d->BindControls();
}

engine::Toggle* Tab(const UiKit& kit, engine::SceneObject* tabs, engine::ToggleGroup* group, int i, int count,
                    const std::string& label) {
    engine::SceneObject* o = kit.Node(label + "Tab", tabs->transform());
    auto* rt = o->GetComponent<engine::RectTransform>();
    // The tabs split the bar evenly: with four, tab 1 spans 0.25 to 0.5; with two it spans 0.5 to
    // 1.
    rt->SetAnchors({static_cast<float>(i) / count, 0}, {static_cast<float>(i + 1) / count, 1});
    rt->SetOffsets({4, 0}, {-4, 0});
    engine::Toggle* t = kit.Chip(o, label);
    t->SetGroup(group);
    return t;
}

void Tabs(const UiKit& kit, OptionsPanel& p, engine::SceneObject* card, const json& layout, int count) {
    engine::SceneObject* tabs = kit.Row("Tabs", card->transform(), 84, 52);
    auto* group = tabs->AddComponent<engine::ToggleGroup>();
    // Both lists must run in the order of the page indices, since i picks the label, the tab and
    // the page together.
    const char* names[OptionsPanel::kPages] = {"general", "tree", "display", "controls"};
    const char* fallback[OptionsPanel::kPages] = {"General", "Tree", "Display", "Controls"};
    for (int i = 0; i < count; ++i) {
        p.tabs[i] = Tab(kit, tabs, group, i, count, Text(layout, names[i], fallback[i]));
        // The array holds the scrolling content; its parent is the viewport with the clip and the
        // bar, and that is what gets shown or hidden. The pointer is taken now, so the pages must
        // exist before the tabs. A missing page leaves a tab that switches nothing.
        engine::SceneObject* page = p.pages[i] ? p.pages[i]->parentObject() : nullptr;
        p.tabs[i]->onValueChanged.AddListener([page](bool on) {
            if (page) page->SetActive(on);
        });
    }
    // No listener runs here: the first page is still active from being built, and the loop below
    // hides the others. They are hidden only now because elements made under an inactive parent
    // would not be set up until it shows.
    p.tabs[0]->SetIsOnWithoutNotify(true);
    for (int i = 1; i < count; ++i)
        if (p.pages[i]) p.pages[i]->parentObject()->SetActive(false);
}

} // namespace

void FillControlsPage(const UiKit& kit, OptionsPanel& p) {
    engine::SceneObject* page = p.pages[OptionsPanel::kControls];
    if (!page || !p.controls) return;
    const KeyBindings& keys = KeyBindings::Of(kit.scene());
    // One row per action means the page is already filled, so a repeat call changes nothing. The
    // reset row is not entered in l_oRows and does not upset the count. On a fresh page with no
    // actions, 0 equals 0 and nothing is made.
    if (p.controls->l_oRows.size() == keys.Actions().size()) return;
    for (const auto& child : page->children()) kit.scene().Destroy(child.get());
    // The entries point at the buttons and texts just destroyed, so they go too.
    p.controls->l_oRows.clear();
    for (const KeyBindings::Action& a : keys.Actions()) {
        engine::SceneObject* row = Row(kit, page, a.sId, kit.style().rowHeight - 6);
        kit.Label(row->transform(), "Label", a.sLabel, kit.style().fontSize, TextAnchor::MiddleLeft)
            ->rectTransform()->SetAnchors({0, 0}, {0.6f, 1});
        engine::SceneObject* keyObj = kit.Node("Key", row->transform());
        keyObj->GetComponent<engine::RectTransform>()->SetAnchors({0.6f, 0}, {1, 1});
        engine::Button* b = kit.TextButton(keyObj, "", "", ButtonKind::Secondary);
        ControlsMenu* controls = p.controls;
        // The listener keeps its own copy of the id and does not depend on the loop's reference to
        // the action.
        const std::string id = a.sId;
        b->onClick.AddListener([controls, id] { controls->UI_StartRebind(id); });
        p.controls->l_oRows.push_back({a.sId, b, keyObj->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>()});
    }
    engine::SceneObject* reset = Row(kit, page, "ResetKeys");
    ControlsMenu* controls = p.controls;
    kit.TextButton(reset, "Default keys", "e5d5", ButtonKind::Secondary)->onClick.AddListener([controls] { controls->UI_ResetKeys(); });
    // Comes last because the key buttons were made with empty captions.
    p.controls->RefreshLabels();
}

OptionsPanel BuildOptionsPanel(const UiKit& kit, engine::Transform* canvas, const json& layout, bool desktop) {
    const UiStyle& st = kit.style();
    OptionsPanel p;
    p.screen = MakeScreen(kit, canvas, "OptionsPanel", layout);
    engine::SceneObject* card = kit.scene().CreateObject("Options", p.screen->transform());
    card->AddComponent<engine::RectTransform>();
    kit.Panel(card, st.panel, st.radius + 6);
    auto* place = card->AddComponent<ResponsiveRect>();
    // The fallbacks stretch the card over the canvas height and take some off: at a height of 720,
    // -48 leaves 672. The width is fixed at 700, or 680 in portrait.
    place->landscape = UiJson::PlacementOf(UiJson::Obj(layout, "landscape"), {{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {700, -48}});
    place->portrait = UiJson::PlacementOf(UiJson::Obj(layout, "portrait"), {{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {680, -120}});
    place->Apply();
    // Needed before the pages, which store their controls in it and point their listeners at it.
    p.settings = card->AddComponent<SettingsMainMenu>();
    engine::SceneObject* title = kit.Row("Title", card->transform(), st.padding, 48);
    kit.Label(title->transform(), "Text", Text(layout, "title", "Options"), st.headingSize, TextAnchor::MiddleCenter, "Bold");
    // The hidden debug switch sits on the title: quick taps, then one more.
    title->AddComponent<engine::Image>()->color = engine::Color::clear();
    p.hiddenSwitch = title->AddComponent<ToggleDebugMode>();
    auto* tapButton = title->AddComponent<engine::Button>();
    ToggleDebugMode* hidden = p.hiddenSwitch;
    tapButton->onClick.AddListener([hidden] { hidden->UI_Tap(); });

    p.pages[OptionsPanel::kGeneral] = ScrollPage(kit, card->transform(), "GeneralPage");
    GeneralPage(kit, p, p.pages[OptionsPanel::kGeneral], layout);
    p.pages[OptionsPanel::kTree] = ScrollPage(kit, card->transform(), "TreePage");
    TreePage(kit, p, p.pages[OptionsPanel::kTree], layout);
    // Each component is added before its page is filled, because the page function reads it from
    // p; FillControlsPage returns at once without one.
    if (desktop) {
        p.pages[OptionsPanel::kDisplay] = ScrollPage(kit, card->transform(), "DisplayPage");
        p.display = card->AddComponent<DisplayMenu>();
        DisplayPage(kit, p, p.pages[OptionsPanel::kDisplay], layout);
        p.pages[OptionsPanel::kControls] = ScrollPage(kit, card->transform(), "ControlsPage");
        p.controls = card->AddComponent<ControlsMenu>();
        FillControlsPage(kit, p);
    }
    // Two tabs are enough without the desktop pages, which relies on general and tree being
    // indices 0 and 1.
    Tabs(kit, p, card, layout, desktop ? OptionsPanel::kPages : 2);
    engine::SceneObject* back = kit.Place("BackButton", card->transform(), {0.5f, 0}, {0.5f, 0}, {0, st.padding}, {280, st.rowHeight});
    p.backButton = kit.TextButton(back, Text(layout, "back", "Done"), "e5ca", ButtonKind::Primary);
    return p;
}

} // namespace Verdane
