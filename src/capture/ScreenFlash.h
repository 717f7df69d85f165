// The white flash after a capture: a full-screen image whose opacity falls from 1 to 0, in real
// time so a paused or fast-growing clock does not change it. It never takes the pointer.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Image;
}

namespace Verdane {

class ScreenFlash : public engine::Component {
public:
    float fSeconds = 0.3f;
    engine::Weak<engine::Image> oImage; // none: the image on this object

    void Play();
    bool IsPlaying() const { return fRemaining > 0.0f; }

protected:
    void Awake() override;
    void Update() override;

private:
    void SetOpacity(float a_fOpacity);

    float fRemaining = 0.0f;
};

} // namespace Verdane
