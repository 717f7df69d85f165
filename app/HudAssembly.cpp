/*
 * Builds the in-game HUD over a garden that has already been assembled and ties the two together.
 * AssembleHud reads the look for the background, builds the panels from the content folder around
 * an inactive UIStateManager, and wakes that manager once its links are set. It then hands the
 * clock and the tree the HUD elements they write to, sets up the fast-growth effect and hooks the
 * controls' pointer events. Optional parts of the garden and the HUD are tested before use, and a
 * missing one drops its feature without stopping the rest.
 */
#include "HudAssembly.h"

#include "GardenComponents.h"
#include "SceneAssembly.h"
#include "ambience/BackgroundColour.h"
#include "ambience/BackgroundColourLerping.h"
#include "care/CareContent.h"
#include "engine/render/CameraColourGrading.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "input/CameraController.h"
#include "input/LockSwipe.h"
#include "input/MouseOver.h"
#include "persistence/SaveLoadTree.h"
#include "simulation/FastGrowthManager.h"
#include "simulation/TimeManager.h"
#include "simulation/TreeManager.h"
#include "ui/UIScreen.h"
#include "ui/UIStateManager.h"

namespace VerdaneApp {

using namespace engine;

namespace {

// Matches by name, so the order of the list does not matter. If the look could not be loaded the
// list is empty, and the result keeps the initial values of GradientColours.
Verdane::BackgroundColourLerping::GradientColours FromLook(const GardenLook& look) {
    Verdane::BackgroundColourLerping::GradientColours g;
    for (const auto& [name, c] : look.backgroundColours) {
        if (name == "_Gradient1Colour1") g.Gradient1Colour1 = c;
        else if (name == "_Gradient1Colour2") g.Gradient1Colour2 = c;
        else if (name == "_Gradient2Colour1") g.Gradient2Colour1 = c;
        else if (name == "_Gradient2Colour2") g.Gradient2Colour2 = c;
        else if (name == "_BelowColour") g.BelowColour = c;
    }
    return g;
}

void BlendBackground(GardenScene& garden, const GardenLook& look) {
    if (!garden.background) return;
    auto* lerp = garden.background->AddComponent<Verdane::BackgroundColourLerping>();
    // The renderer is looked up on the background object itself, so its MeshRenderer has to be
    // there before this runs.
    lerp->BackgroundRenderer = Weak<Renderer>(garden.background->GetComponent<MeshRenderer>());
    lerp->BaseColour = FromLook(look);
}

// The button TimeManager shows while growth waits: a fading screen of its own inside the panel.
Verdane::UIScreen* FastGrowthScreen(const Verdane::Hud& hud, Verdane::TimeManager* clock) {
    if (!hud.fastGrowthButton) return nullptr;
    SceneObject* o = hud.fastGrowthButton->gameObject();
    auto* screen = o->AddComponent<Verdane::UIScreen>();
    screen->bRepositionAtStart = false;
    screen->fFadeInSeconds = 0.35f;
    screen->fFadeOutSeconds = 0.2f;
    // The object is switched on before the screen is toggled off, so the toggle works on an active
    // object and TimeManager later has only the screen to show.
    o->SetActive(true);
    screen->ToggleOnOff(false, true);
    // The listener holds a plain pointer to the clock. The null test covers a garden made without
    // one, not a clock destroyed later, so the clock must last as long as the button can be
    // clicked.
    hud.fastGrowthButton->onClick.AddListener([clock] {
        if (clock) clock->UI_StartFastGrowthButton();
    });
    return screen;
}

// The tools and the menu step aside while fast growth plays; the button that started it and the
// tree's name and age (which race along) stay out of that group.
CanvasGroup* ControlsGroup(const Verdane::Hud& hud) {
    if (!hud.inGamePanel) return nullptr;
    Scene& scene = *hud.inGamePanel->scene();
    SceneObject* controls = scene.CreateObject("InGameControls", hud.inGamePanel->transform());
    // Stretched over the whole panel, so the controls moved into it are laid out against the
    // panel's full area.
    controls->AddComponent<RectTransform>()->Stretch();
    for (Component* c : std::initializer_list<Component*>{hud.tools, hud.menuButton, hud.undoButton, hud.decorateButton})
        if (c) c->transform()->SetParent(controls->transform(), false);
    // One group over the shared parent lets the effect act on all the moved controls at once.
    return controls->AddComponent<CanvasGroup>();
}

// Needs the clock's oFastGrowth to be set already; without it the HUD keeps its controls directly
// where the builder put them, since ControlsGroup is never called.
void FastGrowthEffect(const Verdane::Hud& hud, GardenScene& garden) {
    Verdane::FastGrowthManager* effect = garden.clock ? garden.clock->oFastGrowth : nullptr;
    if (!effect) return;
    SceneObject* camera = garden.rig.camera ? garden.rig.camera->gameObject() : nullptr;
    // The camera is optional here: without one the colour grading is left out, but the controls
    // are still grouped and listed.
    if (camera) {
        effect->oCameraColourCorrection = camera->AddComponent<CameraColourGrading>();
    }
    effect->UICanvas = ControlsGroup(hud);
    // The fast-growth button is left out of this list, just as it is left out of the controls
    // group. Selectable is the common base that lets toggles and buttons share one list.
    for (Selectable* s : std::initializer_list<Selectable*>{hud.growToggle, hud.pruneToggle, hud.waterToggle, hud.menuButton,
                                                           hud.undoButton, hud.decorateButton})
        if (s) effect->oInGameMenuUI.push_back(s);
}

// Supplies the actions the state machine calls but does not implement. Starting fast growth takes
// the same call as the button's own listener, and saving captures nothing because the static
// request finds the last slot itself.
void BindLinks(Verdane::UIStateManager& states, GardenScene& garden, std::function<void()> quit) {
    Verdane::TimeManager* clock = garden.clock;
    states.links.startFastGrowth = [clock] {
        if (clock) clock->UI_StartFastGrowthButton();
    };
    states.links.saveTree = [] { Verdane::SaveLoadTree::RequestSaveOfLastSlot(); };
    states.links.quitApplication = std::move(quit);
}

} // namespace

// The three components belong on one object: PointerHooks finds LockSwipe and MouseOver with
// GetComponent at each event, so a hook placed on a parent or child would forward nothing.
void HookPointer(SceneObject* element, Verdane::CameraController* camera) {
    if (!element) return;
    auto* lock = element->AddComponent<Verdane::LockSwipe>();
    lock->oCameraController = Weak<Verdane::CameraController>(camera);
    element->AddComponent<Verdane::MouseOver>();
    element->AddComponent<PointerHooks>();
}

GardenHud AssembleHud(Scene& scene, const std::string& contentDir, GardenScene& garden, std::function<void()> quit) {
    GardenHud out;
    GardenLook look;
    // The result is not checked, because a failed load still leaves a usable look and has already
    // logged its warning.
    look.Load(contentDir + "/scene/garden.json");
    BlendBackground(garden, look);
    scene.CreateObject("EventSystem")->AddComponent<EventSystem>();

    // The state machine stays inactive until the HUD has handed it its states, so its start
    // enters the first one with every panel in place.
    SceneObject* managerObject = scene.CreateObject("UIStateManager");
    managerObject->SetActive(false);
    out.states = managerObject->AddComponent<Verdane::UIStateManager>();
    // Set while the manager is still inactive, so the camera controller is known before the first
    // state is entered.
    out.states->oCameraController = Weak<Verdane::CameraController>(garden.rig.controller);
    auto backgrounds = Verdane::BackgroundColour::LoadFile(contentDir + "/ui/background_colours.json");
    out.hud = Verdane::HudBuilder::BuildFromFile(scene, contentDir + "/ui/hud.json", out.states, backgrounds);
    // Moves quit into the links; the parameter must not be used after this line.
    BindLinks(*out.states, garden, std::move(quit));
    managerObject->SetActive(true);

    // The clock was made before the HUD, so its references to the state machine, the button's
    // screen and the age text can be filled in only now. The screen may be null when the HUD has
    // no fast-growth button.
    if (Verdane::TimeManager* clock = garden.clock) {
        clock->oUIStateManager = out.states;
        clock->oFastGrowthButton = FastGrowthScreen(out.hud, clock);
        clock->oAgeText = out.hud.treeAge;
    }
    if (garden.tree) garden.tree->ui_tInGameName = out.hud.treeName;
    FastGrowthEffect(out.hud, garden);

    // Every control locks the same camera controller. The fast-growth button is hooked too,
    // although it stays outside the controls group.
    Verdane::CameraController* camera = garden.rig.controller;
    // On the controls themselves: a press goes to the control under the pointer, not its bar.
    for (Selectable* control : std::initializer_list<Selectable*>{out.hud.growToggle, out.hud.pruneToggle, out.hud.waterToggle,
                                                                 out.hud.menuButton, out.hud.fastGrowthButton,
                                                                 out.hud.undoButton, out.hud.decorateButton})
        if (control) HookPointer(control->gameObject(), camera);

    // The indicator hangs from the canvas and not from the in-game controls, so the group that
    // steps aside during fast growth does not include it.
    if (garden.waterManager && out.hud.canvas)
        Verdane::CareContent::BuildLowWaterIndicator(scene, garden.care, *garden.waterManager,
                                                     out.hud.canvas->transform());
    return out;
}

} // namespace VerdaneApp
