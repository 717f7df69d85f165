// The in-game interface and the screen flow: the HUD from content/ui/hud.json under the UI state
// machine, the event system, the background blending per state, the fast-growth button and its
// screen effect, the tree's name and age and the low-water warning.
#pragma once

#include <functional>
#include <string>

#include "ui/HudBuilder.h"

namespace engine {
class SceneObject;
}

namespace Verdane {
class CameraController;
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
// A control over the garden: pressing it holds the camera's swipe and marks the pointer as over
// the interface, so the press does not also turn the view.
void HookPointer(engine::SceneObject* a_element, Verdane::CameraController* a_camera);

GardenHud AssembleHud(engine::Scene& scene, const std::string& contentDir, GardenScene& garden,
                      std::function<void()> quit);

} // namespace VerdaneApp
