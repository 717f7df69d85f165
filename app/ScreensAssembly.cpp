/*
 * Builds the panels that open over the garden's HUD, ties them to the UI states that show them and
 * connects their buttons to the menu, the camera, the save slots and the clock. AssembleScreens
 * sets the order: the InGameMenu component comes first because the HUD and the panels are wired to
 * it, then panels are built and attached, and only then are buttons without a reachable panel
 * switched off. The button callbacks keep plain pointers and references to these components, so
 * the components have to live as long as the buttons do.
 */
#include "ScreensAssembly.h"

#include <nlohmann/json.hpp>

#include "SceneAssembly.h"
#include "engine/platform/PlatformServices.h"
#include "HudAssembly.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/KeyboardNavigation.h"
#include "engine/ui/Toggle.h"
#include "input/CameraController.h"
#include "input/KeyBindings.h"
#include "input/UserInput.h"
#include "engine/ui/Text.h"
#include "persistence/SaveLoadTree.h"
#include "persistence/SaveSlots.h"
#include "simulation/TimeManager.h"
#include "ui/DisplayOptions.h"
#include "ui/InGameMenu.h"
#include "ui/LoadScreen.h"
#include "ui/StoreUI.h"
#include "ui/ConfirmCancel.h"
#include "ui/ScrollingText.h"
#include "ui/ShowDebugButtons.h"
#include "ui/SettingsMainMenu.h"
#include "ui/TextMirror.h"
#include "ui/UIScreen.h"
#include "ui/UIStateManager.h"
#include "ui/UiJson.h"
#include "ui/UiKit.h"
#include "ui/Wiggle.h"

