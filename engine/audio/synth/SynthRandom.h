// A small deterministic random source for sound generation: the same seed gives the same sound
// on every machine, which std distributions do not promise.
#pragma once

#include <cstdint>

namespace engine::synth {

class SynthRandom {
  public:
    explicit SynthRandom(std::uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}

    std::uint64_t NextU64() {
        // splitmix64: well mixed, one multiply chain per draw.
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double Next01() { return static_cast<double>(NextU64() >> 11) * (1.0 / 9007199254740992.0); }
    float Range(float lo, float hi) { return lo + static_cast<float>(Next01()) * (hi - lo); }
    // Uniform integer in [lo, hi).
    int RangeInt(int lo, int hi) {
        if (hi <= lo) return lo;
        return lo + static_cast<int>(NextU64() % static_cast<std::uint64_t>(hi - lo));
    }
    bool Chance(double p) { return Next01() < p; }
    // White noise in [-1, 1).
    float Bipolar() { return static_cast<float>(Next01() * 2.0 - 1.0); }

  private:
    std::uint64_t m_state;
};

} // namespace engine::synth
