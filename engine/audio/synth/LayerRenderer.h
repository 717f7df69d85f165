// Renders one authored layer of a sound into a stereo buffer.
#pragma once

#include "engine/audio/synth/SoundDef.h"
#include "engine/audio/synth/StereoBuffer.h"
#include "engine/audio/synth/SynthRandom.h"

namespace engine::synth {

// pitch scales every frequency of the layer; soundSeconds bounds a layer without its own length.
void RenderLayer(const LayerDef& layer, float pitch, float soundSeconds, int sampleRate, SynthRandom& random,
                 StereoBuffer& out);

// A decaying bell or wood body: each mode a sine that fades with its own time constant.
void RenderModes(const std::vector<Mode>& modes, float frequency, float* out, int count, int sampleRate);

} // namespace engine::synth
