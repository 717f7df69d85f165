#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/WavFile.h"
#include "engine/backend/sdl/audio/SdlMixerAudioBackend.h"

namespace engine {
namespace {

// Only the menu click is generated: the whole bank would cost the test most of a second.
AudioClipPtr MenuClick() {
    std::ifstream in(std::string(VERDANE_CONTENT_DIR "/audio") + "/MenuClick.json");
    SoundBank bank;
    EXPECT_TRUE(bank.AddGroup(nlohmann::json::parse(in), "MenuClick.json"));
    return bank.Find("MenuClick")->clips.at(0);
}

int LoudestSample(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    int loudest = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        int16_t s = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
        loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    }
    return loudest;
}

class SdlMixerAudio : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 0);
        out_ = (std::filesystem::temp_directory_path() / ("verdane-audio-disk-" + std::to_string(getpid()) + ".raw")).string();
        std::filesystem::remove(out_);
        setenv("SDL_DISKAUDIOFILE", out_.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove(out_); }
    std::string out_;
};

TEST_F(SdlMixerAudio, PlaysMenuClickIntoTheDeviceOutput) {
    AudioClipPtr click = MenuClick();
    int loudest = 0;
    {
        auto mixer = SdlMixerAudioBackend::Open();
        ASSERT_NE(mixer, nullptr);
        AudioSource source(mixer.get());
        source.SetClip(click);
        source.Play();
        EXPECT_TRUE(source.IsPlaying());
        // The disk device writes in real time from its own thread: wait for the click to come out,
        // bounded so a broken mixer fails instead of hanging.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (source.IsPlaying() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(source.IsPlaying()) << "a one-shot clip must end";
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    loudest = LoudestSample(out_);
    // The click peaks near -1.5 dBFS (about 27500); the channel volume leaves it well above silence.
    EXPECT_GT(loudest, 8000);
}

// Music kept in a file plays through the mixer's stream: it is heard, follows its volume, ends,
// and a second streamed piece takes over from the first while effects still play beside it.
TEST_F(SdlMixerAudio, StreamsAClipKeptInAFile) {
    AudioClipPtr click = MenuClick();
    const std::string wav = out_ + ".stream.wav";
    ASSERT_TRUE(WriteWavSamples(wav, click->Samples()));
    auto streamed = [&] {
        std::shared_ptr<AudioClip> clip = AudioClip::Pending("Music_0");
        clip->DeliverFile(wav, click->FrameCount());
        return clip;
    };
    const AudioClipPtr first = streamed(), second = streamed();
    {
        auto mixer = SdlMixerAudioBackend::Open();
        ASSERT_NE(mixer, nullptr);
        VoiceId a = mixer->Play(first, {1.0f, 0.0f, true});
        ASSERT_NE(a, kNoVoice);
        VoiceId effect = mixer->Play(click, {0.0f, 0.0f, true}); // silent: what is heard is the stream
        EXPECT_TRUE(mixer->IsPlaying(a));
        VoiceId b = mixer->Play(second, {1.0f, 0.0f, false});
        ASSERT_NE(b, kNoVoice);
        EXPECT_FALSE(mixer->IsPlaying(a)) << "one stream at a time";
        EXPECT_TRUE(mixer->IsPlaying(b));
        EXPECT_TRUE(mixer->IsPlaying(effect));
        mixer->Stop(effect);
        mixer->SetVolume(b, 0.9f);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (mixer->IsPlaying(b) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(mixer->IsPlaying(b)) << "a stream played once ends";
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::filesystem::remove(wav);
    EXPECT_GT(LoudestSample(out_), 8000);
}

TEST_F(SdlMixerAudio, VoicesStopAndLoopIndependently) {
    auto mixer = SdlMixerAudioBackend::Open(2);
    ASSERT_NE(mixer, nullptr);
    AudioClipPtr click = MenuClick();
    VoiceId loop = mixer->Play(click, {0.5f, -0.5f, true});
    VoiceId a = mixer->Play(click, {1.0f, 0.0f, false});
    VoiceId b = mixer->Play(click, {1.0f, 0.3f, false}); // beyond the two channels asked for: it grows
    EXPECT_NE(b, kNoVoice);
    EXPECT_TRUE(mixer->IsPlaying(loop));
    mixer->Stop(a);
    EXPECT_FALSE(mixer->IsPlaying(a));
    EXPECT_TRUE(mixer->IsPlaying(b));
    mixer->Stop(loop);
    EXPECT_FALSE(mixer->IsPlaying(loop));
    EXPECT_FALSE(mixer->IsPlaying(12345));
}

TEST_F(SdlMixerAudio, WithoutADeviceTheGameCarriesOnSilently) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    std::string keep = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto backend = SdlMixerAudioBackend::OpenOrSilent();
    setenv("SDL_AUDIODRIVER", keep.c_str(), 1);
    ASSERT_NE(backend, nullptr);
    EXPECT_NE(dynamic_cast<HeadlessAudioBackend*>(backend.get()), nullptr);
    AudioSource source(backend.get());
    source.SetClip(MenuClick());
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    backend->Update(1.0); // the silent stand-in still lets a clip end
    EXPECT_FALSE(source.IsPlaying());
}

} // namespace
} // namespace engine
