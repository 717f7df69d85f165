// Writes a calm pentatonic piece from a seed: a chord cycle held by a pad, a plucked bass on the
// chord roots, and a phrase-built melody (with answered phrases) for a koto-like string.
#pragma once

#include <vector>

#include "engine/audio/synth/MusicDef.h"

namespace engine::synth {

enum class ScoreVoice { Melody, Bass, Chime };

struct ScoreNote {
    ScoreVoice voice = ScoreVoice::Melody;
    float start = 0.0f; // seconds
    int note = 60;      // MIDI
    float velocity = 1.0f;
    float pan = 0.0f;
};

struct ScoreChord {
    float start = 0.0f;
    float end = 0.0f;
    std::vector<int> notes; // MIDI
};

struct Score {
    std::vector<ScoreNote> notes;
    std::vector<ScoreChord> chords;
    float seconds = 0.0f;
};

Score ComposeMusic(const MusicDef& music);

float MidiToFrequency(int note);

} // namespace engine::synth
