// The authored description of a synthesised sound: layers of simple generators, a room, a loop
// flag, a target level, and the variations (seed and pitch) that make a group of clips.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/synth/Biquad.h"
#include "engine/audio/synth/Envelope.h"
#include "engine/audio/synth/Reverb.h"

namespace engine::synth {

enum class LayerKind { Tone, Modal, Noise, Grains, Droplets, Pluck };

struct Mode {
    float ratio = 1.0f; // frequency relative to the layer's
    float amp = 1.0f;
    float decay = 0.1f; // time constant, seconds
};

struct FilterDef {
    bool enabled = false;
    FilterType type = FilterType::Lowpass;
    float frequency = 1000.0f;
    float frequencyEnd = -1.0f; // < 0: no sweep
    float q = 0.707f;
};

struct LayerDef {
    LayerKind kind = LayerKind::Tone;
    float start = 0.0f; // seconds from the start of the sound
    float gain = 1.0f;
    float pan = 0.0f;
    EnvelopeParams env;
    FilterDef filter;
    // tone, modal, pluck
    std::string wave = "sine";
    float frequency = 440.0f;
    float frequencyEnd = -1.0f; // tone glide target; < 0: steady
    float glide = 0.05f;        // glide time constant
    std::vector<Mode> modes;
    float t60 = 1.0f;
    float brightness = 0.5f;
    // noise
    std::string color = "white";
    float amRate = 0.0f;  // random amplitude wander, changes per second
    float amDepth = 0.0f; // 0..1
    // grains, droplets: events per second spread over the layer, each with its own pan
    float rate = 10.0f;
    float grainLength = 0.004f;
    float frequencyMin = 500.0f;
    float frequencyMax = 3000.0f;
    float q = 2.0f;
    float decay = 0.02f;
    float rise = 0.3f; // droplets: relative pitch rise of a bubble
    float spread = 0.5f;
};

struct VariationDef {
    std::uint64_t seed = 1;
    float pitch = 1.0f;
    float gainDb = 0.0f;
};

struct LevelDef {
    float rmsDb = -16.0f;
    float peakDb = -1.5f;
    float limitDb = 6.0f; // how far a peak may be pulled down to reach the RMS target
};

struct SoundDef {
    float duration = 0.5f;
    std::vector<LayerDef> layers;
    ReverbParams reverb;
    bool loop = false;
    float loopCrossfade = 0.25f;
    bool trim = true;
    LevelDef level;
    std::vector<VariationDef> variations;
};

// Reads a sound from its JSON form; unknown keys are ignored, missing ones keep the defaults.
SoundDef ParseSoundDef(const nlohmann::json& json);
ReverbParams ParseReverb(const nlohmann::json& json);
LevelDef ParseLevel(const nlohmann::json& json);

} // namespace engine::synth
