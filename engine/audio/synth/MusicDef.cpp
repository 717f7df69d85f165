/*
 * Reads a music definition from JSON and maps scale degrees to MIDI notes. Parsing starts from the
 * defaults in the struct, overwrites the values that are present, and then repairs those that the
 * composer uses as divisors or ranges. The repairs must stay after the reads.
 */
#include "engine/audio/synth/MusicDef.h"

#include <nlohmann/json.hpp>

namespace engine::synth {

namespace {

// A missing or null key leaves the default alone; a value of an incompatible type makes get throw.
template <typename T> void Read(const nlohmann::json& j, const char* key, T& into) {
    auto it = j.find(key);
    if (it != j.end() && !it->is_null()) into = it->get<T>();
}

void ReadPluck(const nlohmann::json& j, PluckVoiceDef& v) {
    Read(j, "gain", v.gain);
    Read(j, "t60", v.t60);
    Read(j, "brightness", v.brightness);
    Read(j, "pan", v.pan);
}

} // namespace

int MusicDef::NoteOf(int degree, int base) const {
    int n = static_cast<int>(scale.size());
    if (n == 0) return base;
    // Division rounds down, so negative degrees fall into the octave below. In the default scale,
    // degree -1 gives octave -1 and index 4, so base - 12 + 9 = base - 3. Degree 7 gives octave 1
    // and index 2, so base + 16.
    int octave = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
    int index = degree - octave * n;
    return base + 12 * octave + scale[static_cast<std::size_t>(index)];
}

MusicDef ParseMusicDef(const nlohmann::json& j) {
    MusicDef m;
    Read(j, "title", m.title);
    Read(j, "seed", m.seed);
    Read(j, "tempo", m.tempo);
    Read(j, "beats_per_bar", m.beatsPerBar);
    Read(j, "bars", m.bars);
    Read(j, "root", m.root);
    Read(j, "scale", m.scale);
    Read(j, "progression", m.progression);
    Read(j, "chord_bars", m.chordBars);
    Read(j, "intro_bars", m.introBars);
    Read(j, "outro_bars", m.outroBars);
    if (j.contains("melody")) {
        // The contains check must come first, as operator[] on a const json requires the key to
        // exist.
        const auto& mj = j["melody"];
        ReadPluck(mj, m.melody.voice);
        Read(mj, "octave", m.melody.octave);
        Read(mj, "low", m.melody.low);
        Read(mj, "high", m.melody.high);
        Read(mj, "phrase_rest", m.melody.phraseRest);
        Read(mj, "grace", m.melody.grace);
    }
    if (j.contains("bass")) ReadPluck(j["bass"], m.bass);
    if (j.contains("pad")) {
        const auto& pj = j["pad"];
        Read(pj, "gain", m.pad.gain);
        Read(pj, "octave", m.pad.octave);
        Read(pj, "attack", m.pad.attack);
        Read(pj, "release", m.pad.release);
        Read(pj, "detune_cents", m.pad.detuneCents);
        Read(pj, "cutoff", m.pad.cutoff);
        Read(pj, "width", m.pad.width);
    }
    if (j.contains("chime")) {
        const auto& cj = j["chime"];
        Read(cj, "chance", m.chime.chance);
        Read(cj, "gain", m.chime.gain);
        Read(cj, "octave", m.chime.octave);
    }
    if (j.contains("reverb")) m.reverb = ParseReverb(j["reverb"]);
    Read(j, "tail", m.tail);
    if (j.contains("level")) m.level = ParseLevel(j["level"]);
    // Guards against authoring slips that would divide by zero or loop forever.
    if (m.tempo < 20.0f) m.tempo = 20.0f;
    // Anything below 1 becomes the usual 4, not 1.
    if (m.beatsPerBar < 1) m.beatsPerBar = 4;
    if (m.chordBars < 1) m.chordBars = 1;
    if (m.scale.empty()) m.scale = {0, 2, 4, 7, 9};
    if (m.progression.empty()) m.progression = {0};
    // Reflect and the searches for chord tones and tonics rely on low not exceeding high.
    if (m.melody.high < m.melody.low) m.melody.high = m.melody.low;
    return m;
}

} // namespace engine::synth
