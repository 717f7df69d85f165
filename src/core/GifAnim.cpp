/*
 * Drives a recorder from the effect value: Awake finds it once and OnValueChanged starts or stops
 * it.
 */
#include "core/GifAnim.h"

#include "engine/scene/SceneObject.h"

namespace TarnwickCore {

void GifAnim::Awake() {
    AnimEffect::Awake();
    for (const auto& c : gameObject()->components())
        if (dynamic_cast<IGifRecorder*>(c.get())) {
            recorder_ = c.get();
            break;
        }
}

IGifRecorder* GifAnim::gifRecorder() const {
    return dynamic_cast<IGifRecorder*>(recorder_.Get());
}

// The start test runs first, so a jump straight from 0 to 1 starts and stops within one call.
void GifAnim::OnValueChanged(float a_newValue) {
    IGifRecorder* r = gifRecorder();
    if (!r) return;
    if (a_newValue > 0.0f && !r->IsRecording()) r->StartRecording();
    if (a_newValue == 1.0f) r->StopRecording();
}

} // namespace TarnwickCore