namespace VerdaneApp {

using namespace Verdane;
using nlohmann::json;

namespace {

// A panel's layout block with the screen-wide fade times, so each panel fades alike.
json PanelLayout(const json& all, const char* key) {
    json j = UiJson::Obj(all, key);
    // A fade time in the panel's own block wins; the shared one only fills a gap. If neither block
    // has it, the key stays absent and the panel builder sees no value.
    for (const char* fade : {"fadeInSeconds", "fadeOutSeconds"})
        if (!j.contains(fade) && all.contains(fade)) j[fade] = all[fade];
    return j;
}

// A state the manager does not know is skipped without a message. Several states may share one
// screen, and HasPanel later tests the oScreen pointer set here.
void Attach(UIStateManager& states, UIStates state, UIScreen* screen) {
    if (std::shared_ptr<UIState> s = states.GetStateByName(state)) s->oScreen = screen;
}

bool HasPanel(const UIStateManager& states, UIStates state) {
    std::shared_ptr<UIState> s = states.GetStateByName(state);
    return s && s->oScreen;
}

// No control may lead to a state without a panel: those that would are left out until it exists.
void HideUnreachable(const UIStateManager& states, GardenHud& hud, const InGameMenuPanel& menu) {
    struct Entry {
        const char* name;
        UIStates state;
    };
    for (Entry e : {Entry{"LoadButton", UIStates::LoadScreen}, Entry{"StoreButton", UIStates::Store},
                    Entry{"CreditsButton", UIStates::Credits}, Entry{"OptionsButton", UIStates::Options}}) {
        if (HasPanel(states, e.state)) continue;
        // The button is looked up by name under the menu card, so these names must match those the
        // panel builder gives. A name that is not found is passed over.
        if (engine::Transform* t = menu.card->transform()->Find(e.name)) t->gameObject()->SetActive(false);
    }
    // BuildCatalogue attaches one screen to Store and InGameDecoration together, so testing Store
    // answers for both.
    if (hud.hud.decorateButton && !HasPanel(states, UIStates::Store)) hud.hud.decorateButton->gameObject()->SetActive(false);
}

void WireHud(GardenHud& hud, InGameMenu& menu, GardenScene& garden) {
    Hud& h = hud.hud;
    if (h.menuButton) {
        // Drops whatever listeners the button came with, so a press runs the menu's handler alone.
        // The decorate and undo buttons keep theirs and gain one.
        h.menuButton->onClick.RemoveAllListeners();
        h.menuButton->onClick.AddListener([&menu] { menu.UI_MainMenuButton(); });
    }
    if (h.decorateButton) h.decorateButton->onClick.AddListener([&menu] { menu.UI_DecorationButton(); });
    if (h.undoButton) {
        h.undoButton->gameObject()->AddComponent<Wiggle>();
        h.undoButton->onClick.AddListener([&menu] { menu.UI_Undo(); });
        menu.oUndoButton = h.undoButton->gameObject();
    }
    // The input component tells the menu about tool changes (the undo button goes with pruning).
    if (UserInput* input = garden.input.input) {
        input->oLinks.inputModeChanged = [&menu](InputMode mode) { menu.InputModeChanged(mode == InputMode::Prune); };
        // The link above reports changes from now on, so the current mode is passed once by hand
        // to start the menu in step with the input component.
        menu.InputModeChanged(input->oInputMode() == InputMode::Prune);
    }
    // Comes after oUndoButton is set and the mode is passed on, so this call has the last word on
    // the undo button at start.
    menu.HideUndoButton();
    if (garden.saver) garden.saver->oInGameMenu = &menu;
}

// Keeps a text showing the tree's age by giving it a TextMirror whose source asks for the clock at
// each call instead of holding a pointer. While there is no clock the source yields an empty
// string.
void AgeMirror(engine::Text* text) {
    if (!text) return;
    auto* age = text->gameObject()->AddComponent<TextMirror>();
    age->oText = text;
    age->fnSource = [] {
        const TimeManager* clock = TimeManager::Instance();
        return clock ? clock->sAgeText() : std::string();
    };
}

// The main menu and the delete slider; the camera's sideways slide opens the next slot while the
// garden is out of view.
void BuildSlotScreens(const UiKit& kit, engine::Transform* canvas, const json& layout, GardenScene& garden, GardenScreens& out) {
    UIStateManager* states = garden.hud.states;
    out.saveSlots = BuildSaveSlotPanel(kit, canvas, PanelLayout(layout, "saveSlots"));
    // Built second because it takes the load screen that the slot panel has just created.
    out.deleteSave = BuildDeleteSavePanel(kit, canvas, PanelLayout(layout, "deleteSave"), *out.saveSlots.loadScreen);
    AgeMirror(out.saveSlots.age);
    LoadScreen* screen = out.saveSlots.loadScreen;
    screen->oCameraController = garden.rig.controller;
    out.deleteSave.cancel->onClick.AddListener([states] { states->UI_Back(); });
    if (garden.slots) {
        garden.slots->oLoadScreen = screen;
        // The slot list and the load screen each hold the other, so both links are set together;
        // without a slot list neither is.
        screen->oSaveSlots = garden.slots;
        // The slot limit comes from the same layout block as the panel, and is 5 when the block
        // does not give one.
        garden.slots->iAbsoluteMaxSaveSlots = TarnwickCore::IntRef(static_cast<int>(UiJson::Num(UiJson::Obj(layout, "saveSlots"), "slots", 5)));
    }
    if (CameraController* camera = garden.rig.controller) {
        camera->oLinks.offscreenLoad = [screen] { screen->OffscreenLoad(); };
        UIScreen* panel = out.saveSlots.screen;
        // The camera switches the panel directly here, without asking the state manager for a
        // change of state.
        camera->oLinks.fadeLoadScreen = [panel](bool on) { panel->ToggleOnOff(on, false); };
    }
    Attach(*states, UIStates::LoadScreen, out.saveSlots.screen);
    Attach(*states, UIStates::DeleteSave, out.deleteSave.screen);
}

// The catalogue serves four states; the pot dialog follows a pot tried from it.
void BuildCatalogue(const UiKit& kit, engine::Transform* canvas, const std::string& contentDir, GardenScene& garden,
                    GardenScreens& out) {
    UIStateManager* states = garden.hud.states;
    json layout = UiJson::ReadFile(contentDir + "/ui/catalogue.json");
    int hidden = 0;
    out.catalogue = BuildCataloguePanel(kit, canvas, layout, hidden);
    out.confirmPot = BuildConfirmPotPanel(kit, canvas, layout);
    // The catalogue builder reports in hidden the layers the garden camera must not draw, as a bit
    // mask. A value of 0x300 would clear bits 8 and 9 and leave the others; 0 changes nothing.
    if (garden.rig.camera) garden.rig.camera->cullingMask &= ~hidden;
    for (UIStates s : {UIStates::Store, UIStates::ContinueGamePots, UIStates::ContinueGameTrees, UIStates::InGameDecoration})
        Attach(*states, s, out.catalogue.screen);
    Attach(*states, UIStates::ConfirmCancel, out.confirmPot.screen);
    states->oStoreUI = out.catalogue.store;
    // One close button serves all the catalogue's states, so the handler reads the current state
    // at the click rather than when it is wired. With no current state it takes the ordinary step
    // back.
    out.catalogue.close->onClick.AddListener([states] {
        // The pot page of a new tree is the last step of making it: closing goes to the garden.
        const UIState* current = states->CurrentState();
        if (current && current->StateName() == UIStates::ContinueGamePots) return states->UI_BackToGame();
        states->UI_Back();
    });
    out.confirmPot.dialog->oUIStateManager = states;
    out.confirmPot.dialog->oSaveSlots = garden.slots;
    // The garden stays live under the dialog: its buttons must not also turn the view.
    for (engine::Button* b : {out.confirmPot.keep, out.confirmPot.putBack}) HookPointer(b->gameObject(), garden.rig.controller);
}

// The in-game menu's debug controls: a "Debug" button in play (shown with the options' debug
// switch) that opens a row of time skips.
void DebugControls(const UiKit& kit, GardenScreens& out, GardenScene& garden) {
    Verdane::UIScreen* panel = garden.hud.hud.inGamePanel;
    if (!panel || !out.menu) return;
    engine::SceneObject* strip = kit.Place("DebugControls", panel->transform(), {0.5f, 1}, {0.5f, 1}, {-70, -24}, {420, 44});
    engine::SceneObject* open = kit.Place("DebugButton", strip->transform(), {0.5f, 1}, {0.5f, 1}, {0, 0}, {140, 44});
    engine::Button* toggle = kit.TextButton(open, "Debug", "", ButtonKind::Secondary);
    engine::SceneObject* row = kit.Place("DebugButtons", strip->transform(), {0.5f, 1}, {0.5f, 1}, {0, -52}, {420, 44});
    auto* group = row->AddComponent<engine::CanvasGroup>();
    auto* buttons = row->AddComponent<ShowDebugButtons>();
    buttons->oButtonGroup = group;
    toggle->onClick.AddListener([buttons] { buttons->UI_ToggleButtons(); });
    const std::pair<const char*, float> skips[] = {{"+1 hour", 1}, {"+1 day", 24}, {"+1 week", 168}};
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* o = kit.Node(skips[i].first, row->transform());
        // Each button takes a third of the row and is inset by 3 on both sides. In the row of 420,
        // the second one spans 140 to 280 and so is drawn from 143 to 277.
        o->GetComponent<engine::RectTransform>()->SetAnchors({i / 3.0f, 0}, {(i + 1) / 3.0f, 1});
        o->GetComponent<engine::RectTransform>()->SetOffsets({3, 0}, {-3, 0});
        // Copied into a local so that each callback keeps its own number of hours after the loop
        // and the table are gone; a week is 7 * 24 = 168.
        const float hours = skips[i].second;
        kit.TextButton(o, skips[i].first, "", ButtonKind::Secondary)->onClick.AddListener([hours] {
            if (TimeManager* clock = TimeManager::Instance()) clock->DebugSkipHours(hours);
        });
    }
    // Runs once all the buttons exist, and the true argument takes in inactive ones, so a button
    // hidden at this moment is hooked as well.
    for (engine::Button* b : strip->GetComponentsInChildren<engine::Button>(true)) HookPointer(b->gameObject(), garden.rig.controller);
    // The menu receives the whole strip, so switching that one object covers both the Debug button
    // and its row of skips.
    out.menu->l_oDebugControls.push_back(strip);
}

// Tab, arrows and Enter through every panel, with a ring on the focused control.
void KeyboardControl(engine::Scene& scene, const UiKit& kit, GardenScreens& out, UIStateManager* states) {
    auto* nav = scene.CreateObject("KeyboardNavigation")->AddComponent<engine::KeyboardNavigation>();
    nav->ringColor = kit.style().focus;
    // In play the arrows may be turning the view; Tab starts the focus there.
    nav->arrowsStartFocus = [states] {
        const UIState* current = states->CurrentState();
        // Having no current state counts as being out of play, so the arrows may start the focus
        // then too.
        return !current || !current->Settings().IsInGame();
    };
    // Must run after BuildCatalogue, which fills in the store. Without a store only the card rows
    // are left out; the ring and the arrow rule are already set.
    StoreUI* store = out.catalogue.store;
    if (!store) return;
    for (engine::Transform* row : {store->tDecorationCardParent, store->tPotCardParent, store->tTreeCardParent})
        if (row) nav->horizontalOwners.push_back(row->gameObject());
}

// AssembleScreens calls this on every platform, whatever the desktop flag says. The display
// options are loaded before Apply so that the values from the file are the ones put in force, and
// the scene must already have its PlatformServices.
void LoadDesktopFiles(engine::Scene& scene) {
    const engine::IFileSystem& files = scene.Service<engine::PlatformServices>().files();
    KeyBindings::Of(scene).Load(files);
    DisplayOptions::Of(scene).Load(files);
    DisplayOptions::Of(scene).Apply();
}

} // namespace

