/*
 * Turns the object about z by a dying swing, worked out each frame from the time since
 * StartWiggle.
 */
#include "ui/Wiggle.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace Verdane {

void Wiggle::StartWiggle() {
    bWiggling = true;
    fTime = 0.0f;
}

void Wiggle::StopWiggle() {
    bWiggling = false;
    // Update stops writing the rotation, so a stop in mid-swing would leave the control tilted.
    transform()->SetLocalRotation(engine::Quaternion::identity());
}

float Wiggle::AngleAt(float a_fSeconds) const {
    const float period = fSwingSeconds + fPauseSeconds;
    if (period <= 0.0f || fSwingSeconds <= 0.0f) return 0.0f;
    // With the defaults the period is 1.9 s: at 2.0 s t is 0.1, s is 0.2 and the angle about -4.2
    // degrees.
    const float t = std::fmod(a_fSeconds, period);
    if (t >= fSwingSeconds) return 0.0f;
    const float s = t / fSwingSeconds;
    // Three swings that die away, back at rest when the swing ends.
    return fAngle * std::sin(s * 6.0f * engine::Mathf::PI) * (1.0f - s);
}

void Wiggle::Update() {
    if (!bWiggling) return;
    fTime += scene()->time().unscaledDeltaTime;
    transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, AngleAt(fTime)));
}

} // namespace Verdane
