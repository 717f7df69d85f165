/*
 * Checks the sounds the game makes from its definition files, and the synthesis parts beneath
 * them. The definitions are turned into one sound bank that the AuthoredSounds tests share, and
 * its samples are measured for level, clicks, quiet edges and loop seams. Music can also be made
 * in the background and kept in a cache folder, and must then equal the shared bank's samples. The
 * remaining tests feed small inputs straight to the bank, pending clips, limiter, envelope and
 * string.
 */
#include <gtest/gtest.h>
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/BackgroundMusic.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/audio/SoundBank.h"
#include "engine/audio/WavFile.h"
#include "engine/audio/synth/Envelope.h"
#include "engine/audio/synth/PluckString.h"
#include "engine/audio/synth/StereoBuffer.h"

namespace engine {
namespace {

// Both values are in decibels relative to full scale, so 0 is the loudest possible and quieter is
// more negative.
struct Levels {
    double peakDb, rmsDb;
};

// Takes left and right samples together. A sample of 16384, half of full scale, measures about -6
// dB. The clip must not be empty, because the sum is divided by the sample count.
Levels Measure(const AudioClip& clip) {
    double sum = 0.0;
    int peak = 0;
    for (int16_t s : clip.Samples()) {
        sum += static_cast<double>(s) * s;
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    double rms = std::sqrt(sum / static_cast<double>(clip.Samples().size())) / 32768.0;
    // The floors keep the logarithm away from zero: a silent clip gives about -90 dB for the peak
    // and -180 dB for the rms.
    return {20.0 * std::log10(std::max(peak, 1) / 32768.0), 20.0 * std::log10(std::max(rms, 1e-9))};
}

// Largest second difference relative to the peak: a step or a one-sample glitch shows up as a
// spike here, while the smooth curves of tones and soft noise stay far below it.
double RoughestStep(const AudioClip& clip) {
    // Samples alternate between left and right, so steps of 2 stay in one channel.
    const auto& s = clip.Samples();
    // Peak starts at 1, so a silent clip gives 0 instead of a division by zero.
    int worst = 0, peak = 1;
    // Three neighbouring frames are compared: a steady ramp 0, 100, 200 gives 0, while a sudden
    // step 0, 0, 100 gives 100.
    for (std::size_t i = 4; i < s.size(); ++i) {
        worst = std::max(worst, std::abs(s[i] - 2 * s[i - 2] + s[i - 4]));
        peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    }
    return static_cast<double>(worst) / peak;
}

// Generating the sounds is done once for the suite. The tests share the bank and must leave it
// unchanged, or their results would depend on the order they run in.
class AuthoredSounds : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { bank_ = new SoundBank(SoundBank::GenerateFromFolder(std::string(VERDANE_CONTENT_DIR "/audio"))); }
    static void TearDownTestSuite() {
        delete bank_;
        bank_ = nullptr;
    }
    static SoundBank* bank_;
};
SoundBank* AuthoredSounds::bank_ = nullptr;

TEST_F(AuthoredSounds, EveryGroupTheGamePlaysIsThereWithItsVariations) {
    // The message is built only when the check fails, so front() isn't called on an empty list.
    EXPECT_TRUE(bank_->Errors().empty()) << bank_->Errors().front();
    struct Expect {
        const char* name;
        std::size_t minVariations;
    };
    // The numbers are minimums: more variations may be added freely, but a missing or renamed
    // group fails.
    for (Expect e : {Expect{"MenuClick", 3}, {"PlaceDecoSet", 1}, {"PlaceDeco", 1}, {"WaterChime", 1}, {"ArrowOn", 1},
                     {"ArrowOff", 1}, {"WaterDroplets", 1}, {"PullWeed", 3}, {"CutBranch", 3},
                     {"ScreenshotSound", 1}, {"Nope", 1}, {"Music", 3}}) {
        const SoundGroup* g = bank_->Find(e.name);
        // Stops before the null pointer is used in the next line.
        ASSERT_NE(g, nullptr) << e.name;
        EXPECT_GE(g->clips.size(), e.minVariations) << e.name;
    }
    EXPECT_TRUE(bank_->Find("WaterDroplets")->loop);
    EXPECT_TRUE(bank_->Find("PullWeed")->spatial);
    EXPECT_EQ(bank_->Find("Music")->audioType, "MUSIC");
}

TEST_F(AuthoredSounds, NothingClipsAndEffectsSitInTheirLevelBand) {
    for (const SoundGroup& g : bank_->Groups()) {
        bool music = g.audioType == "MUSIC";
        for (const AudioClipPtr& clip : g.clips) {
            Levels l = Measure(*clip);
            // -1 dB is a sample value of about 29200 out of 32768, which leaves some room before
            // full scale.
            EXPECT_LT(l.peakDb, -1.0) << clip->Name();
            if (music) {
                EXPECT_LT(l.rmsDb, -21.0) << clip->Name(); // music sits under the effects
                EXPECT_GT(l.rmsDb, -30.0) << clip->Name();
            } else {
                // The effects' band of -19 to -14 dB lies wholly above the music's -30 to -21, so
                // the quietest effect is still louder on average than the loudest piece.
                EXPECT_GT(l.rmsDb, -19.0) << clip->Name();
                EXPECT_LT(l.rmsDb, -14.0) << clip->Name();
            }
        }
    }
}

TEST_F(AuthoredSounds, EdgesAreSilentAndLoopsAreSeamless) {
    for (const SoundGroup& g : bank_->Groups()) {
        for (const AudioClipPtr& clip : g.clips) {
            const auto& s = clip->Samples();
            ASSERT_GT(s.size(), 4u);
            if (g.loop) {
                // The loop's last frame must lead into its first like any two neighbours do.
                double seam = std::abs(s[0] - s[s.size() - 2]) + std::abs(s[1] - s[s.size() - 1]);
                // The average change from one frame to the next. The sum covers both channels and
                // is divided by the number of frame steps, so it compares directly with seam,
                // which also adds left and right.
                double typical = 0.0;
                for (std::size_t i = 2; i < s.size(); ++i) typical += std::abs(s[i] - s[i - 2]);
                typical /= static_cast<double>(s.size() - 2) / 2.0;
                // A margin of six, since single steps within a sound can be well above the
                // average.
                EXPECT_LT(seam, 6.0 * typical) << clip->Name();
                // A loop needn't start or end in silence, so the edge checks below don't apply to
                // it.
                continue;
            }
            // Left and right together may be off zero by 2 out of 32768; a larger jump from or to
            // silence could be heard as a click.
            EXPECT_LE(std::abs(s[0]) + std::abs(s[1]), 2) << clip->Name();
            EXPECT_LE(std::abs(s[s.size() - 1]) + std::abs(s[s.size() - 2]), 2) << clip->Name();
        }
    }
}

TEST_F(AuthoredSounds, MusicIsLongEnoughAndFreeOfClicks) {
    const SoundGroup* music = bank_->Find("Music");
    ASSERT_NE(music, nullptr);
    for (const AudioClipPtr& clip : music->clips) {
        EXPECT_GE(clip->Length(), 60.0) << clip->Name();
        EXPECT_LE(clip->Length(), 120.0) << clip->Name();
        // A jump close to the peak's size would give a value near 1 or above.
        EXPECT_LT(RoughestStep(*clip), 0.3) << clip->Name();
    }
}

// The music made off the main thread, and read back from the cache on the next start, is sample for
// sample what making it at once gives, and is streamed from the cache's files instead of held in
// memory; a damaged cache file is made again, never played.
TEST_F(AuthoredSounds, MusicMadeLaterOrReadFromTheCacheIsTheSame) {
    const std::string cache =
        (std::filesystem::temp_directory_path() / ("verdane_music_cache_" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(cache);
    const auto& made = bank_->Find("Music")->clips;
    // Builds a fresh bank with background music and the given cache, waits for the work, and
    // compares it with the shared bank. expectCache says whether the music should have come from
    // the files. The order of the calls below matters, since each one finds the cache as the one
    // before left it.
    auto later = [&](bool expectCache) {
        SoundBank bank = SoundBank::GenerateFromFolder(std::string(VERDANE_CONTENT_DIR "/audio"), {true, cache});
        const SoundGroup* music = bank.Find("Music");
        EXPECT_NE(music, nullptr);
        // EXPECT doesn't stop on failure, so the null group has to be left here.
        if (!music) return;
        ASSERT_EQ(bank.BackgroundWork().size(), 1u);
        // Until the work is done the clips are still pending, and the comparisons below would read
        // them as empty.
        bank.BackgroundWork().front()->Wait();
        EXPECT_EQ(bank.BackgroundWork().front()->FromCache(), expectCache);
        ASSERT_EQ(music->clips.size(), made.size());
        for (std::size_t i = 0; i < made.size(); ++i) {
            const AudioClip& clip = *music->clips[i];
            EXPECT_TRUE(clip.Samples().empty()) << i << ": streamed, not held";
            EXPECT_EQ(clip.FrameCount(), made[i]->FrameCount()) << i;
            EXPECT_EQ(clip.LoadSamples(), made[i]->Samples()) << i;
        }
        // The effects must be unaffected by the music being made later.
        EXPECT_EQ(bank.Find("MenuClick")->clips.front()->Samples(), bank_->Find("MenuClick")->clips.front()->Samples());
    };
    std::filesystem::create_directories(cache);
    // A file named like a cached piece but with a different key, to show that making new music
    // clears it away.
    std::ofstream(cache + "/music-0123456789abcdef.pcm") << "older music";
    later(false); // made, and kept
    EXPECT_FALSE(std::filesystem::exists(cache + "/music-0123456789abcdef.pcm")) << "older music is removed";
    later(true);  // read back
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(cache)) files.push_back(entry.path());
    ASSERT_EQ(files.size(), made.size()) << "a file per piece";
    // Two bytes are one 16-bit sample, so the file is damaged by the smallest whole amount.
    std::filesystem::resize_file(files.back(), std::filesystem::file_size(files.back()) - 2);
    // One bad piece is enough for the work to count as not read from the cache.
    later(false); // a piece cut short is not trusted
    // The remade piece was written back, so this start reads the files again.
    later(true);
    std::filesystem::remove_all(cache);
}

TEST(SoundBankMusic, APendingClipReadsAsEmptyUntilItsSamplesArrive) {
    const std::shared_ptr<AudioClip> clip = AudioClip::Pending("Music_0");
    HeadlessAudioBackend mixer;
    EXPECT_EQ(clip->FrameCount(), 0u);
    EXPECT_EQ(mixer.Play(clip, {}), kNoVoice) << "nothing to play yet";
    // 882 interleaved samples are 441 frames. The same clip object is playable from here on.
    clip->Deliver(std::vector<int16_t>(882, 7));
    EXPECT_EQ(clip->FrameCount(), 441u);
    EXPECT_NE(mixer.Play(clip, {}), kNoVoice);
    // A second delivery is ignored, so a clip can't change once it has its samples.
    clip->Deliver({});
    EXPECT_EQ(clip->FrameCount(), 441u) << "delivered once";
}

// The cache and its comparison rest on this: the same definitions have to give the same samples on
// each run, so randomness must come from fixed seeds.
TEST_F(AuthoredSounds, GenerationIsDeterministic) {
    SoundBank again = SoundBank::GenerateFromFolder(std::string(VERDANE_CONTENT_DIR "/audio"));
    ASSERT_EQ(again.Groups().size(), bank_->Groups().size());
    for (std::size_t g = 0; g < again.Groups().size(); ++g) {
        const auto& a = again.Groups()[g].clips;
        const auto& b = bank_->Groups()[g].clips;
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i]->Samples(), b[i]->Samples()) << a[i]->Name();
    }
    // Variations of a group really differ.
    const auto& clicks = bank_->Find("MenuClick")->clips;
    // Without this, a bank that made identical variations would pass the comparison above.
    EXPECT_NE(clicks[0]->Samples(), clicks[1]->Samples());
}

TEST_F(AuthoredSounds, DumpedWavFilesReadBackSampleForSample) {
    std::string dir = (std::filesystem::temp_directory_path() / ("verdane-audio-dump-test-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(dir);
    int expected = 0;
    for (const SoundGroup& g : bank_->Groups()) expected += static_cast<int>(g.clips.size());
    // DumpWav returns the number of files written, one per clip.
    ASSERT_EQ(bank_->DumpWav(dir), expected);
    const AudioClipPtr& click = bank_->Find("MenuClick")->clips[0];
    // The file is named after the clip, so clip names have to differ, or one file would replace
    // another.
    AudioClipPtr back = ReadWav(dir + "/" + click->Name() + ".wav", "back");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Samples(), click->Samples());
    std::filesystem::remove_all(dir);
}

// One good definition among three bad ones: without a name, with a name already taken, and with
// malformed modes. Each refusal adds an error and leaves the groups as they were, so a broken file
// doesn't cost the other sounds.
TEST(SoundBank, BadDefinitionsAreReportedAndSkipped) {
    SoundBank bank;
    EXPECT_FALSE(bank.AddGroup(nlohmann::json{{"duration", 0.1}}, "nameless.json"));
    EXPECT_TRUE(bank.AddGroup(nlohmann::json{{"name", "Blip"}, {"duration", 0.1}, {"layers", {{{"kind", "tone"}}}}}, "a.json"));
    EXPECT_FALSE(bank.AddGroup(nlohmann::json{{"name", "Blip"}}, "b.json"));
    EXPECT_FALSE(bank.AddGroup(nlohmann::json{{"name", "Bad"}, {"layers", {{{"kind", "modal"}, {"modes", {{1}}}}}}}, "c.json"));
    EXPECT_EQ(bank.Groups().size(), 1u);
    EXPECT_EQ(bank.Errors().size(), 3u);
}

TEST(Synth, LimiterHoldsTheCeilingEvenAtTheFirstSample) {
    synth::StereoBuffer buffer(2000);
    buffer.left[0] = 1.0f; // a peak right at the start, where a lookahead has no past to use
    // A peak on the other channel and of negative sign, which must be limited just the same.
    buffer.right[500] = -2.0f;
    for (std::size_t i = 1000; i < 2000; ++i) buffer.left[i] = 1.5f * std::sin(0.05f * static_cast<float>(i));
    buffer.Limit(0.5f, 0.002f, 0.04f, 44100);
    EXPECT_LE(buffer.Peak(), 0.5f + 1e-6f);
    // The lower bound catches a limiter that keeps the ceiling by turning everything down too far.
    EXPECT_GT(buffer.Peak(), 0.45f);
}

TEST(Synth, EnvelopeStartsAndEndsAtZero) {
    synth::Envelope env({0.01f, 0.0f, 0.05f, 0.2f, 0.1f, 0.05f}, 1.0f, 44100);
    EXPECT_FLOAT_EQ(env.At(0), 0.0f);
    // The rise of 0.01 s is 441 samples at 44100 per second.
    EXPECT_NEAR(env.At(441), 1.0f, 1e-3f);
    EXPECT_EQ(env.LengthSamples(), static_cast<int>(std::ceil(0.15f * 44100)));
    EXPECT_NEAR(env.At(env.LengthSamples() - 1), 0.0f, 1e-3f);
    // Reading past the end is allowed and gives exactly zero, not merely a small value.
    EXPECT_EQ(env.At(env.LengthSamples()), 0.0f);
}

TEST(Synth, PluckedStringIsInTune) {
    for (float f : {110.0f, 293.66f, 880.0f}) {
        // A fixed seed, so the noise in the pluck is the same on each run.
        synth::SynthRandom random(3);
        std::vector<float> s = synth::RenderPluck({f, 2.0f, 0.5f, 0.004f}, 1.0f, 44100, random);
        // Count upward zero crossings over the settled part, where the fundamental dominates.
        int crossings = 0;
        // Covers the second half second of the sound. A 110 Hz string gives about 55 crossings
        // there, and 55 / 0.5 is 110 again.
        for (std::size_t i = 22050; i + 1 < 44100; ++i)
            if (s[i] <= 0.0f && s[i + 1] > 0.0f) ++crossings;
        // One crossing more or less shifts the result by 2 Hz, hence the fixed 2.0; the 1 % on top
        // makes the tolerance 3.1 Hz at 110 and 10.8 Hz at 880.
        EXPECT_NEAR(crossings / 0.5, f, f * 0.01 + 2.0) << f;
    }
}

} // namespace
} // namespace engine