GardenScreens AssembleScreens(engine::Scene& scene, const std::string& contentDir, GardenScene& garden,
                              engine::PlatformKind platform, std::function<void()> quit) {
    GardenScreens out;
    UIStateManager* states = garden.hud.states;
    Hud& hud = garden.hud.hud;
    // The steps below dereference both the state manager and the canvas, so without either one an
    // empty result is returned and nothing is built.
    if (!states || !hud.canvas) return out;
    const json layout = UiJson::ReadFile(contentDir + "/ui/screens.json");
    UiKit kit(scene, UiStyle::FromJson(UiJson::Obj(layout, "style")));
    engine::Transform* canvas = hud.canvas->transform();
    const bool desktop = !engine::IsMobile(platform);

    out.menu = hud.canvas->gameObject()->AddComponent<InGameMenu>();
    out.menu->oUIStateManager = states;
    out.menu->oCameraController = garden.rig.controller;
    out.menu->fnQuitApplication = std::move(quit);
    WireHud(garden.hud, *out.menu, garden);

    out.inGameMenu = BuildInGameMenuPanel(kit, canvas, PanelLayout(layout, "inGameMenu"), *out.menu, desktop);
    AgeMirror(out.inGameMenu.age);
    out.options = BuildOptionsPanel(kit, canvas, PanelLayout(layout, "options"), desktop);
    out.options.settings->oInGameMenu = out.menu;
    out.options.settings->oUIStateManager = states;
    out.options.settings->oCameraController = garden.rig.controller;
    out.credits = BuildCreditsPanel(kit, canvas, PanelLayout(layout, "credits"));
    for (engine::Button* back : {out.options.backButton, out.credits.backButton})
        if (back) back->onClick.AddListener([states] { states->UI_Back(); });

    Attach(*states, UIStates::InGameMenu, out.inGameMenu.screen);
    Attach(*states, UIStates::Options, out.options.screen);
    Attach(*states, UIStates::Credits, out.credits.screen);
    BuildSlotScreens(kit, canvas, layout, garden, out);
    BuildCatalogue(kit, canvas, contentDir, garden, out);
    KeyboardControl(scene, kit, out, states);
    DebugControls(kit, out, garden);
    InGameMenu* menu = out.menu;
    // On desktop the state manager's request for the menu runs the same handler as the HUD's menu
    // button; on mobile the link is left as it was.
    if (desktop) states->links.openMenu = [menu] { menu->UI_MainMenuButton(); };
    // Has to follow every Attach call: run earlier, it would find states still without a panel and
    // switch off buttons that do lead somewhere.
    HideUnreachable(*states, garden.hud, out.inGameMenu);
    LoadDesktopFiles(scene);
    return out;
}

} // namespace VerdaneApp
