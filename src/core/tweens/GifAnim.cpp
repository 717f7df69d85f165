/*
 * Drives the recorder on its object from the effect value, doing nothing without one.
 */
#include "core/tweens/GifAnim.h"

#include "capture/GifRecorder.h"

namespace TarnwickCore {

void GifAnim::Awake() {
    // The base call subscribes to the engine, which delivers the values.
    AnimEffect::Awake();
    recorder_ = engine::Weak<GifRecorder>(GetComponent<GifRecorder>());
}

void GifAnim::OnValueChanged(float a_newValue) {
    GifRecorder* r = gifRecorder();
    if (!r) return;
    if (a_newValue > 0.0f && !r->IsRecording()) r->StartRecording();
    if (a_newValue == 1.0f) r->StopRecording();
}

} // namespace TarnwickCore
