/*
 * Checks playback without a sound device. The backend keeps a list of started plays and a set of
 * live voices, and time moves in it only when a test calls AdvanceFrames or Update, so ends, loops
 * and positions can be tested to the exact frame. AudioSource sits on top: it holds the clip and
 * settings, starts a voice in the backend and has to stop that voice on replay, Stop or
 * destruction. The tests read both sides, because the list of plays keeps the values at the start
 * while a voice shows the current ones.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessAudioBackend.h"

namespace engine {
namespace {

// Samples are interleaved stereo, two per frame, so 100 frames need 200 values.
AudioClipPtr SilentClip(const std::string& name, std::size_t frames) {
    return std::make_shared<const AudioClip>(name, std::vector<int16_t>(frames * 2, 0));
}

TEST(HeadlessAudioBackend, RecordsPlaysWithTheirTimeVolumeAndPan) {
    HeadlessAudioBackend backend;
    auto clip = SilentClip("Tick", 100);
    backend.Play(clip, {0.5f, -0.25f, false});
    // 44100 frames are one second, so the second play is stamped 1.0.
    backend.AdvanceFrames(44100);
    backend.Play(clip, {2.0f, 3.0f, true});

    ASSERT_EQ(backend.Plays().size(), 2u);
    EXPECT_EQ(backend.Plays()[0].clipName, "Tick");
    EXPECT_FLOAT_EQ(backend.Plays()[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(backend.Plays()[0].pan, -0.25f);
    EXPECT_DOUBLE_EQ(backend.Plays()[0].time, 0.0);
    EXPECT_DOUBLE_EQ(backend.Plays()[1].time, 1.0);
    // Out-of-range values are clamped, as a mixer would.
    EXPECT_FLOAT_EQ(backend.Plays()[1].volume, 1.0f);
    EXPECT_FLOAT_EQ(backend.Plays()[1].pan, 1.0f);
    EXPECT_TRUE(backend.Plays()[1].loop);
}

TEST(HeadlessAudioBackend, OneShotEndsOnItsLastFrameAndLoopWraps) {
    HeadlessAudioBackend backend;
    auto clip = SilentClip("Drip", 1000);
    VoiceId once = backend.Play(clip, {1.0f, 0.0f, false});
    VoiceId loop = backend.Play(clip, {1.0f, 0.0f, true});

    // One frame short of the clip's 1000, then the last one, to pin the end to the exact frame.
    backend.AdvanceFrames(999);
    EXPECT_TRUE(backend.IsPlaying(once));
    backend.AdvanceFrames(1);
    EXPECT_FALSE(backend.IsPlaying(once));
    EXPECT_TRUE(backend.IsPlaying(loop));
    backend.AdvanceFrames(2500);
    EXPECT_TRUE(backend.IsPlaying(loop));
    // 999 + 1 + 2500 = 3500 frames in a clip of 1000 leave the loop at 500.
    EXPECT_EQ(backend.VoicePositionFrames(loop), 500u);
}

TEST(HeadlessAudioBackend, ManySmallFramesAddUpLikeOneLongFrame) {
    HeadlessAudioBackend a, b;
    // Twenty seconds long, so neither voice can end within the ten seconds played.
    auto clip = SilentClip("Long", 44100 * 20);
    VoiceId va = a.Play(clip, {});
    VoiceId vb = b.Play(clip, {});
    // A step of 1/30 s is 1470 frames, but the product may come out just below that. Dropping the
    // fraction at each step could lose up to 300 frames here.
    for (int i = 0; i < 300; ++i) a.Update(1.0 / 30.0);
    b.Update(10.0);
    // The carried fraction keeps per-frame rounding from drifting: at most one frame apart.
    EXPECT_NEAR(static_cast<double>(a.VoicePositionFrames(va)), 441000.0, 1.0);
    EXPECT_EQ(b.VoicePositionFrames(vb), 441000u);
}

TEST(HeadlessAudioBackend, StopAndVolumeChangesActOnlyOnTheirVoice) {
    HeadlessAudioBackend backend;
    auto clip = SilentClip("Pair", 1000);
    VoiceId a = backend.Play(clip, {0.2f, 0.0f, false});
    VoiceId b = backend.Play(clip, {0.2f, 0.0f, false});
    backend.SetVolume(a, 0.9f);
    backend.Stop(b);
    EXPECT_FLOAT_EQ(backend.VoiceVolume(a), 0.9f);
    EXPECT_TRUE(backend.IsPlaying(a));
    EXPECT_FALSE(backend.IsPlaying(b));
    // A null clip is allowed and gives kNoVoice.
    EXPECT_EQ(backend.Play(nullptr, {}), kNoVoice);
}

TEST(AudioSource, PlayRestartsStopEndsAndVolumeReachesTheVoice) {
    HeadlessAudioBackend backend;
    AudioSource source(&backend);
    source.SetClip(SilentClip("Click", 1000));
    source.SetVolume(0.6f);
    source.Play();
    backend.AdvanceFrames(600);
    source.Play(); // replaying starts again from the beginning
    EXPECT_EQ(backend.ActiveVoiceCount(), 1u);
    // 600 + 600 frames exceed the clip's 1000, so the source still plays only because the second
    // Play started from frame 0.
    backend.AdvanceFrames(600);
    EXPECT_TRUE(source.IsPlaying());
    source.SetVolume(1.7f);
    EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
    // The list of plays keeps the volume at the start, so the later change doesn't alter it.
    EXPECT_FLOAT_EQ(backend.Plays().back().volume, 0.6f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(backend.ActiveVoiceCount(), 0u);
}

// A source owns its voice. If a copy shared it, stopping or destroying the copy would silence the
// original.
TEST(AudioSource, CopyTakesSettingsButNotThePlayingVoice) {
    HeadlessAudioBackend backend;
    AudioSource original(&backend);
    original.SetClip(SilentClip("Weed", 1000));
    original.SetVolume(0.4f);
    original.SetLoop(true);
    original.SetSpatial(true);
    original.Play();

    AudioSource copy(original);
    EXPECT_FALSE(copy.IsPlaying());
    EXPECT_FLOAT_EQ(copy.Volume(), 0.4f);
    EXPECT_TRUE(copy.Loop());
    EXPECT_TRUE(copy.Spatial());
    copy.Play();
    EXPECT_EQ(backend.ActiveVoiceCount(), 2u);
    // Destroying the copy stops its own voice only.
    { AudioSource gone(copy); gone.Play(); }
    // The third voice ended with its source at the closing brace, which leaves the original's and
    // the copy's.
    EXPECT_EQ(backend.ActiveVoiceCount(), 2u);
    EXPECT_TRUE(original.IsPlaying());
}

} // namespace
} // namespace engine
