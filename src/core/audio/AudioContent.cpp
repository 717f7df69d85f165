/*
 * Turns sound bank data into scene objects that the audio components then discover by walking the
 * tree. BuildAudioManager makes the root, BuildGroup fills in one group below it, and the manager
 * component goes on last. The order matters because StoredAudio and AudioManager collect what is
 * beneath them when they are created.
 */
#include "core/audio/AudioContent.h"

#include "core/audio/AudioManager.h"
#include "core/audio/StoredAudio.h"
#include "engine/audio/AudioSourceComponent.h"

namespace TarnwickCore {

namespace {

// The match is exact and case-sensitive; an unknown or empty name, such as "random", falls back to
// ONLYFIRST.
GroupSelectionType ParseSelection(const std::string& a_sName) {
    if (a_sName == "RANDOM") return GroupSelectionType::RANDOM;
    if (a_sName == "SHUFFLEBAG") return GroupSelectionType::SHUFFLEBAG;
    if (a_sName == "SERIES") return GroupSelectionType::SERIES;
    return GroupSelectionType::ONLYFIRST;
}

void BuildGroup(engine::Scene& a_scene, const engine::SoundGroup& a_group, engine::Transform* a_parent) {
    // The object's name becomes the key under which AudioManager registers the group.
    engine::SceneObject* groupObject = a_scene.CreateObject(a_group.name, a_parent);
    for (const engine::AudioClipPtr& clip : a_group.clips) {
        engine::SceneObject* variation = a_scene.CreateObject(clip->Name(), groupObject->transform());
        auto* source = variation->AddComponent<engine::AudioSourceComponent>();
        engine::AudioSource& s = source->Source();
        s.SetClip(clip);
        // Must be set before StoredAudio is added, which records this volume as the variation's
        // base volume.
        s.SetVolume(a_group.volume);
        s.SetLoop(a_group.loop);
        s.SetSpatial(a_group.spatial);
        s.SetRolloff(a_group.rolloff);
        s.SetPanWidth(a_group.panWidth);
        if (s.Backend()) s.Backend()->Preload(clip);
    }
    // After the sources: the group gathers them at its creation.
    auto* stored = groupObject->AddComponent<StoredAudio>(a_group.audioType == "MUSIC" ? AudioType::MUSIC : AudioType::SFX,
                                                          ParseSelection(a_group.selection));
    stored->iInstancesLimit = a_group.instancesLimit;
}

} // namespace

AudioManager* BuildAudioManager(engine::Scene& a_scene, const engine::SoundBank& a_bank, engine::Transform* a_parent) {
    engine::SceneObject* root = a_scene.CreateObject("AudioManager", a_parent);
    for (const engine::SoundGroup& group : a_bank.Groups()) BuildGroup(a_scene, group, root->transform());
    return root->AddComponent<AudioManager>();
}

} // namespace TarnwickCore
