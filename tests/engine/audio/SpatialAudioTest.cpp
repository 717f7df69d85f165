/*
 * Checks how a listener's place and direction turn a sound's position into volume and pan. The
 * table tests the calculation in AudioListener by itself; the later tests send it through
 * AudioSource, which multiplies the gain by its own volume and scales the pan by its width. The
 * backend holds the listener, and a source that is already playing follows a moved one only after
 * UpdateSpatial.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessAudioBackend.h"

namespace engine {
namespace {

// The text names the case in a failure message; gain and pan are the expected results for a source
// heard from that place and direction.
struct SpatialCase {
    const char* what;
    Vector3 listener, forward, source;
    float gain, pan;
};

class SpatialiseCases : public ::testing::TestWithParam<SpatialCase> {};

TEST_P(SpatialiseCases, GainAndPanFollowDistanceAndSide) {
    const SpatialCase& c = GetParam();
    AudioListener ear(c.listener, c.forward, Vector3::up());
    // Gain is the minimum distance over the real one, which is held between 10 and 100: 20 away
    // gives 10/20 = 0.5, 5 away gives 1, and 1000 away gives 10/100 = 0.1.
    SpatialGains g = ear.Spatialise(c.source, DistanceRolloff{10.0f, 100.0f});
    EXPECT_NEAR(g.gain, c.gain, 1e-5f) << c.what;
    EXPECT_NEAR(g.pan, c.pan, 1e-5f) << c.what;
}

// Pan is the sideways share of the direction to the source. At {10, 0, -10} the distance is 14.14,
// so pan is 10/14.14 = 0.707, and gain happens to be the same. Straight ahead, straight above and
// on the listener have no sideways part and give 0; the last of these must not divide by the zero
// distance.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpatialiseCases,
    ::testing::Values(
        SpatialCase{"in front, inside min distance", {0, 0, 0}, {0, 0, 1}, {0, 0, 5}, 1.0f, 0.0f},
        SpatialCase{"to the right (+x with +z forward)", {0, 0, 0}, {0, 0, 1}, {20, 0, 0}, 0.5f, 1.0f},
        SpatialCase{"to the left", {0, 0, 0}, {0, 0, 1}, {-40, 0, 0}, 0.25f, -1.0f},
        SpatialCase{"behind and right at 45 degrees", {0, 0, 0}, {0, 0, 1}, {10, 0, -10}, 1.0f / 1.41421356f, 0.70710678f},
        SpatialCase{"turned round, right becomes left", {0, 0, 0}, {0, 0, -1}, {20, 0, 0}, 0.5f, -1.0f},
        SpatialCase{"beyond max distance holds", {0, 0, 0}, {0, 0, 1}, {0, 0, 1000}, 0.1f, 0.0f},
        SpatialCase{"moved listener", {100, 0, 0}, {0, 0, 1}, {80, 0, 0}, 0.5f, -1.0f},
        SpatialCase{"on the listener", {3, 4, 5}, {0, 0, 1}, {3, 4, 5}, 1.0f, 0.0f},
        SpatialCase{"straight above", {0, 0, 0}, {0, 0, 1}, {0, 50, 0}, 0.2f, 0.0f}));

TEST(SpatialAudio, DegenerateOrientationKeepsTheLastUsableOne) {
    AudioListener ear({0, 0, 0}, {1, 0, 0}, Vector3::up());
    // The whole call is ignored as far as direction goes, so the earlier forward of +x stays in
    // use.
    ear.Set({0, 0, 0}, {0, 1, 0}, Vector3::up()); // forward parallel to up: no right vector
    EXPECT_EQ(ear.Forward(), Vector3(1, 0, 0));
    SpatialGains g = ear.Spatialise({0, 0, -5}, DistanceRolloff{1.0f, 100.0f});
    EXPECT_NEAR(g.pan, 1.0f, 1e-5f); // -z is to the right when facing +x
}

TEST(SpatialAudio, SourceFollowsTheListenerWhenUpdated) {
    HeadlessAudioBackend backend;
    AudioSource source(&backend);
    source.SetClip(std::make_shared<const AudioClip>("Stream", std::vector<int16_t>(2000, 0)));
    source.SetVolume(0.8f);
    source.SetSpatial(true);
    source.SetRolloff({10.0f, 1000.0f});
    source.SetPosition({40, 0, 0});
    source.Play();
    // Volume 0.8 times gain 10/40 is 0.2; the source lies fully to the right.
    EXPECT_NEAR(backend.Plays().back().volume, 0.2f, 1e-5f);
    EXPECT_NEAR(backend.Plays().back().pan, 1.0f, 1e-5f);

    // The listener now stands 10 behind the source and faces it, so the gain is 1 and the pan 0.
    backend.SetListener(AudioListener({40, 0, -10}, {0, 0, 1}, Vector3::up()));
    VoiceId voice = backend.Plays().back().voice;
    EXPECT_NEAR(backend.VoiceVolume(voice), 0.2f, 1e-5f); // nothing changes until asked
    source.UpdateSpatial();
    EXPECT_NEAR(backend.VoiceVolume(voice), 0.8f, 1e-5f);
    EXPECT_NEAR(backend.VoicePan(voice), 0.0f, 1e-5f);
}

TEST(SpatialAudio, PanWidthNarrowsTheStereoImage) {
    HeadlessAudioBackend backend;
    AudioSource source(&backend);
    source.SetClip(std::make_shared<const AudioClip>("Snip", std::vector<int16_t>(2000, 0)));
    source.SetSpatial(true);
    source.SetPanWidth(0.5f);
    source.SetPosition({-5, 0, 0});
    source.Play();
    // Fully left is -1, and the width of 0.5 halves it.
    EXPECT_NEAR(backend.Plays().back().pan, -0.5f, 1e-5f);
    // A non-spatial source ignores its position entirely.
    source.SetSpatial(false);
    source.Play();
    EXPECT_FLOAT_EQ(backend.Plays().back().pan, 0.0f);
    EXPECT_FLOAT_EQ(backend.Plays().back().volume, 1.0f);
}

} // namespace
} // namespace engine
