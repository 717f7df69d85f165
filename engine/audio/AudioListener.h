// The ear in the world: turns a source position into a gain and a stereo pan.
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

struct SpatialGains {
    float gain = 1.0f; // distance attenuation, 0..1
    float pan = 0.0f;  // -1 left .. +1 right
};

// Inverse-distance rolloff: full volume inside minDistance, min/d beyond it, held at maxDistance.
struct DistanceRolloff {
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
};

class AudioListener {
  public:
    AudioListener() = default;
    AudioListener(Vector3 position, Vector3 forward, Vector3 up);

    void Set(Vector3 position, Vector3 forward, Vector3 up);
    Vector3 Position() const { return m_position; }
    Vector3 Forward() const { return m_forward; }
    Vector3 Up() const { return m_up; }
    // With +y up and +z forward, +x is to the listener's right.
    Vector3 Right() const { return Vector3::Cross(m_up, m_forward).Normalized(); }

    // panWidth scales how far a source fully to one side moves towards that ear (1 = all the way).
    SpatialGains Spatialise(Vector3 source, const DistanceRolloff& rolloff, float panWidth = 1.0f) const;

  private:
    Vector3 m_position{};
    Vector3 m_forward = Vector3::forward();
    Vector3 m_up = Vector3::up();
};

} // namespace engine
