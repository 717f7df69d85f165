// The authored description of a generated piece: key, tempo, form and the voices that play it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/synth/Reverb.h"
#include "engine/audio/synth/SoundDef.h"

namespace engine::synth {

struct PluckVoiceDef {
    float gain = 0.5f;
    float t60 = 2.0f;
    float brightness = 0.5f;
    float pan = 0.0f;
};

struct MelodyDef {
    PluckVoiceDef voice{0.5f, 2.2f, 0.65f, 0.15f};
    int octave = 12;       // semitones above the root where degree 0 of the melody sits
    int low = 0;           // lowest and highest scale degree the tune may reach
    int high = 9;
    float phraseRest = 0.25f; // chance that a phrase is left silent
    float grace = 0.1f;       // chance of a grace note from the degree above
};

struct PadDef {
    float gain = 0.12f;
    int octave = 12;
    float attack = 2.5f;
    float release = 3.0f;
    float detuneCents = 7.0f;
    float cutoff = 900.0f;
    float width = 0.6f;
};

struct ChimeDef {
    float chance = 0.25f;
    float gain = 0.08f;
    int octave = 36;
};

struct MusicDef {
    std::string title;
    std::uint64_t seed = 1;
    float tempo = 66.0f;
    int beatsPerBar = 4;
    int bars = 24;
    int root = 50; // MIDI note
    std::vector<int> scale{0, 2, 4, 7, 9};
    std::vector<int> progression{0, 3, 1, 4}; // scale degrees of the chord roots
    int chordBars = 2;
    int introBars = 2;
    int outroBars = 2;
    MelodyDef melody;
    PluckVoiceDef bass{0.45f, 3.5f, 0.15f, -0.15f};
    PadDef pad;
    ChimeDef chime;
    ReverbParams reverb{0.35f, 0.8f, 3.0f, 0.45f, 0.02f};
    float tail = 6.0f; // seconds after the last bar for strings and room to ring out
    LevelDef level{-23.0f, -3.0f};

    float BeatSeconds() const { return 60.0f / tempo; }
    float BarSeconds() const { return BeatSeconds() * static_cast<float>(beatsPerBar); }
    float Seconds() const { return BarSeconds() * static_cast<float>(bars) + tail; }
    // MIDI note of a scale degree counted from `base` (negative and past-the-octave degrees wrap).
    int NoteOf(int degree, int base) const;
};

MusicDef ParseMusicDef(const nlohmann::json& json);

} // namespace engine::synth
