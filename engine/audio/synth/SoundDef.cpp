/*
 * Turns parsed JSON into the plain structs that describe a sound. ParseSoundDef walks the top
 * level and hands nested blocks to one small parser each, and these copy values through Read over
 * the struct's defaults. Numbers are taken as written, without range checks, so clamping is left
 * to the code that uses them.
 */
#include "engine/audio/synth/SoundDef.h"

#include <nlohmann/json.hpp>

namespace engine::synth {

namespace {

// A missing key or an explicit null leaves the default in place; a value of an incompatible type
// makes get throw, which ends the whole parse.
template <typename T> void Read(const nlohmann::json& j, const char* key, T& into) {
    auto it = j.find(key);
    if (it != j.end() && !it->is_null()) into = it->get<T>();
}

// An unknown name falls back to Tone rather than failing, so a misspelt kind still yields a layer.
LayerKind ParseKind(const std::string& name) {
    if (name == "modal") return LayerKind::Modal;
    if (name == "noise") return LayerKind::Noise;
    if (name == "grains") return LayerKind::Grains;
    if (name == "droplets") return LayerKind::Droplets;
    if (name == "pluck") return LayerKind::Pluck;
    return LayerKind::Tone;
}

EnvelopeParams ParseEnvelope(const nlohmann::json& j) {
    EnvelopeParams e;
    Read(j, "attack", e.attack);
    Read(j, "hold", e.hold);
    Read(j, "decay", e.decay);
    Read(j, "sustain", e.sustain);
    Read(j, "length", e.length);
    Read(j, "release", e.release);
    return e;
}

FilterDef ParseFilter(const nlohmann::json& j) {
    FilterDef f;
    // The presence of the block is what enables the filter: even an empty one gives a lowpass at
    // the default 1000 Hz.
    f.enabled = true;
    std::string type = "lowpass";
    Read(j, "type", type);
    f.type = ParseFilterType(type);
    Read(j, "freq", f.frequency);
    Read(j, "freq_end", f.frequencyEnd);
    Read(j, "q", f.q);
    return f;
}

LayerDef ParseLayer(const nlohmann::json& j) {
    LayerDef l;
    std::string kind = "tone";
    Read(j, "kind", kind);
    l.kind = ParseKind(kind);
    Read(j, "start", l.start);
    Read(j, "gain", l.gain);
    Read(j, "pan", l.pan);
    if (j.contains("env")) l.env = ParseEnvelope(j["env"]);
    if (j.contains("filter")) l.filter = ParseFilter(j["filter"]);
    Read(j, "wave", l.wave);
    Read(j, "freq", l.frequency);
    Read(j, "freq_end", l.frequencyEnd);
    Read(j, "glide", l.glide);
    // Each mode is an array in the order ratio, amp, decay. Fewer than three elements makes at()
    // throw, and extra ones are ignored.
    if (j.contains("modes"))
        for (const auto& m : j["modes"]) l.modes.push_back({m.at(0).get<float>(), m.at(1).get<float>(), m.at(2).get<float>()});
    Read(j, "t60", l.t60);
    Read(j, "brightness", l.brightness);
    Read(j, "color", l.color);
    Read(j, "am_rate", l.amRate);
    Read(j, "am_depth", l.amDepth);
    Read(j, "rate", l.rate);
    Read(j, "grain_length", l.grainLength);
    Read(j, "freq_min", l.frequencyMin);
    Read(j, "freq_max", l.frequencyMax);
    Read(j, "q", l.q);
    Read(j, "decay", l.decay);
    Read(j, "rise", l.rise);
    Read(j, "spread", l.spread);
    return l;
}

} // namespace

// The default mix is 0, so a block that sets size or decay but no mix still adds no reverb.
ReverbParams ParseReverb(const nlohmann::json& j) {
    ReverbParams r;
    Read(j, "mix", r.mix);
    Read(j, "size", r.size);
    Read(j, "decay", r.decay);
    Read(j, "damping", r.damping);
    Read(j, "predelay", r.predelay);
    return r;
}

LevelDef ParseLevel(const nlohmann::json& j) {
    LevelDef l;
    Read(j, "rms_db", l.rmsDb);
    Read(j, "peak_db", l.peakDb);
    Read(j, "limit_db", l.limitDb);
    return l;
}

SoundDef ParseSoundDef(const nlohmann::json& j) {
    SoundDef s;
    Read(j, "duration", s.duration);
    Read(j, "loop", s.loop);
    Read(j, "loop_crossfade", s.loopCrossfade);
    Read(j, "trim", s.trim);
    if (j.contains("reverb")) s.reverb = ParseReverb(j["reverb"]);
    if (j.contains("level")) s.level = ParseLevel(j["level"]);
    if (j.contains("layers"))
        for (const auto& layer : j["layers"]) s.layers.push_back(ParseLayer(layer));
    // List order is kept, and a field left out of an entry takes its VariationDef default, so
    // entries without a seed all share seed 1.
    if (j.contains("variations"))
        for (const auto& v : j["variations"]) {
            VariationDef def;
            Read(v, "seed", def.seed);
            Read(v, "pitch", def.pitch);
            Read(v, "gain_db", def.gainDb);
            s.variations.push_back(def);
        }
    // Guarantees at least one variation: seed 1, pitch 1 and no gain change.
    if (s.variations.empty()) s.variations.push_back({});
    return s;
}

} // namespace engine::synth
