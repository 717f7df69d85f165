// The game's sounds: the bank generated from content/audio at start, the audio manager with one
// group per sound, the jukebox, the player's volumes and the ear on the main camera.
#pragma once

#include <string>

#include "engine/audio/SoundBank.h"

namespace engine {
class Scene;
class Camera;
} // namespace engine

namespace TarnwickCore {
class AudioManager;
class Jukebox;
} // namespace TarnwickCore

namespace VerdaneApp {

struct GardenAudio {
    TarnwickCore::AudioManager* manager = nullptr;
    TarnwickCore::Jukebox* jukebox = nullptr;
    int groups = 0;
    double generationSeconds = 0.0;
};

// Plays through whatever backend the scene's audio service holds (set it before calling). A bank
// generated beforehand (the start-up makes it on a worker while the loading screen shows) is used
// as it is; without one the bank is generated here.
GardenAudio AssembleAudio(engine::Scene& scene, const std::string& contentDir, engine::Camera* listener,
                          const engine::SoundBankOptions& options,
                          const engine::SoundBank* pregenerated = nullptr);

} // namespace VerdaneApp
