// A control that wiggles to draw the eye (the undo button after a new undo step): a short swing
// about its pivot, repeated after a pause, until it is stopped.
#pragma once

#include "engine/scene/Component.h"

namespace Verdane {

class Wiggle : public engine::Component {
public:
    float fAngle = 9.0f;        // degrees of the swing
    float fSwingSeconds = 0.5f; // one wiggle
    float fPauseSeconds = 1.4f; // between wiggles

    void StartWiggle();
    void StopWiggle();
    bool IsWiggling() const { return bWiggling; }
    /// The angle at a time since the start (0 in the pauses).
    float AngleAt(float a_fSeconds) const;

protected:
    void Update() override;

private:
    bool bWiggling = false;
    float fTime = 0.0f;
};

} // namespace Verdane
