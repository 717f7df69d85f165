// Plays a composed score into sample data: plucked strings, a soft bell, a detuned pad, one room.
#pragma once

#include "engine/audio/synth/MusicComposer.h"
#include "engine/audio/synth/StereoBuffer.h"

namespace engine::synth {

StereoBuffer RenderMusic(const MusicDef& music, const Score& score, int sampleRate);

// Compose and render in one step, level fitted.
StereoBuffer GenerateMusic(const MusicDef& music, int sampleRate);

} // namespace engine::synth
