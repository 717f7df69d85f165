/*
 * Copies the transform's pose into the backend's listener, which spatial sources read when
 * computing their parameters.
 */
#include "engine/audio/AudioListenerComponent.h"

#include "engine/audio/AudioService.h"
#include "engine/scene/Scene.h"

namespace engine {

void AudioListenerComponent::Apply() {
    Transform* t = transform();
    scene()->Service<AudioService>().Backend().SetListener(AudioListener(t->position(), t->forward(), t->up()));
}

} // namespace engine
