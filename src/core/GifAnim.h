// Starts a GIF recording once the effect value rises above 0 and stops it when the value is 1.
// The recorder is whatever component on the same object offers IGifRecorder.
#pragma once

#include "core/AnimEffect.h"

namespace TarnwickCore {

// What the effect needs of a GIF recorder; the capture module's recorder implements it.
class IGifRecorder {
public:
    virtual ~IGifRecorder() = default;
    virtual bool IsRecording() const = 0;
    virtual void StartRecording() = 0;
    virtual void StopRecording() = 0;
};

class GifAnim : public AnimEffect {
public:
    // The recorder found at creation; none once its component is destroyed.
    IGifRecorder* gifRecorder() const;
    void OnValueChanged(float a_newValue) override;

protected:
    void Awake() override;

private:
    engine::Weak<engine::Component> recorder_;
};

} // namespace TarnwickCore
