// A decoded sound: 16-bit interleaved stereo PCM at 44100 Hz, held in memory, or (music) kept in a
// WAV file of that form that the mixer streams as it plays, so minutes of it never sit in memory.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
  public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    AudioClip(std::string name, std::vector<int16_t> interleaved);

    // Converts float stereo in [-1, 1] (interleaved L, R) to 16-bit; values outside are clamped.
    static std::shared_ptr<const AudioClip> FromFloat(std::string name, const std::vector<float>& interleaved);
    // The same from separate left and right channels of equal length.
    static std::shared_ptr<const AudioClip> FromPlanar(std::string name, const std::vector<float>& left,
                                                       const std::vector<float>& right);
    // Separate channels to the clip's interleaved 16-bit samples.
    static std::vector<int16_t> InterleavePlanar(const std::vector<float>& left, const std::vector<float>& right);

    // A clip whose samples are made later (music rendered off the main thread): it reads as empty
    // and plays as nothing until Deliver hands them over.
    static std::shared_ptr<AudioClip> Pending(std::string name);
    // The samples of a pending clip, from any thread, once; later calls are ignored.
    void Deliver(std::vector<int16_t> interleaved);
    // Or, once, the WAV file (16-bit stereo at 44100 Hz) that holds its frames, to be streamed.
    void DeliverFile(std::string wavPath, std::size_t frames);
    bool Ready() const { return m_ready.load(std::memory_order_acquire); }

    const std::string& Name() const { return m_name; }
    // The samples held in memory: none for a streamed clip.
    const std::vector<int16_t>& Samples() const;
    // The file a streamed clip plays from; empty for one held in memory.
    const std::string& StreamFile() const;
    // The samples wherever they are (a streamed clip's read from its file; none if it is unreadable).
    std::vector<int16_t> LoadSamples() const;
    std::size_t FrameCount() const { return Ready() ? m_frames : 0; }
    double Length() const { return static_cast<double>(FrameCount()) / kSampleRate; }

  private:
    struct PendingTag {};
    AudioClip(std::string name, PendingTag) : m_name(std::move(name)), m_ready(false) {}

    std::string m_name;
    // Written once before m_ready is set, read only after.
    std::vector<int16_t> m_samples;
    std::string m_streamFile;
    std::size_t m_frames = 0;
    std::atomic<bool> m_ready{true};
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace engine
