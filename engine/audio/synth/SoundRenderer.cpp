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
    const float ceiling = DbToGain(level.peakDb);
    const float target = DbToGain(level.rmsDb + gainDb);
    float peak = buffer.Peak();
    if (buffer.Rms() <= 0.0f || peak <= 0.0f) return;
    // Start from the peak at the ceiling; the limiter may then take off at most limitDb more.
    buffer.Scale(ceiling / peak);
    const float peakBudget = ceiling * DbToGain(std::max(level.limitDb, 0.0f));
    float virtualPeak = ceiling;
    // Limiting takes some body off with the peaks, so a few rounds of raise-and-limit settle on the target.
    for (int round = 0; round < 4; ++round) {
        float rms = buffer.Rms();
        if (rms >= target * 0.985f) break;
        float gain = std::min(target / rms, peakBudget / virtualPeak);
        if (gain <= 1.0001f) break;
        buffer.Scale(gain);
        virtualPeak *= gain;
        buffer.Limit(ceiling, 0.002f, 0.015f, sampleRate);
    }
    // Louder than the target at the ceiling already: only ever scaled down.
    if (buffer.Rms() > target) buffer.Scale(target / buffer.Rms());
    if (buffer.Peak() > ceiling) buffer.Scale(ceiling / buffer.Peak());
}

} // namespace engine::synth
