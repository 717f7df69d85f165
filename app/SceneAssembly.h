// Builds the first playable scene from content: background sphere, pots and soil with their stand,
// water surface, camera rig, key light, contact shadow and the tree with its clock.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "AmbienceAssembly.h"
#include "AudioAssembly.h"
#include "DecorationArtAssembly.h"
#include "CaptureAssembly.h"
#include "DecorationAssembly.h"
#include "HudAssembly.h"
#include "ScreensAssembly.h"
#include "GardenLook.h"
#include "InputAssembly.h"
#include "engine/platform/AppInfo.h"
#include "input/CameraRig.h"

namespace engine {
class Scene;
class SoundBank;
class SceneObject;
class Light;
} // namespace engine

namespace Verdane {
class TreeManager;
class TimeManager;
class WaterManager;
class WeedSpawning;
class SaveLoadTree;
class SaveSlots;
class ExternalFiles;
} // namespace Verdane

namespace VerdaneApp {

struct GardenScene {
    Verdane::CameraRig rig;
    engine::SceneObject* background = nullptr;
    engine::SceneObject* pot = nullptr;
    engine::SceneObject* dirt = nullptr;
    engine::SceneObject* water = nullptr;
    engine::SceneObject* stand = nullptr;
    engine::SceneObject* shadow = nullptr;
    engine::Light* light = nullptr;
    Verdane::TreeManager* tree = nullptr;
    Verdane::TimeManager* clock = nullptr;
    GardenAudio audio;
    Verdane::WaterManager* waterManager = nullptr;
    Verdane::WeedSpawning* weeds = nullptr;
    nlohmann::json care; // content/care/care.json as read
    GardenHud hud;
    GardenScreens screens;
    // Persistence: the tree document's writer and reader, the slot list and the settings.
    Verdane::SaveLoadTree* saver = nullptr;
    Verdane::SaveSlots* slots = nullptr;
    Verdane::ExternalFiles* settings = nullptr;
    Verdane::DecorationArt decorationArt; // the lock marker and its effect, for the decoration manager
    GardenCapture capture;
    // What the player plays with: decorations, the input component and its tools, the framing.
    GardenDecorations decorations;
    GardenInput input;
    GardenAmbience ambience; // the pot's creatures, the unlocks by age, the trailer when filming
};

// Choices of the command line that change what is built.
struct GardenOptions {
    std::string species; // tree species identifier; empty: the default species
    std::function<void()> quit; // asked to end the frame loop
    // The sounds, when the start-up generated them already (on a worker, behind the loading screen).
    std::shared_ptr<const engine::SoundBank> soundBank;
    bool unpaced = false;       // fixed frame times, as fast as frames go: captures keep every frame
    // The music made off the main thread (the garden starts before it exists) and kept here for
    // the next start; tests make it at once and keep it nowhere.
    engine::SoundBankOptions sounds;
    bool trailer = false;       // the developer's trailer mode, for filming
};

// Registers the species under "Prefabs/TreeTypes/" unless they are there already; the start-up
// does it in a frame of its own, the garden's assembly otherwise.
void RegisterSpecies(engine::Scene& scene, const std::string& contentDir);

// Builds everything into the scene; the first frame opens the last used save slot from the scene's
// platform files (or creates slot 0 with a new tree), so the platform services must be installed
// before. The pot templates of content/pots ("Prefabs/Pots/Pot_1", "Prefabs/Pots/Pot_2", ...) are
// registered with the scene's resources.
GardenScene AssembleGarden(engine::Scene& scene, const std::string& contentDir, engine::PlatformKind platform,
                           const GardenOptions& options = {});

} // namespace VerdaneApp
