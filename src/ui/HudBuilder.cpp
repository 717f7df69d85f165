/*
 * Turns a JSON description into live scene objects: a canvas, a panel stretched over it, and the
 * tools, buttons and texts under that panel. The helpers each make one kind of element from a JSON
 * block and a Style that is read once at the start. Build calls them in order, wires the tool
 * toggles and the menu button to the state manager, adds the states last and returns a Hud of
 * plain pointers to what the scene created. BuildFromFile only reads the file and hands the result
 * to Build.
 */
#include "ui/HudBuilder.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "ambience/BackgroundColour.h"
#include "core/logging/DebugTools.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIResources.h"
#include "engine/ui/Utf8.h"
#include "ui/ToggleLook.h"
#include "ui/UIScreen.h"
#include "ui/UIStateManager.h"

namespace Verdane {

using engine::Color;
using engine::Vector2;
using nlohmann::json;

namespace {
struct Style {
    Color panel, accent, icon, text, onAccent;
    int radius;
};

// Falls back to def unless the key holds an array of at least two entries; further entries are
// ignored, so [10, 20, 30] gives {10, 20}. Entries that are not numbers make get throw.
Vector2 V2(const json& j, const char* key, Vector2 def) {
    if (!j.contains(key) || !j[key].is_array() || j[key].size() < 2) return def;
    return {j[key][0].get<float>(), j[key][1].get<float>()};
}

// The fallback goes into c first, so a missing key or a value that is not a string returns it
// unchanged.
Color Hex(const json& j, const char* key, Color def) {
    Color c = def;
    if (j.contains(key) && j[key].is_string()) engine::Color::FromHex(j[key].get<std::string>().c_str(), c);
    return c;
}

// The icon is written as a hexadecimal code point and becomes UTF-8: "e5d2" is read as 0xE5D2 and
// encoded as the bytes EE 97 92. Text that does not start with a hexadecimal number makes
// std::stoul throw.
std::string Icon(const json& j) {
    return engine::utf8::Encode(static_cast<char32_t>(std::stoul(j.value("icon", std::string("e5d2")), nullptr, 16)));
}

// An element placed by anchor (a point), pivot, position and size from its JSON block.
engine::SceneObject* Place(engine::Scene& s, const std::string& name, engine::Transform* parent, const json& j) {
    engine::SceneObject* o = s.CreateObject(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    Vector2 a = V2(j, "anchor", {0.5f, 0.5f});
    // Both anchor corners get the same point, so the element keeps the size given in its block and
    // does not stretch with its parent.
    rt->SetAnchors(a, a);
    rt->pivot = V2(j, "pivot", {0.5f, 0.5f});
    rt->sizeDelta = V2(j, "size", {100, 100});
    rt->SetAnchoredPosition(V2(j, "position", {0, 0}));
    return o;
}

engine::Image* Panel(engine::Scene& s, engine::SceneObject* o, Color c, int radius) {
    auto* img = o->AddComponent<engine::Image>();
    img->sprite = s.Service<engine::UIResources>().RoundedRectSprite(radius);
    img->type = engine::Image::Type::Sliced;
    img->color = c;
    return img;
}

// The text sits on its own child object, stretched over the parent. Callers therefore place the
// parent, or pull in the edges with SetOffsets afterwards.
engine::Text* Label(engine::Scene& s, engine::SceneObject* parent, const std::string& name, const std::string& text,
                    const char* font, float size, Color c, engine::TextAnchor align) {
    engine::SceneObject* o = s.CreateObject(name, parent->transform());
    auto* t = o->AddComponent<engine::Text>();
    t->rectTransform()->Stretch();
    t->text = text;
    t->font = font;
    t->fontSize = size;
    t->color = c;
    t->alignment = align;
    t->wrap = false;
    return t;
}

engine::Toggle* Tool(engine::Scene& s, engine::SceneObject* bar, const json& tool, int i, const Style& st) {
    engine::SceneObject* o = s.CreateObject(tool.value("name", std::string("Tool")), bar->transform());
    auto* rt = o->AddComponent<engine::RectTransform>();
    // Each tool takes a third of the bar's width: i = 1 spans 1/3 to 2/3. That is why i must stay
    // within 0 to 2, which the loop in Build ensures.
    rt->SetAnchors({i / 3.0f, 0}, {(i + 1) / 3.0f, 1});
    rt->SetOffsets({6, 6}, {-6, -6});
    engine::Image* back = Panel(s, o, Color::clear(), st.radius - 4);
    auto* toggle = o->AddComponent<engine::Toggle>();
    toggle->targetGraphic = back;
    // The mark: an accent disc behind the icon while the tool is chosen.
    engine::SceneObject* markObj = s.CreateObject("Selected", o->transform());
    // Made before the icon and the label so that it lies behind them.
    engine::Image* mark = Panel(s, markObj, st.accent, st.radius - 4);
    mark->rectTransform()->Stretch();
    // The mark covers the whole cell, so it must not catch presses meant for the toggle's own
    // background.
    mark->raycastTarget = false;
    toggle->graphic = mark;
    engine::Text* icon = Label(s, o, "Icon", Icon(tool), "Icons", 40, st.icon, engine::TextAnchor::MiddleCenter);
    // Raising the bottom edge by 16 leaves room for the label and moves the centred icon up by 8.
    icon->rectTransform()->SetOffsets({0, 16}, {0, 0});
    engine::Text* label = Label(s, o, "Label", tool.value("label", std::string()), "Bold", 15, st.text, engine::TextAnchor::LowerCenter);
    label->rectTransform()->SetOffsets({0, 4}, {0, 0});
    // The chosen tool's icon and label turn light on its dark mark, so they keep their contrast.
    auto* look = o->AddComponent<ToggleLook>();
    look->toggle = toggle;
    look->tints.push_back({icon, st.onAccent, st.icon});
    look->tints.push_back({label, st.onAccent, st.text});
    return toggle;
}

// Without a label the icon stands alone in the middle. With one, the icon moves to the left edge,
// 18 in, and the text's left edge moves by 40, which shifts its centre 20 to the right, clear of
// the icon.
engine::Button* IconButton(engine::Scene& s, engine::Transform* parent, const std::string& name, const json& j,
                           const Style& st) {
    engine::SceneObject* o = Place(s, name, parent, j);
    engine::Image* back = Panel(s, o, st.panel, st.radius);
    auto* b = o->AddComponent<engine::Button>();
    b->targetGraphic = back;
    std::string label = j.value("label", std::string());
    engine::Text* icon = Label(s, o, "Icon", Icon(j), "Icons", 40, st.icon,
                               label.empty() ? engine::TextAnchor::MiddleCenter : engine::TextAnchor::MiddleLeft);
    if (label.empty()) return b;
    icon->rectTransform()->SetOffsets({18, 0}, {0, 0});
    Label(s, o, "Label", label, "Bold", 26, st.text, engine::TextAnchor::MiddleCenter)->rectTransform()->SetOffsets({40, 0}, {0, 0});
    return b;
}

std::shared_ptr<BackgroundColour> FindBackground(const std::vector<std::shared_ptr<BackgroundColour>>& all,
                                                 const std::string& name) {
    for (const auto& b : all)
        if (b && b->name() == name) return b;
    return nullptr;
}

// Appends to the manager's list without clearing it, so a second call with the same content would
// add every state again. The manager must not be null here; Build checks that.
void AddStates(const json& hud, UIStateManager* m, UIScreen* inGame,
               const std::vector<std::shared_ptr<BackgroundColour>>& backgrounds) {
    for (const json& e : hud.value("states", json::array())) {
        UIStates id;
        // The id has no value until the name is recognised, so an unknown name has to leave this
        // round before the id is used.
        if (!UIStateFromName(e.value("state", std::string()).c_str(), id)) {
            TarnwickCore::DebugTools::Log("Unknown UI state in the HUD content: " + e.dump(), "UI");
            continue;
        }
        auto st = std::make_shared<UIState>();
        st->sName = UIStateName(id);
        st->oStateName = id;
        st->oSettings.bIsInGame = e.value("inGame", false);
        if (e.value("panel", std::string()) == "InGameUI") st->oScreen = inGame;
        st->oSettings.oBackgroundColour = FindBackground(backgrounds, e.value("background", std::string()));
        // Derived from the lookup, so a state whose background was not found does not try to set a
        // colour.
        st->oSettings.bSetBGColourOnActive = st->oSettings.oBackgroundColour != nullptr;
        m->l_oUIStates.push_back(st);
    }
}
} // namespace

// The manager may be null: the interface is still built, but no states are added and the listeners
// do nothing. Otherwise the listeners keep the plain pointer, so the manager must live as long as
// the toggles and buttons can fire.
Hud HudBuilder::Build(engine::Scene& s, const json& hud, UIStateManager* m,
                      const std::vector<std::shared_ptr<BackgroundColour>>& backgrounds) {
    Style st{Hex(hud, "panelColour", Color::white()), Hex(hud, "accentColour", Color::green()),
             Hex(hud, "iconColour", Color::black()), Hex(hud, "textColour", Color::black()),
             Hex(hud, "onAccentColour", Color::white()), hud.value("panelRadius", 16)};
    Hud h;
    engine::SceneObject* root = s.CreateObject("UICanvas");
    h.canvas = root->AddComponent<engine::Canvas>();
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = V2(hud, "referenceResolution", {1280, 720});
    scaler->matchWidthOrHeight = hud.value("matchWidthOrHeight", 0.5f);

    engine::SceneObject* panel = s.CreateObject("InGameUI", root->transform());
    panel->AddComponent<engine::RectTransform>()->Stretch();
    h.inGamePanel = panel->AddComponent<UIScreen>();
    h.inGamePanel->bRepositionAtStart = false;
    h.inGamePanel->fFadeInSeconds = hud.value("fadeInSeconds", 0.25f);
    h.inGamePanel->fFadeOutSeconds = hud.value("fadeOutSeconds", 0.25f);

    const json& tb = hud.value("toolbar", json::object());
    engine::SceneObject* bar = Place(s, "ToolBar", panel->transform(), tb);
    Panel(s, bar, st.panel, st.radius);
    h.tools = bar->AddComponent<engine::ToggleGroup>();
    std::vector<engine::Toggle*> toggles;
    const json tools = tb.value("tools", json::array());
    // Further entries are ignored because Tool divides the bar into thirds.
    for (size_t i = 0; i < tools.size() && i < 3; ++i) {
        engine::Toggle* t = Tool(s, bar, tools[i], static_cast<int>(i), st);
        t->SetGroup(h.tools);
        UIStates id = UIStates::InGameGrow;
        UIStateFromName(tools[i].value("state", std::string("InGameGrow")).c_str(), id);
        // Seam: the input component sets its tool mode here once it exists; it then asks for the state.
        t->onValueChanged.AddListener([m, id](bool on) {
            // The listener hears a toggle going off as well as on; only the one switched on may
            // ask for its state, or the tool being left would ask too.
            if (on && m) m->SetUIState(id, false);
        });
        toggles.push_back(t);
    }
    // The named pointers follow the order of the JSON array and are set only when there are three
    // tools. With fewer they stay null, though the toggles made so far still work in the group.
    if (toggles.size() == 3) h.growToggle = toggles[0], h.pruneToggle = toggles[1], h.waterToggle = toggles[2];
    // Chosen without notifying, because the listener would ask the manager for a state before
    // AddStates has supplied the list.
    if (h.growToggle) h.growToggle->SetIsOnWithoutNotify(true);

    // A missing block still gives a button: 100 by 100, centred in the panel, with the default
    // icon.
    h.menuButton = IconButton(s, panel->transform(), "MenuButton", hud.value("menuButton", json::object()), st);
    h.menuButton->onClick.AddListener([m] {
        if (m) m->SetUIState(UIStates::InGameMenu, false);
    });
    h.undoButton = IconButton(s, panel->transform(), "UndoButton", hud.value("undoButton", json::object()), st);
    h.decorateButton = IconButton(s, panel->transform(), "DecorateButton", hud.value("decorateButton", json::object()), st);
    h.fastGrowthButton = IconButton(s, panel->transform(), "FastGrowthButton", hud.value("fastGrowthButton", json::object()), st);
    h.fastGrowthButton->gameObject()->SetActive(false); // shown while growth waits from the time away

    const json& nameJ = hud.value("treeName", json::object());
    engine::SceneObject* nameObj = Place(s, "TreeName", panel->transform(), nameJ);
    h.treeName = Label(s, nameObj, "Text", "", "Bold", nameJ.value("fontSize", 32.0f), st.text, engine::TextAnchor::UpperLeft);
    const json& ageJ = hud.value("treeAge", json::object());
    engine::SceneObject* ageObj = Place(s, "TreeAge", panel->transform(), ageJ);
    h.treeAge = Label(s, ageObj, "Text", "", "Regular", ageJ.value("fontSize", 22.0f), st.text, engine::TextAnchor::UpperLeft);

    // Comes after the panel is made, since the states for "InGameUI" take a pointer to it.
    if (m) AddStates(hud, m, h.inGamePanel, backgrounds);
    return h;
}

Hud HudBuilder::BuildFromFile(engine::Scene& s, const std::string& path, UIStateManager* m,
                              const std::vector<std::shared_ptr<BackgroundColour>>& backgrounds) {
    std::ifstream in(path);
    // With exceptions switched off, bad JSON comes back as a discarded value. A file that cannot
    // be opened reads as empty input, which is not valid JSON either, so both cases take the
    // branch below.
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded()) {
        TarnwickCore::DebugTools::Log("Could not read the HUD from " + path + "; using defaults", "UI");
        // Build looks keys up with value(), which needs an object; an empty one makes each lookup
        // use its default.
        j = json::object();
    }
    return Build(s, j, m, backgrounds);
}

} // namespace Verdane
