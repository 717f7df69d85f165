/*
 * Tests sound groups, the manager that plays them by name, the positional copies with their fades
 * and limits, the jukebox and the stored volume settings. Groups of silent clips are built under
 * one root object and a headless backend records the plays, so a test can ask which clip ran and
 * how loud its voice is. Time moves only through Frame, which advances the backend and then the
 * scene. Changes such as new multipliers, ended clips and removed copies therefore show after a
 * frame, while plays are recorded at once.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>

#include "core/audio/AudioContent.h"
#include "core/audio/AudioManager.h"
#include "core/audio/AudioSettings.h"
#include "core/audio/Jukebox.h"
#include "core/audio/SpawnedAudio.h"
#include "core/audio/StoredAudio.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/scene/Scene.h"

using namespace TarnwickCore;

namespace {

class AudioManagerTest : public ::testing::Test {
protected:

    // A group object with one child per variation, each a silent clip named <group>_<i>.
    StoredAudio* AddGroup(const std::string& name, GroupSelectionType selection, int variations, float seconds = 1.0f,
                          float volume = 1.0f, AudioType type = AudioType::SFX) {
        // The group hangs under the root object, which is also the object that receives the
        // manager.
        engine::SceneObject* group = scene.CreateObject(name, root->transform());
        for (int i = 0; i < variations; ++i) {
            engine::SceneObject* v = scene.CreateObject(name + "_" + std::to_string(i), group->transform());
            auto* source = v->AddComponent<engine::AudioSourceComponent>();
            // Clip length in frames. The buffer takes two samples for each, one per stereo
            // channel, so it holds 2 * frames zeros.
            std::size_t frames = static_cast<std::size_t>(seconds * engine::AudioClip::kSampleRate);
            source->Source().SetClip(std::make_shared<const engine::AudioClip>(name + "_" + std::to_string(i),
                                                                              std::vector<int16_t>(2 * frames, 0)));
            source->Source().SetVolume(volume);
            source->Source().SetSpatial(true);
        }
        // Added last, when the sources are already children of the group and have their clip and
        // volume.
        return group->AddComponent<StoredAudio>(type, selection);
    }
    // Creates the manager on first use and returns the same one afterwards. A test should add its
    // groups before the first call, so that they are in place when the manager starts.
    AudioManager* Manager() { return manager ? manager : (manager = root->AddComponent<AudioManager>()); }
    // The backend goes first, so a clip that ends within dt has already ended when the components
    // run in the same frame.
    void Frame(float dt = 0.1f) {
        backend.Update(dt);
        scene.Step(dt);
    }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    // The record keeps finished plays too, so this is the latest play even after it has ended. At
    // least one play must have been made, since back() on an empty list is undefined.
    const std::string& LastClip() const { return backend.Plays().back().clipName; }
    engine::VoiceId LastVoice() const { return backend.Plays().back().voice; }

    // Members are initialised in the order they are declared, so the scene has to stay ahead of
    // the backend and the root, which are both taken from it.
    engine::Scene scene;
    engine::HeadlessAudioBackend& backend = scene.Service<engine::AudioService>().Headless();
    engine::SceneObject* root = scene.CreateObject("Audio");
    AudioManager* manager = nullptr;
};

// The index moves on before it is used, so a series starts with the second variation and reaches
// number 0 last.
TEST_F(AudioManagerTest, SeriesPlaysOneTwoZeroOneTwoZero) {
    AddGroup("Steps", GroupSelectionType::SERIES, 3);
    std::vector<std::string> played;
    for (int i = 0; i < 6; ++i) {
        Manager()->PlayAudioClip("Steps", true);
        played.push_back(LastClip());
    }
    EXPECT_EQ(played, (std::vector<std::string>{"Steps_1", "Steps_2", "Steps_0", "Steps_1", "Steps_2", "Steps_0"}));
}

TEST_F(AudioManagerTest, ShuffleBagPlaysEachBeforeRepeatingAndNeverTwiceInARow) {
    StoredAudio* three = AddGroup("Three", GroupSelectionType::SHUFFLEBAG, 3);
    StoredAudio* one = AddGroup("One", GroupSelectionType::SHUFFLEBAG, 1);
    int first = three->ChooseAudio();
    int second = three->ChooseAudio();
    EXPECT_NE(first, second);
    int third = three->ChooseAudio();
    // The indices 0, 1 and 2 add up to 3. As the first two differ, the sum can be 3 only if the
    // third is the one left over: after 0 and 2 it must be 1.
    EXPECT_EQ(first + second + third, 3) << "all three before any repeats";
    // The bag was full with two, so it was emptied and now holds only the one just played.
    EXPECT_EQ(three->l_iShuffleBag, std::vector<int>{third});
    int previous = third;
    // Many draws, so that the bag is emptied often. The piece just played stays in the bag at that
    // moment, which keeps it from being drawn again straight away.
    for (int i = 0; i < 200; ++i) {
        int next = three->ChooseAudio();
        EXPECT_NE(next, previous);
        previous = next;
    }
    // With a single variation a repeat cannot be avoided, and the choice must still return 0.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(one->ChooseAudio(), 0);
}

// The music group keeps asking for a piece until one is ready, which takes as long as the machine
// takes to make it: those draws must not move the garden's random numbers, or a run with a fixed
// frame time grows another tree on a slower machine.
TEST_F(AudioManagerTest, ChoosingVariationsLeavesTheScenesRandomNumbersAlone) {
    StoredAudio* random = AddGroup("Music", GroupSelectionType::RANDOM, 3);
    StoredAudio* bag = AddGroup("Leaves", GroupSelectionType::SHUFFLEBAG, 4);
    // A copy of the generator, taken after the groups are built. If choosing drew even one number
    // from the scene, the next values of the two would differ at the end.
    engine::Random expected = scene.random();
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) {
        seen.insert(random->ChooseAudio());
        bag->ChooseAudio();
    }
    EXPECT_EQ(seen.size(), 3u) << "still a random choice among every variation";
    EXPECT_EQ(scene.random().NextU64(), expected.NextU64());
}

TEST_F(AudioManagerTest, OverrideReplaysButNotWhilePlayingWaitsForTheEnd) {
    // Half a second long, so that the 0.6 seconds run below outlast the clip.
    AddGroup("MenuClick", GroupSelectionType::ONLYFIRST, 1, 0.5f);
    AddGroup("WaterChime", GroupSelectionType::ONLYFIRST, 1, 0.5f);
    Manager()->PlayAudioClip("MenuClick", true);
    Manager()->PlayAudioClip("MenuClick", true);
    EXPECT_EQ(backend.Plays().size(), 2u);
    EXPECT_EQ(backend.ActiveVoiceCount(), 1u) << "the replay restarts the same source";

    StoredAudio* chime = Manager()->PlayAudioClip("WaterChime", false);
    ASSERT_NE(chime, nullptr);
    // Ignored because the chime is still sounding: the record stays at two clicks and one chime.
    Manager()->PlayAudioClip("WaterChime", false);
    EXPECT_EQ(backend.Plays().size(), 3u);
    EXPECT_TRUE(Manager()->AudioClipIsPlaying("WaterChime"));
    Frames(6);
    EXPECT_FALSE(Manager()->AudioClipIsPlaying("WaterChime"));
    Manager()->PlayAudioClip("WaterChime", false);
    EXPECT_EQ(backend.Plays().size(), 4u);
}

TEST_F(AudioManagerTest, UnregisteredOrIgnoredNamesPlayNothingAndReturnNone) {
    AddGroup("CutBranch", GroupSelectionType::ONLYFIRST, 1);
    // A registered group with no variations, so the name is found but there is no source to copy.
    AddGroup("Empty", GroupSelectionType::ONLYFIRST, 0);
    Manager()->l_sIgnoreTheseSounds = {"CutBranch"};
    // Both forms of the call are tried, the plain one and the positional one, since each has to
    // turn the name down by itself.
    EXPECT_EQ(Manager()->PlayAudioClip("CutBranch", true), nullptr);
    EXPECT_EQ(Manager()->PlayAudioClip("CutBranch", {1, 2, 3}, 1.0f), nullptr);
    EXPECT_EQ(Manager()->PlayAudioClip("Nope", true), nullptr);
    EXPECT_EQ(Manager()->PlayAudioClip("Nope", {1, 2, 3}, 1.0f), nullptr);
    EXPECT_EQ(Manager()->PlayAudioClip("Empty", {1, 2, 3}, 1.0f), nullptr);
    Manager()->StopAudioClip("Nope");
    EXPECT_FALSE(Manager()->AudioClipIsPlaying("Nope"));
    EXPECT_TRUE(backend.Plays().empty());
}

TEST_F(AudioManagerTest, MultipliersAreClampedAndReachTheSourcesNextFrame) {
    StoredAudio* music = AddGroup("Music", GroupSelectionType::ONLYFIRST, 1, 10.0f, 0.6f, AudioType::MUSIC);
    StoredAudio* click = AddGroup("MenuClick", GroupSelectionType::ONLYFIRST, 1, 10.0f, 0.8f);
    // Values outside 0 to 1 are brought to the nearer end: 1.5 becomes 1 and -0.2 becomes 0.
    Manager()->SetfSFXVolumeMultiplier(1.5f);
    EXPECT_FLOAT_EQ(Manager()->fSFXVolumeMultiplier(), 1.0f);
    Manager()->SetfSFXVolumeMultiplier(-0.2f);
    EXPECT_FLOAT_EQ(Manager()->fSFXVolumeMultiplier(), 0.0f);
    Manager()->SetfSFXVolumeMultiplier(0.5f);
    Manager()->SetfMusicVolumeMultiplier(0.25f);
    // The setters only mark the volumes as dirty. The next frame writes base times multiplier to
    // the sources: 0.8 * 0.5 = 0.4 for the click and 0.6 * 0.25 = 0.15 for the music.
    EXPECT_TRUE(Manager()->bDirtyVolumes);
    EXPECT_FLOAT_EQ(click->l_oAudio[0]->volume(), 0.8f) << "deferred to the next frame";
    Frame();
    EXPECT_FALSE(Manager()->bDirtyVolumes);
    EXPECT_FLOAT_EQ(click->l_oAudio[0]->volume(), 0.4f);
    EXPECT_FLOAT_EQ(music->l_oAudio[0]->volume(), 0.15f);
    EXPECT_FLOAT_EQ(click->GetVolume(0), 0.8f) << "the base volume stays as authored";
}

TEST_F(AudioManagerTest, PositionalCopyFeelsTheTypeMultiplierTwice) {
    AddGroup("PullWeed", GroupSelectionType::ONLYFIRST, 1, 2.0f, 0.8f);
    Manager()->SetfSFXVolumeMultiplier(0.5f);
    // This frame brings the source down to 0.8 * 0.5 = 0.4 before it is copied. Without it the
    // copy would start from 0.8 and the numbers below would not hold.
    Frame();
    SpawnedAudio* copy = Manager()->PlayAudioClip("PullWeed", {0.5f, 0, 0}, 1.0f); // inside the rolloff's full-volume radius
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->fOriginalVolume, 0.4f); // copied from a source already at base x multiplier
    Frame();
    // The copy's own 0.4 is multiplied by 0.5 again on its way to the voice.
    EXPECT_FLOAT_EQ(backend.VoiceVolume(LastVoice()), 0.2f);
}

TEST_F(AudioManagerTest, CopyPlaysAtItsPositionKeepsTheGroupBusyAndIsRemovedAtTheEnd) {
    StoredAudio* group = AddGroup("CutBranch", GroupSelectionType::ONLYFIRST, 1, 0.5f, 0.9f);
    SpawnedAudio* copy = Manager()->PlayAudioClip("CutBranch", {40, 5, 0}, 0.5f);
    ASSERT_NE(copy, nullptr);
    // A weak reference, because the object is gone by the end of the test and the plain pointer
    // would dangle.
    engine::Weak<engine::SceneObject> object(copy->gameObject());
    EXPECT_EQ(copy->gameObject()->parentObject(), group->gameObject());
    EXPECT_EQ(copy->gameObject()->name(), "CutBranch_0(Clone)");
    EXPECT_EQ(copy->gameObject()->transform()->position(), engine::Vector3(40, 5, 0));
    EXPECT_TRUE(copy->gameObject()->children().empty());
    // The volume passed to the call scales that of the source: 0.9 * 0.5 = 0.45.
    EXPECT_FLOAT_EQ(copy->fOriginalVolume, 0.45f);
    EXPECT_GT(backend.Plays().back().pan, 0.0f) << "heard from the right of a listener at the origin";
    // While a copy lives the group counts as playing, so a not-overriding play does nothing.
    group->PlayAudio(false);
    EXPECT_EQ(backend.Plays().size(), 1u);
    // 0.7 seconds for a clip of 0.5, which leaves frames to spare for the copy to be removed after
    // its end.
    Frames(7);
    EXPECT_FALSE(object);
    EXPECT_TRUE(group->l_oSpawnedAudios.empty());
    EXPECT_FALSE(group->IsPlaying());
}

TEST_F(AudioManagerTest, InstanceLimitMutesTheThirdCopyUntilAnEarlierOneEnds) {
    StoredAudio* group = AddGroup("PullWeed", GroupSelectionType::ONLYFIRST, 1, 1.0f);
    group->iInstancesLimit = 2;
    SpawnedAudio* a = Manager()->PlayAudioClip("PullWeed", {}, 1.0f);
    // Gives the first copy a lead of half a second, so that it ends well before the other two.
    Frames(5);
    SpawnedAudio* b = Manager()->PlayAudioClip("PullWeed", {}, 1.0f);
    SpawnedAudio* c = Manager()->PlayAudioClip("PullWeed", {}, 1.0f);
    // Read right after the third play, while that is still the latest in the record.
    engine::VoiceId cVoice = LastVoice();
    EXPECT_FALSE(a->bInstanceLimited);
    EXPECT_FALSE(b->bInstanceLimited);
    EXPECT_TRUE(c->bInstanceLimited);
    // The first copy is now 0.8 seconds into its 1 second clip, so it still counts and the third
    // stays muted.
    Frames(3);
    EXPECT_TRUE(c->bInstanceLimited);
    EXPECT_FLOAT_EQ(backend.VoiceVolume(cVoice), 0.0f);
    Frames(4); // the first copy's clip has ended and it has left the list
    EXPECT_EQ(group->l_oSpawnedAudios.size(), 2u);
    EXPECT_FALSE(c->bInstanceLimited);
    // The same voice is heard again at full volume: the limit silences a copy but does not stop or
    // restart it.
    EXPECT_FLOAT_EQ(backend.VoiceVolume(cVoice), 1.0f);
}

TEST_F(AudioManagerTest, FadeToOriginalFromSilenceReachesTheOriginalInOneSecond) {
    AddGroup("WaterDroplets", GroupSelectionType::ONLYFIRST, 1, 5.0f, 0.8f);
    SpawnedAudio* copy = Manager()->PlayAudioClip("WaterDroplets", {}, 1.0f);
    // From silence means from 0.01, so the speed is (0.8 - 0.01) / 1 = 0.79 per second. One frame
    // of 0.1 seconds then gives 0.01 + 0.079 = 0.089.
    copy->FadeToOriginal(1.0f, true);
    EXPECT_FLOAT_EQ(copy->fCurrentVolume, 0.01f);
    EXPECT_FLOAT_EQ(copy->fFadeSpeed, 0.79f);
    Frame();
    EXPECT_NEAR(backend.VoiceVolume(LastVoice()), 0.089f, 1e-5f);
    // Eleven frames in all, one more than the fade needs. The volume must stop at 0.8 without
    // overshooting, and the speed goes back to 0.
    Frames(10);
    EXPECT_FLOAT_EQ(copy->fCurrentVolume, 0.8f);
    EXPECT_FLOAT_EQ(copy->fFadeSpeed, 0.0f);
}

TEST_F(AudioManagerTest, FadeOutHalfwayStopsAtTheTarget) {
    AddGroup("WaterDroplets", GroupSelectionType::ONLYFIRST, 1, 5.0f, 1.0f);
    SpawnedAudio* copy = Manager()->PlayAudioClip("WaterDroplets", {}, 1.0f);
    // The second argument is the share of the volume to take away. Half of 1.0 over 2 seconds is a
    // speed of -0.25 per second.
    copy->FadeOut(2.0f, 0.5f);
    EXPECT_FLOAT_EQ(copy->fFadeSpeed, -0.25f);
    Frames(20);
    // Twenty steps of 0.1 may miss the target by a rounding error, hence the tolerance. The five
    // extra frames show that the fade settles on 0.5 and goes no lower.
    EXPECT_NEAR(copy->fCurrentVolume, 0.5f, 1e-5f);
    Frames(5);
    EXPECT_FLOAT_EQ(copy->fCurrentVolume, 0.5f);
    EXPECT_TRUE(copy->IsPlaying());
}

TEST_F(AudioManagerTest, FadeOfNoDurationJumpsToItsTarget) {
    AddGroup("WaterDroplets", GroupSelectionType::ONLYFIRST, 1, 5.0f, 0.8f);
    SpawnedAudio* copy = Manager()->PlayAudioClip("WaterDroplets", {}, 1.0f);
    // A duration of 0 leaves no speed to work out, so the volume is set to 0.8 * 0.5 = 0.4 inside
    // the call. The voice follows on the next frame.
    copy->FadeOut(0.0f, 0.5f);
    EXPECT_FLOAT_EQ(copy->fCurrentVolume, 0.4f);
    EXPECT_FLOAT_EQ(copy->fFadeSpeed, 0.0f);
    Frame();
    EXPECT_FLOAT_EQ(backend.VoiceVolume(LastVoice()), 0.4f);
}

TEST_F(AudioManagerTest, FadeToZeroStopsTheCopyAndRemovesIt) {
    StoredAudio* group = AddGroup("WaterDroplets", GroupSelectionType::ONLYFIRST, 1, 5.0f, 1.0f);
    SpawnedAudio* copy = Manager()->PlayAudioClip("WaterDroplets", {}, 1.0f);
    engine::Weak<SpawnedAudio> weak(copy);
    // Taking away the full share ends the copy once it is silent, after about 0.5 seconds. The
    // clip lasts 5 seconds, so within these 0.8 seconds only the fade can have ended it.
    copy->FadeOut(0.5f, 1.0f);
    Frames(8);
    EXPECT_FALSE(weak);
    EXPECT_FALSE(group->IsPlaying());
    EXPECT_EQ(backend.ActiveVoiceCount(), 0u);
}

TEST_F(AudioManagerTest, StopAudioStopsCopiesAndSources) {
    StoredAudio* group = AddGroup("Music", GroupSelectionType::ONLYFIRST, 2, 5.0f);
    // One voice from the group's own source and one from a positional copy, so that the stop has
    // to reach both kinds.
    group->PlayAudio(true);
    group->PlayAudio({0, 0, 0}, 1.0f);
    EXPECT_EQ(backend.ActiveVoiceCount(), 2u);
    Manager()->StopAudioClip("Music");
    EXPECT_EQ(backend.ActiveVoiceCount(), 0u);
    // The voices stop at once, but the group is asked only after a frame, when the stopped copy
    // has had time to leave its list.
    Frame();
    EXPECT_FALSE(group->IsPlaying());
}

TEST_F(AudioManagerTest, ASecondManagerRemovesItsObjectAndTheFirstStays) {
    AddGroup("MenuClick", GroupSelectionType::ONLYFIRST, 1);
    AudioManager* first = Manager();
    // The second manager gets an object of its own, because the whole object is removed with it.
    // On the root it would take the groups along.
    engine::SceneObject* other = scene.CreateObject("OtherAudio");
    engine::Weak<engine::SceneObject> otherWeak(other);
    other->AddComponent<AudioManager>();
    Frame();
    EXPECT_FALSE(otherWeak);
    EXPECT_EQ(AudioManager::Instance(), first);
    EXPECT_NE(AudioManager::Instance()->PlayAudioClip("MenuClick", true), nullptr);
}

TEST_F(AudioManagerTest, JukeboxMovesOnWhenAPieceEnds) {
    AddGroup("Music", GroupSelectionType::SERIES, 3, 1.0f, 0.5f, AudioType::MUSIC);
    // The manager has to exist before the jukebox, which plays its pieces through it.
    Manager();
    root->AddComponent<Jukebox>();
    Frame();
    ASSERT_EQ(backend.Plays().size(), 1u);
    EXPECT_EQ(LastClip(), "Music_1");
    // 1.2 seconds carry the jukebox past the end of the first 1 second piece but not to the end of
    // the second, so exactly two plays are expected.
    Frames(12);
    ASSERT_EQ(backend.Plays().size(), 2u);
    EXPECT_EQ(LastClip(), "Music_2");
}

TEST_F(AudioManagerTest, JukeboxStaysSilentWhenMusicIsIgnored) {
    AddGroup("Music", GroupSelectionType::SERIES, 3, 1.0f, 0.5f, AudioType::MUSIC);
    // Set before the jukebox is added, so that its first request is already refused. It must cope
    // with getting no track, and do so over several frames.
    Manager()->l_sIgnoreTheseSounds = {"Music"};
    auto* jukebox = root->AddComponent<Jukebox>();
    Frames(3);
    EXPECT_TRUE(backend.Plays().empty());
    EXPECT_FALSE(jukebox->currentTrack);
}

// Reports that volumes were found. The sound effects value lies above 1 on purpose, to show that
// stored values pass through the same clamping as others.
bool StoredVolumes(float& music, float& sfx) {
    music = 0.3f;
    sfx = 1.4f;
    return true;
}

TEST_F(AudioManagerTest, AudioSettingsHandsTheStoredVolumesOverAtTheFirstFrame) {
    Manager();
    Verdane::AudioSettings::SetVolumeLookup(&StoredVolumes);
    root->AddComponent<Verdane::AudioSettings>();
    // Adding the component changes nothing yet; the volumes are handed over in the frame that
    // follows.
    EXPECT_FLOAT_EQ(Manager()->fMusicVolumeMultiplier(), 1.0f);
    Frame();
    // The lookup belongs to the class and would outlive this test, so it is cleared before another
    // test can pick it up.
    Verdane::AudioSettings::SetVolumeLookup(nullptr);
    EXPECT_FLOAT_EQ(Manager()->fMusicVolumeMultiplier(), 0.3f);
    EXPECT_FLOAT_EQ(Manager()->fSFXVolumeMultiplier(), 1.0f);
}

TEST(AudioContent, BuildsEveryGroupOfTheBankUnderTheManager) {
    engine::SoundBank bank;
    // In the JSON braces, a list of pairs that start with a string becomes an object, and one more
    // pair of braces around it makes an array. So layers is an array of one object, and variations
    // an array of two.
    ASSERT_TRUE(bank.AddGroup({{"name", "Tick"}, {"selection", "SERIES"}, {"volume", 0.7}, {"instances_limit", 3},
                               {"duration", 0.05}, {"layers", {{{"kind", "tone"}}}},
                               {"variations", {{{"seed", 1}}, {{"seed", 2}}}}},
                              "tick"));
    // Leaves out the selection, volume, limit and variations, so the group has to be built from
    // defaults.
    ASSERT_TRUE(bank.AddGroup({{"name", "Tune"}, {"type", "MUSIC"}, {"duration", 0.05}, {"layers", {{{"kind", "tone"}}}}},
                              "tune"));
    engine::Scene scene;
    AudioManager* manager = BuildAudioManager(scene, bank);
    // An assertion that ends the test, since at() below throws for a missing name.
    ASSERT_EQ(manager->oSFX.size(), 2u);
    StoredAudio* tick = manager->oSFX.at("Tick").Get();
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->oGroupSelectionType, GroupSelectionType::SERIES);
    EXPECT_EQ(tick->iInstancesLimit, 3);
    EXPECT_EQ(tick->l_oAudio.size(), 2u);
    EXPECT_FLOAT_EQ(tick->GetVolume(1), 0.7f);
    EXPECT_EQ(manager->oSFX.at("Tune")->oAudioType(), AudioType::MUSIC);
    manager->PlayAudioClip("Tick", true);
    // Tick is a series, so its first play is variation 1, which also shows that the clips are
    // named after the group and their index.
    EXPECT_EQ(scene.Service<engine::AudioService>().Headless().Plays().back().clipName, "Tick_1");
}

} // namespace
