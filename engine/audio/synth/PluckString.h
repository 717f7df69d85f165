// A plucked string (Karplus-Strong with a tuned fractional delay): the koto voice of the music and
// the snap of roots letting go.
#pragma once

#include <vector>

#include "engine/audio/synth/SynthRandom.h"

namespace engine::synth {

struct PluckParams {
    float frequency = 440.0f;
    float t60 = 2.0f;       // seconds for the string to fall by 60 dB
    float brightness = 0.5f; // 0 dull .. 1 bright excitation and loop
    float attack = 0.002f;  // soft onset so the pluck never clicks
};

// Renders `seconds` of the string into a new mono buffer; the end is faded to zero.
std::vector<float> RenderPluck(const PluckParams& params, float seconds, int sampleRate, SynthRandom& random);

} // namespace engine::synth
