/*
 * Plays a score into a stereo buffer and brings it to the requested level. The pad is mixed in
 * first, at a reduced rate on its own bus, then each note is rendered as a plucked string or a
 * bell and added at its start time. Reverb and fades work on the complete mix, and the level is
 * fitted last because all of those steps change it. The random stream is seeded from the
 * definition, so the same definition and score repeat the same draws.
 */
#include "engine/audio/synth/MusicRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/synth/Biquad.h"
#include "engine/audio/synth/LayerRenderer.h"
#include "engine/audio/synth/PluckString.h"
#include "engine/audio/synth/Reverb.h"
#include "engine/audio/synth/SoundRenderer.h"
#include "engine/audio/synth/Wavetable.h"

namespace engine::synth {

namespace {

// A small struck bell: inharmonic partials, the higher ones dying first.
const std::vector<Mode> kBellModes = {{1.0f, 1.0f, 1.1f}, {2.0f, 0.35f, 0.7f}, {2.76f, 0.3f, 0.5f}, {5.4f, 0.12f, 0.25f}};

// Inputs outside 0 to 1 are held at the ends, so the curve stays at exactly 0 or 1 there.
float RaisedCosine(float x) { return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * std::clamp(x, 0.0f, 1.0f)); }

void RenderPluckNote(const PluckVoiceDef& voice, const ScoreNote& note, int sr, SynthRandom& random, StereoBuffer& out) {
    float f = MidiToFrequency(note.note);
    // Higher strings ring shorter, as on a real instrument.
    float t60 = voice.t60 * std::clamp(std::pow(220.0f / f, 0.3f), 0.5f, 1.6f);
    // Renders a little past the ring time, with a cap of 6 s to bound the cost of long, low
    // strings.
    float seconds = std::min(t60 * 1.1f, 6.0f);
    // Softer notes are also duller: a velocity of 0.8 scales the brightness by 0.95.
    std::vector<float> mono = RenderPluck({f, t60, voice.brightness * (0.75f + 0.25f * note.velocity), 0.004f}, seconds, sr, random);
    // Jitter can place a first note just before zero, and converting a negative float to an
    // unsigned type is undefined, hence the clamp.
    std::size_t at = static_cast<std::size_t>(std::max(0.0f, note.start) * static_cast<float>(sr));
    out.AddMono(mono.data(), mono.size(), at, voice.gain * note.velocity, note.pan);
}

void RenderChime(const ChimeDef& chime, const ScoreNote& note, int sr, StereoBuffer& out) {
    int count = static_cast<int>(3.5f * static_cast<float>(sr));
    std::vector<float> mono(static_cast<std::size_t>(count), 0.0f);
    RenderModes(kBellModes, MidiToFrequency(note.note), mono.data(), count, sr);
    int attack = static_cast<int>(0.004f * static_cast<float>(sr));
    for (int n = 0; n < attack; ++n) mono[static_cast<std::size_t>(n)] *= RaisedCosine(static_cast<float>(n) / attack);
    int fade = static_cast<int>(0.3f * static_cast<float>(sr));
    // Using n + 1 makes the last factor exactly 0, so the bell does not end in a click.
    for (int n = 0; n < fade; ++n) mono[static_cast<std::size_t>(count - fade + n)] *= 1.0f - RaisedCosine(static_cast<float>(n + 1) / fade);
    std::size_t at = static_cast<std::size_t>(std::max(0.0f, note.start) * static_cast<float>(sr));
    out.AddMono(mono.data(), mono.size(), at, chime.gain * note.velocity, note.pan);
}

// Cheap raised cosine from the sine table: 0.5 - 0.5 cos(pi x).
float TableRaisedCosine(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    // A quarter-cycle offset turns the sine into a cosine: x = 0 reads phase 0.25 and gives 0, x =
    // 1 reads 0.75 and gives 1.
    return 0.5f - 0.5f * Wavetable::Sine().At(std::fmod(0.5f * x + 0.25f, 1.0f));
}

// The pad is low-passed far below a quarter of the output rate, so it is rendered at that rate and
// interpolated up: a quarter of the work for the voice that sounds longest.
constexpr int kPadDecimation = 4;

// One chord: every chord tone as two detuned oscillators spread left and right, sharing one slow
// swell in, a gentle breathing and a slow fade out past the chord's end.
void RenderPadChord(const PadDef& pad, const ScoreChord& chord, float detune, float rate, float breathe,
                    StereoBuffer& bus) {
    // The release is added after the chord's end, so it overlaps the next chord's swell. A 6 s
    // chord with a 3 s release lasts 9 s on the bus.
    const int count = static_cast<int>((chord.end - chord.start + pad.release) * rate);
    const int offset = static_cast<int>(chord.start * rate);
    if (count <= 0 || offset >= static_cast<int>(bus.Frames())) return;
    // At least one sample, because the swell divides by it.
    const int attack = std::max(1, static_cast<int>(pad.attack * rate));
    const int releaseStart = static_cast<int>((chord.end - chord.start) * rate);
    const int release = std::max(1, count - releaseStart);
    std::vector<float> phaseL(chord.notes.size(), 0.0f), phaseR(chord.notes.size(), 0.0f);
    std::vector<float> incL, incR;
    for (int note : chord.notes) {
        float f = MidiToFrequency(note);
        // Multiplying on the left and dividing on the right puts the two oscillators equally far
        // above and below the note, so the pair stays centred on its pitch.
        incL.push_back(f * detune / rate);
        incR.push_back(f / detune / rate);
    }
    const Wavetable& warm = Wavetable::Warm();
    const Wavetable& sine = Wavetable::Sine();
    // The two sides breathe half a cycle apart, one growing while the other fades. At 0.11 Hz a
    // full breath takes about nine seconds.
    float lfoL = breathe, lfoR = std::fmod(breathe + 0.5f, 1.0f);
    const float lfoInc = 0.11f / rate;
    // The squares of both gains sum to 1, so width moves the sound without changing its power. A
    // width of 0.6 gives about 0.89 and 0.45.
    const float spreadL = std::sqrt(0.5f * (1.0f + pad.width)), spreadR = std::sqrt(0.5f * (1.0f - pad.width));
    // Cuts off a release that would run past the end of the bus.
    const int end = std::min(count, static_cast<int>(bus.Frames()) - offset);
    for (int n = 0; n < end; ++n) {
        float env = n < attack ? TableRaisedCosine(static_cast<float>(n) / attack) : 1.0f;
        // Multiplies the swell instead of replacing it, so a chord shorter than its attack fades
        // from the level it has reached.
        if (n >= releaseStart) env *= 1.0f - TableRaisedCosine(static_cast<float>(n - releaseStart + 1) / release);
        float l = 0.0f, r = 0.0f;
        for (std::size_t k = 0; k < incL.size(); ++k) {
            l += warm.At(phaseL[k]);
            r += warm.At(phaseR[k]);
            phaseL[k] = AdvancePhase(phaseL[k], incL[k]);
            phaseR[k] = AdvancePhase(phaseR[k], incR[k]);
        }
        float gl = env * (0.85f + 0.15f * sine.At(lfoL)), gr = env * (0.85f + 0.15f * sine.At(lfoR));
        lfoL = AdvancePhase(lfoL, lfoInc);
        lfoR = AdvancePhase(lfoR, lfoInc);
        // Each oscillator leans to its side but is heard a little in the other ear too.
        bus.left[static_cast<std::size_t>(offset + n)] += gl * l * spreadL + gr * r * spreadR;
        bus.right[static_cast<std::size_t>(offset + n)] += gr * r * spreadL + gl * l * spreadR;
    }
}

void RenderPad(const MusicDef& music, const Score& score, int sr, SynthRandom& random, StereoBuffer& out) {
    const float rate = static_cast<float>(sr) / kPadDecimation;
    // Interpolation reads frame i + 1, so the bus needs room beyond the rounded-down quarter
    // length.
    StereoBuffer bus(out.Frames() / kPadDecimation + 2);
    // 1200 cents make an octave, so 7 cents is a ratio of about 1.004.
    const float detune = std::pow(2.0f, music.pad.detuneCents / 1200.0f);
    for (const ScoreChord& chord : score.chords)
        RenderPadChord(music.pad, chord, detune, rate, static_cast<float>(random.Next01()), bus);
    OnePole toneL, toneR;
    // The filter runs after interpolation and so takes the full sample rate. It also softens the
    // corners left by the straight lines between bus frames.
    toneL.SetCutoff(music.pad.cutoff, sr);
    toneR.SetCutoff(music.pad.cutoff, sr);
    const float gain = music.pad.gain;
    for (std::size_t n = 0; n < out.Frames(); ++n) {
        std::size_t i = n / kPadDecimation;
        // Output frame 6 lies halfway between bus frames 1 and 2.
        float f = static_cast<float>(n % kPadDecimation) / kPadDecimation;
        float l = bus.left[i] + (bus.left[i + 1] - bus.left[i]) * f;
        float r = bus.right[i] + (bus.right[i + 1] - bus.right[i]) * f;
        out.left[n] += gain * toneL.Process(l);
        out.right[n] += gain * toneR.Process(r);
    }
}

} // namespace

