#include "engine/audio/AudioSourceComponent.h"

#include "engine/audio/AudioService.h"
#include "engine/scene/Scene.h"

namespace engine {

void AudioSourceComponent::Awake() { m_source.SetBackend(&scene()->Service<AudioService>().Backend()); }

void AudioSourceComponent::Play() {
    // A source woken inside an inactive template has no backend yet; an inactive one stays silent.
    if (!m_source.Backend() || !isActiveAndEnabled()) return;
    m_source.SetPosition(transform()->position());
    m_source.Play();
}

void AudioSourceComponent::Update() {
    if (!m_source.Spatial() || !m_source.IsPlaying()) return;
    m_source.SetPosition(transform()->position());
}

} // namespace engine
