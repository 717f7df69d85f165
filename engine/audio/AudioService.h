// The scene's link to the mixer: every audio source in the scene plays through this backend.
// A scene starts with its own headless backend; the application hands it the device mixer.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/BackgroundMusic.h"

#include "engine/audio/HeadlessAudioBackend.h"

namespace engine {

class Scene;

class AudioService {
  public:
    explicit AudioService(Scene& scene);

    AudioBackend& Backend() { return m_backend ? *m_backend : m_headless; }
    // Not owned; must outlive the scene's sources. Null goes back to the scene's headless backend.
    // Set it before sources are created: a source keeps the backend it woke up with.
    void SetBackend(AudioBackend* backend) { m_backend = backend; }
    HeadlessAudioBackend& Headless() { return m_headless; }
    // Work still filling the scene's clips (music made in the background), kept as long as the scene.
    void Keep(std::shared_ptr<BackgroundMusic> work) { m_work.push_back(std::move(work)); }
    const std::vector<std::shared_ptr<BackgroundMusic>>& Work() const { return m_work; }

  private:
    HeadlessAudioBackend m_headless;
    AudioBackend* m_backend = nullptr;
    std::vector<std::shared_ptr<BackgroundMusic>> m_work;
};

} // namespace engine