StereoBuffer RenderMusic(const MusicDef& music, const Score& score, int sr) {
    StereoBuffer buffer(static_cast<std::size_t>(score.seconds * static_cast<float>(sr)));
    SynthRandom random(music.seed * 7919u + 17u);
    // The pad draws one value per chord before any note is rendered, so moving this call would
    // change the strings as well.
    RenderPad(music, score, sr, random, buffer);
    for (const ScoreNote& note : score.notes) {
        switch (note.voice) {
        case ScoreVoice::Melody:
            RenderPluckNote(music.melody.voice, note, sr, random, buffer);
            break;
        case ScoreVoice::Bass:
            RenderPluckNote(music.bass, note, sr, random, buffer);
            break;
        case ScoreVoice::Chime:
            RenderChime(music.chime, note, sr, buffer);
            break;
        }
    }
    Reverb reverb(music.reverb, sr);
    reverb.Process(buffer);
    buffer.FadeIn(0.05f, sr);
    // Follows the reverb so that its tail is faded too. The fade is no longer than the tail, which
    // keeps it out of the last bar: the default 6 s tail fades over its final 4 s.
    buffer.FadeOut(std::min(music.tail, 4.0f), sr);
    return buffer;
}

StereoBuffer GenerateMusic(const MusicDef& music, int sampleRate) {
    StereoBuffer buffer = RenderMusic(music, ComposeMusic(music), sampleRate);
    FitLevel(buffer, music.level, sampleRate);
    return buffer;
}

} // namespace engine::synth
