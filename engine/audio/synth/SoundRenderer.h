// Turns an authored sound into finished sample data: layers, room, loop seam or tail trim,
// and the level fitted to its target without ever passing the peak ceiling.
#pragma once

#include "engine/audio/synth/SoundDef.h"
#include "engine/audio/synth/StereoBuffer.h"

namespace engine::synth {

StereoBuffer RenderSound(const SoundDef& sound, const VariationDef& variation, int sampleRate);

// Scales towards rmsDb + gainDb but never so far that the peak passes peakDb.
void FitLevel(StereoBuffer& buffer, const LevelDef& level, int sampleRate, float gainDb = 0.0f);

} // namespace engine::synth
