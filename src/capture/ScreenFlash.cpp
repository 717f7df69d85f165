/*
 * Play sets a countdown and Update turns what is left of it into the image's opacity, switching
 * the image off at zero.
 */
#include "capture/ScreenFlash.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"

namespace Verdane {

void ScreenFlash::Awake() {
    if (!oImage.Get()) oImage = engine::Weak<engine::Image>(GetComponent<engine::Image>());
    if (engine::Image* image = oImage.Get()) image->raycastTarget = false;
    SetOpacity(0.0f);
}

void ScreenFlash::Play() {
    // The minimum keeps IsPlaying true until the next Update even when fSeconds is zero.
    fRemaining = std::max(0.001f, fSeconds);
    SetOpacity(1.0f);
}

void ScreenFlash::Update() {
    if (fRemaining <= 0.0f) return;
    fRemaining = std::max(0.0f, fRemaining - time().unscaledDeltaTime);
    // With 0.3 seconds in all and 0.2 left, the opacity is about 0.67. The test avoids dividing by
    // zero.
    SetOpacity(fSeconds > 0.0f ? fRemaining / fSeconds : 0.0f);
}

void ScreenFlash::SetOpacity(float a_fOpacity) {
    engine::Image* image = oImage.Get();
    if (!image) return;
    image->color.a = a_fOpacity;
    // A clear image still costs a quad; off it goes until the next flash.
    image->SetEnabled(a_fOpacity > 0.0f);
}

} // namespace Verdane
