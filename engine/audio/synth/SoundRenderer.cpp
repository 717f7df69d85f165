#include "engine/audio/synth/SoundRenderer.h"

#include <algorithm>

#include "engine/audio/synth/LayerRenderer.h"
#include "engine/audio/synth/SynthRandom.h"

namespace engine::synth {

StereoBuffer RenderSound(const SoundDef& sound, const VariationDef& variation, int sampleRate) {
    // A loop renders one crossfade longer so the fold has material to lay over its start.
    float seconds = sound.duration + (sound.loop ? sound.loopCrossfade : 0.0f);
    StereoBuffer buffer(static_cast<std::size_t>(seconds * static_cast<float>(sampleRate)));
    SynthRandom random(variation.seed);
    for (const LayerDef& layer : sound.layers) RenderLayer(layer, variation.pitch, seconds, sampleRate, random, buffer);
    if (sound.reverb.mix > 0.0f) {
        Reverb reverb(sound.reverb, sampleRate);
        reverb.Process(buffer);
    }
    if (sound.loop) {
        buffer.FoldLoop(sound.loopCrossfade, sampleRate);
    } else {
        if (sound.trim) buffer.TrimTail(-54.0f, 0.05f, sampleRate);
        buffer.FadeIn(0.001f, sampleRate);
        buffer.FadeOut(0.01f, sampleRate);
    }
    FitLevel(buffer, sound.level, sampleRate, variation.gainDb);
    return buffer;
}

void FitLevel(StereoBuffer& buffer, const LevelDef& level, int sampleRate, float gainDb) {
    float rms = buffer.Rms();
    float peak = buffer.Peak();
    if (rms <= 0.0f || peak <= 0.0f) return;
    const float ceiling = DbToGain(level.peakDb);
    float gain = std::min(DbToGain(level.rmsDb + gainDb) / rms, ceiling * DbToGain(std::max(level.limitDb, 0.0f)) / peak);
    buffer.Scale(gain);
    if (peak * gain > ceiling) buffer.Limit(ceiling, 0.002f, 0.04f, sampleRate);
}

} // namespace engine::synth
