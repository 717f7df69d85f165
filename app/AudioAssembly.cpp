/*
 * Turns a sound bank into the scene's playing audio. It takes the bank it is given or generates
 * one from the content folder, logs the bank's errors as warnings without stopping, and builds the
 * audio manager from it. The volume settings share the manager's object and the jukebox hangs
 * below it, while the listener goes on the camera if there is one.
 */
#include "AudioAssembly.h"

#include <cstdio>

#include "core/audio/AudioContent.h"
#include "core/audio/AudioManager.h"
#include "core/audio/AudioSettings.h"
#include "core/audio/Jukebox.h"
#include "engine/audio/AudioListenerComponent.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/SoundBank.h"
#include "engine/platform/PlatformLog.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"

namespace VerdaneApp {

GardenAudio AssembleAudio(engine::Scene& scene, const std::string& contentDir, engine::Camera* listener,
                          const engine::SoundBankOptions& options, const engine::SoundBank* pregenerated) {
    GardenAudio out;
    engine::SoundBank generated;
    if (!pregenerated) generated = engine::SoundBank::GenerateFromFolder(contentDir + "/audio", options);
    // The reference spares a copy of a bank made beforehand. A bank generated here ends with this
    // function, so its unfinished work is handed to the audio service below.
    const engine::SoundBank& bank = pregenerated ? *pregenerated : generated;
    // Music still being made fills its clips while the scene lives.
    for (const auto& work : bank.BackgroundWork()) scene.Service<engine::AudioService>().Keep(work);
    for (const std::string& e : bank.Errors()) engine::PlatformLog::Get().Warning("sound bank: " + e);
    out.groups = static_cast<int>(bank.Groups().size());
    out.generationSeconds = bank.GenerationSeconds();
    char line[96];
    std::snprintf(line, sizeof line, "Generated %d sound groups in %.0f ms", out.groups, out.generationSeconds * 1000.0);
    engine::PlatformLog::Get().Info(line);

    out.manager = TarnwickCore::BuildAudioManager(scene, bank);
    engine::SceneObject* root = out.manager->gameObject();
    // Volumes come from the settings record once the persistence start-up has read it.
    root->AddComponent<Verdane::AudioSettings>();
    out.jukebox = scene.CreateObject("Jukebox", root->transform())->AddComponent<TarnwickCore::Jukebox>();
    if (listener) listener->gameObject()->AddComponent<engine::AudioListenerComponent>();
    return out;
}

} // namespace VerdaneApp
