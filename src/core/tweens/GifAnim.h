// Starts a GIF recording once the effect value rises above 0 and stops it when the value is 1, so a
// tween from 0 to 1 records exactly its own duration. The recorder is the one on the same object.
#pragma once

#include "core/tweens/AnimEffect.h"

namespace TarnwickCore {

class GifRecorder;

class GifAnim : public AnimEffect {
public:
    // The recorder found at creation; none once its component is destroyed.
    GifRecorder* gifRecorder() const { return recorder_.Get(); }
    void OnValueChanged(float a_newValue) override;

protected:
    void Awake() override;

private:
    engine::Weak<GifRecorder> recorder_;
};

} // namespace TarnwickCore
