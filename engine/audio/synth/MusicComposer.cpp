/*
 * Writes a score of chords and notes from a music definition, with its seed as the source of
 * chance. Compose lays down the chords, then the bass, then the melody with its chimes, and
 * finally sorts the notes by start time. Bass and melody look up the same chord plan by bar, which
 * keeps them in harmony with the pad. They also share one random stream, so adding, removing or
 * reordering a draw changes everything composed after it.
 */
#include "engine/audio/synth/MusicComposer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/synth/SynthRandom.h"

namespace engine::synth {

// Note 69 is 440 Hz and twelve notes double it, so 81 gives 880 and 57 gives 220.
float MidiToFrequency(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

namespace {

// Note lengths in eighths with their weights: mostly quarters and halves, a calm gait.
struct LengthChoice {
    int eighths;
    float weight;
};
constexpr LengthChoice kLengths[] = {{2, 0.36f}, {4, 0.26f}, {3, 0.12f}, {1, 0.1f}, {6, 0.1f}, {8, 0.06f}};
// Melodic steps in scale degrees: small steps most, leaps rare.
constexpr int kSteps[] = {-2, -1, -1, -1, 0, 1, 1, 1, 2, 3, -3};

// The two lists run in parallel. Steps are relative, so a replayed phrase keeps its contour but
// starts from wherever the melody now stands.
struct Phrase {
    std::vector<int> lengths; // eighths; negative is a rest
    std::vector<int> steps;   // step into each note
};

class Composer {
  public:
    // Holds a reference to the definition, which must outlive the composer.
    explicit Composer(const MusicDef& m) : m_def(m), m_random(m.seed) {}

    // Meant to run once per object, since the writers append to m_score.
    Score Compose() {
        m_score.seconds = m_def.Seconds();
        WriteChords();
        WriteBass();
        WriteMelody();
        // Needed because the voices are written one after another, and jitter and grace notes move
        // starts. Notes with equal starts come out in no fixed order.
        std::sort(m_score.notes.begin(), m_score.notes.end(),
                  [](const ScoreNote& a, const ScoreNote& b) { return a.start < b.start; });
        return m_score;
    }

  private:
    int ChordDegree(int bar) const {
        if (bar >= m_def.bars - m_def.outroBars) return 0; // the piece comes home at the end
        // The progression repeats: with {0, 3, 1, 4} and two bars per chord, bar 5 has index 2 and
        // so degree 1. A chordBars of 0 or an empty progression would divide by zero here;
        // ParseMusicDef rules out both.
        int index = (bar / m_def.chordBars) % static_cast<int>(m_def.progression.size());
        return m_def.progression[static_cast<std::size_t>(index)];
    }

    bool IsChordTone(int degree, int chord) const {
        int n = static_cast<int>(m_def.scale.size());
        // The second modulo makes negative distances wrap: in a five-note scale, degree 0 over
        // chord 3 gives -3, then 2, which is a chord tone.
        int rel = ((degree - chord) % n + n) % n;
        return rel == 0 || rel == 2 || (n > 4 && rel == 4);
    }

    // Searches outwards and tries below before above, so a tie goes down: degree 1 over chord 0
    // becomes 0, not 2. If nothing within seven degrees fits the melody's range, the degree is
    // returned unchanged.
    int NearestChordTone(int degree, int chord) const {
        for (int d = 0; d < 8; ++d) {
            if (IsChordTone(degree - d, chord) && degree - d >= m_def.melody.low) return degree - d;
            if (IsChordTone(degree + d, chord) && degree + d <= m_def.melody.high) return degree + d;
        }
        return degree;
    }

    float Jitter() { return m_random.Range(-0.008f, 0.008f); }

    // The first outro bar starts a chord even in mid-cycle: with 24 bars, four per chord and an
    // outro of two, bar 22 cuts short the chord begun at bar 20.
    bool ChordStartsAt(int bar) const { return bar % m_def.chordBars == 0 || bar == m_def.bars - m_def.outroBars; }

    void WriteChords() {
        const float bar = m_def.BarSeconds();
        const int base = m_def.root + m_def.pad.octave;
        for (int b = 0; b < m_def.bars;) {
            int end = b + 1;
            while (end < m_def.bars && !ChordStartsAt(end)) ++end;
            ScoreChord chord;
            chord.start = static_cast<float>(b) * bar;
            chord.end = static_cast<float>(end) * bar;
            // The same 0, 2, 4 stacking that IsChordTone tests. With the default definition, chord
            // degree 3 gives notes 69, 74 and 78.
            for (int k : {0, 2, 4}) chord.notes.push_back(m_def.NoteOf(ChordDegree(b) + k, base));
            m_score.chords.push_back(chord);
            b = end;
        }
    }

    // Tonics are multiples of the scale size. In the default range 0 to 9 these are 0 and 5, so
    // degree 3 goes to 5. Without a tonic in range the degree stays as it is.
    int NearestTonic(int degree) const {
        const int n = static_cast<int>(m_def.scale.size());
        int best = degree, bestDistance = 1 << 20;
        for (int k = -4; k <= 4; ++k) {
            int d = k * n;
            if (d < m_def.melody.low || d > m_def.melody.high) continue;
            if (std::abs(d - degree) < bestDistance) best = d, bestDistance = std::abs(d - degree);
        }
        return best;
    }

    void WriteBass() {
        const float bar = m_def.BarSeconds();
        // Whole beats to the middle of the bar: 4 gives 2, 3 gives 1, and 1 gives 0, which turns
        // the answering note off.
        const int half = m_def.beatsPerBar / 2;
        for (int b = 0; b < m_def.bars; ++b) {
            int degree = ChordDegree(b);
            bool chordStart = ChordStartsAt(b);
            float t = static_cast<float>(b) * bar;
            if (chordStart) m_score.notes.push_back({ScoreVoice::Bass, t + Jitter(), m_def.NoteOf(degree, m_def.root - 12), 0.9f, m_def.bass.pan});
            // A softer answer on the fifth of the chord in the middle of some bars keeps the floor moving.
            if (b < m_def.bars - 1 && half > 0 && m_random.Chance(chordStart ? 0.35 : 0.6)) {
                float at = t + static_cast<float>(half) * m_def.BeatSeconds() + Jitter();
                m_score.notes.push_back({ScoreVoice::Bass, at, m_def.NoteOf(degree + 3, m_def.root - 12), 0.55f, m_def.bass.pan});
            }
        }
    }

    // Weighted pick by subtraction: 0.70 loses 0.36 and 0.26, and the remaining 0.08 is below
    // 0.12, so the length is 3. The preset of 2 covers a pick that rounding carries past the last
    // weight.
    int DrawLength(int remaining) {
        float total = 0.0f;
        for (const auto& c : kLengths) total += c.weight;
        float pick = m_random.Range(0.0f, total);
        int eighths = 2;
        for (const auto& c : kLengths) {
            if (pick < c.weight) {
                eighths = c.eighths;
                break;
            }
            pick -= c.weight;
        }
        return std::min(eighths, remaining);
    }

    Phrase NewPhrase(int eighths) {
        Phrase p;
        int left = eighths;
        if (m_random.Chance(0.3)) {
            p.lengths.push_back(-2); // a breath before the phrase
            // A dummy step keeps the two lists aligned.
            p.steps.push_back(0);
            left -= 2;
        }
        while (left > 0) {
            // The phrase ends on a long note, so the last one takes what is left once it is short.
            int len = left <= 4 ? left : DrawLength(left - 2);
            p.lengths.push_back(len);
            p.steps.push_back(kSteps[m_random.RangeInt(0, static_cast<int>(std::size(kSteps)))]);
            left -= len;
        }
        return p;
    }

    // Folds a degree back off the edge of the range: with 0 to 9, -2 becomes 2 and 11 becomes 7.
    // The min and max stop a large step in a narrow range from leaving by the other side.
    int Reflect(int degree) const {
        const int lo = m_def.melody.low, hi = m_def.melody.high;
        if (degree < lo) return std::min(hi, lo + (lo - degree));
        if (degree > hi) return std::max(lo, hi - (degree - hi));
        return degree;
    }

    void PlayPhrase(const Phrase& p, int startBar, bool lastPhrase) {
        const float eighth = m_def.BeatSeconds() * 0.5f;
        const int eighthsPerBar = m_def.beatsPerBar * 2;
        int pos = 0;
        int base = m_def.root + m_def.melody.octave;
        // One past the end, so it matches no index if the phrase holds only rests.
        std::size_t lastNote = p.lengths.size();
        for (std::size_t i = p.lengths.size(); i-- > 0;)
            if (p.lengths[i] > 0) {
                lastNote = i;
                break;
            }
        for (std::size_t i = 0; i < p.lengths.size(); ++i) {
            int len = p.lengths[i];
            if (len < 0) {
                // Rests are stored as negative lengths, so subtracting moves the position forward.
                pos -= len;
                continue;
            }
            int bar = startBar + pos / eighthsPerBar;
            int chord = ChordDegree(bar);
            int degree = Reflect(m_degree + p.steps[i]);
            bool downbeat = pos % eighthsPerBar == 0;
            if (downbeat || i == lastNote) degree = NearestChordTone(degree, chord);
            // Runs after the chord-tone choice and overrides it, so the tune closes on a tonic
            // whenever one lies in range.
            if (i == lastNote && lastPhrase) degree = NearestTonic(degree);
            m_degree = degree;
            float t = static_cast<float>(startBar) * m_def.BarSeconds() + static_cast<float>(pos) * eighth + Jitter();
            float velocity = m_random.Range(0.68f, 0.92f) * (downbeat ? 1.08f : 1.0f);
            // Short notes fail the length test before the draw, so they use up no random value.
            if (len >= 2 && m_random.Chance(m_def.melody.grace))
                m_score.notes.push_back({ScoreVoice::Melody, t - 0.07f, m_def.NoteOf(degree + 1, base), velocity * 0.55f, m_def.melody.voice.pan});
            m_score.notes.push_back({ScoreVoice::Melody, t, m_def.NoteOf(degree, base), std::min(velocity, 1.0f), m_def.melody.voice.pan});
            pos += len;
        }
    }

    void MaybeChime(int bar) {
        if (!m_random.Chance(m_def.chime.chance)) return;
        int degree = ChordDegree(bar) + 2 * m_random.RangeInt(0, 3);
        float t = static_cast<float>(bar) * m_def.BarSeconds() + m_random.Range(0.0f, 0.5f) * m_def.BarSeconds();
        // Braced initialisers are evaluated left to right, so the velocity is drawn before the
        // pan.
        m_score.notes.push_back({ScoreVoice::Chime, t, m_def.NoteOf(degree, m_def.root + m_def.chime.octave),
                                 m_random.Range(0.6f, 1.0f), m_random.Range(-0.5f, 0.5f)});
    }

    void WriteMelody() {
        const int phraseBars = 2;
        const int eighths = phraseBars * m_def.beatsPerBar * 2;
        const int first = m_def.introBars;
        const int last = m_def.bars - m_def.outroBars; // the final phrase lands on the first outro bar
        m_degree = (m_def.melody.low + m_def.melody.high) / 2;
        Phrase previous;
        bool answer = false, restedLast = false;
        for (int bar = first; bar + phraseBars <= last; bar += phraseBars) {
            // True when no further phrase fits: with a last bar of 22, bar 18 is not final but bar
            // 20 is.
            bool lastPhrase = bar + 2 * phraseBars > last;
            MaybeChime(bar);
            // Silence never replaces the final phrase or an answer, and never comes twice running.
            if (!lastPhrase && !restedLast && !answer && m_random.Chance(m_def.melody.phraseRest)) {
                restedLast = true;
                continue;
            }
            restedLast = false;
            // Every other phrase answers the one before with its rhythm and contour.
            Phrase phrase = answer ? previous : NewPhrase(eighths);
            PlayPhrase(phrase, bar, lastPhrase);
            previous = phrase;
            answer = !answer;
        }
        // A last low tonic note to close.
        float end = static_cast<float>(last) * m_def.BarSeconds();
        m_score.notes.push_back({ScoreVoice::Melody, end + Jitter(), m_def.NoteOf(0, m_def.root + m_def.melody.octave), 0.8f, m_def.melody.voice.pan});
    }

    const MusicDef& m_def;
    SynthRandom m_random;
    Score m_score;
    int m_degree = 0;
};

} // namespace

Score ComposeMusic(const MusicDef& music) { return Composer(music).Compose(); }

} // namespace engine::synth
