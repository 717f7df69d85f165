// Decorations in the garden: the decoration manager with its pick-up burst, the settings panel
// (turn, size, done, cancel, and the remove button a decoration is dropped on), the lock toggle
// and the weed pull effect "Prefabs/PullEffect". Decorations are placed from the catalogue.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/AppInfo.h"

namespace engine {
class Scene;
class SceneObject;
class Toggle;
} // namespace engine

namespace Verdane {
class DecorationManager;
class DecorationSettings;
class UIScreen;
} // namespace Verdane

namespace VerdaneApp {

struct GardenScene;
struct GardenInput;

struct GardenDecorations {
    Verdane::DecorationManager* manager = nullptr;
    Verdane::DecorationSettings* settings = nullptr;
    engine::SceneObject* deleteButton = nullptr; // "DeleteDeco"
    engine::Toggle* lockToggle = nullptr;        // on "LockDecos"
};

/// Needs the garden's HUD; made before the input component, which finds these by name.
GardenDecorations AssembleDecorations(engine::Scene& a_oScene, const std::string& a_sContentDir, GardenScene& a_oGarden,
                                      engine::PlatformKind a_oPlatform);
/// Hands the input component the panel and the lock toggle, and the toggle the input component.
void LinkDecorations(GardenDecorations& a_oDecorations, GardenInput& a_oInput);

} // namespace VerdaneApp
