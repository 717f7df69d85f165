// Planar stereo float signal that sounds are mixed into, with the level and edge tools the
// generator needs (measuring, fitting to a level, fades, seamless loops).
#pragma once

#include <cstddef>
#include <vector>

namespace engine::synth {

class StereoBuffer {
  public:
    StereoBuffer() = default;
    explicit StereoBuffer(std::size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}

    std::size_t Frames() const { return left.size(); }
    void Resize(std::size_t frames);
    // Adds a mono signal at a frame offset with an equal-power pan (-1 .. +1).
    void AddMono(const float* mono, std::size_t count, std::size_t offset, float gain, float pan);
    void Add(std::size_t frame, float l, float r) {
        if (frame >= left.size()) return;
        left[frame] += l;
        right[frame] += r;
    }

    float Peak() const;
    // Over both channels, as a sound editor reports the overall RMS.
    float Rms() const;
    void Scale(float gain);
    void FadeIn(float seconds, int sampleRate);
    void FadeOut(float seconds, int sampleRate);
    // Cuts the tail once the signal stays below thresholdDb relative to its peak, keeping a short fade.
    void TrimTail(float thresholdDb, float minSeconds, int sampleRate);
    // Makes the buffer loop without a seam: the last crossfadeSeconds are folded onto the start.
    void FoldLoop(float crossfadeSeconds, int sampleRate);
    // Rides the gain down around peaks so no sample passes the ceiling: the gain falls over
    // lookaheadSeconds before a peak and recovers with releaseSeconds afterwards.
    void Limit(float ceiling, float lookaheadSeconds, float releaseSeconds, int sampleRate);
    // Interleaved L, R for a clip.
    std::vector<float> Interleaved() const;

    std::vector<float> left;
    std::vector<float> right;
};

float DbToGain(float db);
float GainToDb(float gain);

} // namespace engine::synth
