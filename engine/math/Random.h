// The one seedable random source; everything random in the game draws from a scene's instance.
#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 0x5eed) { Seed(seed); }
    void Seed(uint64_t seed);

    // Uniform in [min, max): the upper bound is never drawn. Returns min when max <= min.
    int Range(int min, int max);
    // Uniform in [min, max], both bounds included.
    float Range(float min, float max);
    // Uniform in [0, 1], both bounds included.
    float value();
    Vector3 insideUnitSphere();
    Vector3 onUnitSphere();
    Vector2 insideUnitCircle();

    uint64_t NextU64();

private:
    uint64_t s_[4];
};

} // namespace engine
