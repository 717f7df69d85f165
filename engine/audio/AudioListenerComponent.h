// The ear of the scene, usually on the main camera: hands its pose to the mixer every frame.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

class AudioListenerComponent : public Component {
  protected:
    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }

  private:
    void Apply();
};

} // namespace engine
