// Builds the first playable scene from content: background sphere, pots and soil, water
// surface, camera rig, key light, contact shadow and the tree with its clock.
#pragma once

#include <string>

#include "AudioAssembly.h"
#include "GardenLook.h"
#include "engine/platform/AppInfo.h"
#include "input/CameraRig.h"

namespace engine {
class Scene;
class SceneObject;
class Light;
} // namespace engine

namespace Verdane {
class TreeManager;
class TimeManager;
} // namespace Verdane

namespace VerdaneApp {

struct GardenScene {
    Verdane::CameraRig rig;
    engine::SceneObject* background = nullptr;
    engine::SceneObject* pot = nullptr;
    engine::SceneObject* dirt = nullptr;
    engine::SceneObject* water = nullptr;
    engine::SceneObject* shadow = nullptr;
    engine::Light* light = nullptr;
    Verdane::TreeManager* tree = nullptr;
    Verdane::TimeManager* clock = nullptr;
    GardenAudio audio;
};

// The content folder of the source tree the build was made from.
std::string ContentDir();

// Builds everything into the scene and plants a new tree. The templates "Prefabs/Pots/Pot_1"
// and "Prefabs/Pots/Pot_2" are registered with the scene's resources.
GardenScene AssembleGarden(engine::Scene& scene, const std::string& contentDir, engine::PlatformKind platform);

} // namespace VerdaneApp
