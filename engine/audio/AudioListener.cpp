/*
 * Keeps the listener's pose and derives gain and pan from it.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

namespace engine {

AudioListener::AudioListener(Vector3 position, Vector3 forward, Vector3 up) { Set(position, forward, up); }

void AudioListener::Set(Vector3 position, Vector3 forward, Vector3 up) {
    m_position = position;
    // A degenerate orientation would make every pan NaN; keep the last usable one.
    Vector3 f = forward.Normalized();
    Vector3 u = up.Normalized();
    if (f.SqrMagnitude() == 0.0f || u.SqrMagnitude() == 0.0f) return;
    // Parallel up and forward have no sideways direction, so Right() would be zero. The position
    // has already been updated by then.
    if (Vector3::Cross(u, f).SqrMagnitude() < 1e-8f) return;
    m_forward = f;
    m_up = u;
}

SpatialGains AudioListener::Spatialise(Vector3 source, const DistanceRolloff& rolloff, float panWidth) const {
    SpatialGains out;
    Vector3 offset = source - m_position;
    float distance = offset.Magnitude();
    float minD = std::max(rolloff.minDistance, 1e-4f);
    float maxD = std::max(rolloff.maxDistance, minD);
    float d = std::clamp(distance, minD, maxD);
    // With min 2 and max 10, distance 4 gives 0.5, and 50 is held at 0.2.
    out.gain = minD / d;
    // At the ear there is no direction to divide out, so pan stays centred.
    if (distance < 1e-4f) return out;
    float side = Vector3::Dot(offset / distance, Right());
    out.pan = std::clamp(side * std::clamp(panWidth, 0.0f, 1.0f), -1.0f, 1.0f);
    return out;
}

} // namespace engine
