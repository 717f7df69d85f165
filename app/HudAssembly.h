// The in-game interface and the screen flow: the HUD from content/ui/hud.json under the UI state
// machine, the event system, the background blending per state, the fast-growth button and its
// screen effect, the tree's name and age, the low-water warning and the tools' input.
#pragma once

#include <functional>
#include <string>

#include "ui/HudBuilder.h"

namespace Verdane {
class UIStateManager;
}

namespace VerdaneApp {

struct GardenScene;

struct GardenHud {
    Verdane::Hud hud;
    Verdane::UIStateManager* states = nullptr;
};

// Needs the garden's camera rig, clock, tree, water manager and background. quit ends the frame
// loop (the back key in play, the quit control).
GardenHud AssembleHud(engine::Scene& scene, const std::string& contentDir, GardenScene& garden,
                      std::function<void()> quit);

} // namespace VerdaneApp
