/*
 * Plays a variation of the group in place or as a spawned copy, and manages their volumes and the
 * number of audible copies. Awake fills l_oAudio and l_fBaseVolumes as parallel lists, which
 * UpdateVolumes pairs by index. Both PlayAudio forms pick through ChooseAudio. Copies are held
 * weakly in spawn order; they leave through DeregisterSpawnedAudio, while Update drops entries
 * whose object is gone and unmutes copies that have moved up within the limit.
 */
#include "core/audio/StoredAudio.h"

#include <algorithm>

#include "core/audio/AudioManager.h"
#include "core/audio/SpawnedAudio.h"
#include "engine/scene/Scene.h"

namespace TarnwickCore {

void StoredAudio::Awake() {
    // Comes before the early return, so the group's stream is seeded even when its sources were
    // already listed.
    oChoice.Seed(scene()->random().NextU64());
    if (!l_oAudio.empty()) return;
    for (engine::AudioSourceComponent* source : gameObject()->GetComponentsInChildren<engine::AudioSourceComponent>()) {
        l_oAudio.emplace_back(source);
        l_fBaseVolumes.push_back(source->volume());
    }
}

float StoredAudio::TypeMultiplier() const {
    AudioManager* manager = AudioManager::Instance();
    return manager ? manager->SettingsVolumeMultiplier(_oAudioType) : 1.0f;
}

std::size_t StoredAudio::LiveCopies() const {
    return static_cast<std::size_t>(std::count_if(l_oSpawnedAudios.begin(), l_oSpawnedAudios.end(),
                                                  [](const auto& s) { return s.Get() != nullptr; }));
}

int StoredAudio::ChooseAudio() {
    const int n = static_cast<int>(l_oAudio.size());
    // Index 0 is returned for an empty group too, so callers must check l_oAudio before indexing
    // with the result.
    if (n <= 0) return 0;
    switch (oGroupSelectionType) {
    case GroupSelectionType::ONLYFIRST:
        return 0;
    case GroupSelectionType::RANDOM:
        return oChoice.Range(0, n);
    case GroupSelectionType::SERIES:
        // Advances before returning: with three variations and the counter at 0, successive calls
        // give 1, 2, 0.
        iGroupSelectionSeriesCount = (iGroupSelectionSeriesCount + 1) % n;
        return iGroupSelectionSeriesCount;
    case GroupSelectionType::SHUFFLEBAG:
        return ChooseShuffleBag(n);
    }
    return 0;
}

// Redraws until it finds an index not in the bag, which holds those already used this round. With
// three variations, 0 and then 1 fill the bag to two; the next draw, 2, empties it and is put back
// alone, so the new round avoids starting with a repeat of 2.
int StoredAudio::ChooseShuffleBag(int a_iCount) {
    const auto inBag = [this](int i) { return std::find(l_iShuffleBag.begin(), l_iShuffleBag.end(), i) != l_iShuffleBag.end(); };
    int index = oChoice.Range(0, a_iCount);
    int draws = 1;
    while (inBag(index) && draws < 30) {
        index = oChoice.Range(0, a_iCount);
        ++draws;
    }
    // The 30th draw ends the search whether or not it hit the bag.
    if (draws >= 30 || static_cast<int>(l_iShuffleBag.size()) >= a_iCount - 1) l_iShuffleBag.clear();
    l_iShuffleBag.push_back(index);
    return index;
}

void StoredAudio::PlayAudio(bool bOverride) {
    if (l_oAudio.empty()) return;
    // Tested before choosing, so a refused call does not advance the series or the shuffle bag.
    if (IsPlaying() && !bOverride) return;
    int index = ChooseAudio();
    if (engine::AudioSourceComponent* source = l_oAudio[static_cast<std::size_t>(index)].Get()) source->Play();
}

SpawnedAudio* StoredAudio::PlayAudio(engine::Vector3 a_vPosition, float a_fVolumeMultiplier) {
    if (l_oAudio.empty()) return nullptr;
    engine::AudioSourceComponent* source = l_oAudio[static_cast<std::size_t>(ChooseAudio())].Get();
    if (!source) return nullptr;
    // The copy carries one source only: the chosen one's settings, none of its children or group.
    engine::SceneObject* copy = scene()->CreateObject(source->gameObject()->name() + "(Clone)");
    auto* audio = copy->AddComponent<engine::AudioSourceComponent>(source->Source());
    copy->transform()->SetPosition(a_vPosition);
    // Parented before Initialise, which finds the group through the parent object.
    copy->transform()->SetParent(transform(), true);
    // Also before Initialise, which records this scaled volume as the copy's original: a source at
    // 0.8 with a multiplier of 0.5 starts from 0.4.
    audio->SetVolume(audio->volume() * a_fVolumeMultiplier);
    auto* spawned = copy->AddComponent<SpawnedAudio>();
    l_oSpawnedAudios.emplace_back(spawned);
    spawned->Initialise();
    // The new copy is already in the list and counts itself, so with a limit of 100 the 101st live
    // copy is muted. It still plays silently, and InstanceLimit needs the source that Initialise
    // has just stored.
    if (static_cast<int>(LiveCopies()) > iInstancesLimit) spawned->InstanceLimit();
    return spawned;
}

void StoredAudio::StopAudio() {
    // Copied first: stopping a copy does not change the list, but its removal next frame must not
    // race this loop either way.
    std::vector<engine::Weak<SpawnedAudio>> copies = l_oSpawnedAudios;
    for (auto& s : copies)
        if (SpawnedAudio* spawned = s.Get()) spawned->StopAudio();
    for (auto& a : l_oAudio)
        if (engine::AudioSourceComponent* source = a.Get()) source->Stop();
}

bool StoredAudio::IsPlaying() const {
    // A copy counts until it is deregistered or destroyed, so it also holds back PlayAudio without
    // override.
    if (LiveCopies() > 0) return true;
    return std::any_of(l_oAudio.begin(), l_oAudio.end(), [](const auto& a) { return a.Get() && a->IsPlaying(); });
}

// An index that is neither -1 nor in range changes no base volume, though the volumes are still
// reapplied.
void StoredAudio::SetVolumes(float a_fVolume, int a_iIndex) {
    if (a_iIndex == -1) {
        std::fill(l_fBaseVolumes.begin(), l_fBaseVolumes.end(), a_fVolume);
    } else if (a_iIndex >= 0 && a_iIndex < static_cast<int>(l_fBaseVolumes.size())) {
        l_fBaseVolumes[static_cast<std::size_t>(a_iIndex)] = a_fVolume;
    }
    UpdateVolumes();
}

float StoredAudio::GetVolume(int a_iIndex) const {
    if (a_iIndex < 0 || a_iIndex >= static_cast<int>(l_fBaseVolumes.size())) return 0.0f;
    return l_fBaseVolumes[static_cast<std::size_t>(a_iIndex)];
}

// Works from the base volumes rather than the current ones, so repeated calls do not compound: a
// base of 0.5 gives 0.2 at a multiplier of 0.4 and returns to 0.5 at 1.
void StoredAudio::UpdateVolumes() {
    const float multiplier = TypeMultiplier();
    for (std::size_t i = 0; i < l_oAudio.size() && i < l_fBaseVolumes.size(); ++i)
        if (engine::AudioSourceComponent* source = l_oAudio[i].Get()) source->SetVolume(l_fBaseVolumes[i] * multiplier);
}

void StoredAudio::DeregisterSpawnedAudio(SpawnedAudio* a_oSpawnedAudio) {
    auto it = std::find_if(l_oSpawnedAudios.begin(), l_oSpawnedAudios.end(),
                           [a_oSpawnedAudio](const auto& s) { return s.Get() == a_oSpawnedAudio; });
    if (it != l_oSpawnedAudios.end()) l_oSpawnedAudios.erase(it);
}

void StoredAudio::Update() {
    // Copies freed without deregistering (their object destroyed from outside) read as none.
    std::erase_if(l_oSpawnedAudios, [](const auto& s) { return s.Get() == nullptr; });
    // Also keeps the loop below in range, as it indexes the first iInstancesLimit entries.
    if (iInstancesLimit <= 0 || static_cast<int>(l_oSpawnedAudios.size()) < iInstancesLimit) return;
    for (int i = 0; i < iInstancesLimit; ++i) {
        SpawnedAudio* spawned = l_oSpawnedAudios[static_cast<std::size_t>(i)].Get();
        // With a limit of 2 and three copies, the third is muted at index 2; when the first ends
        // it moves to index 1 and is heard again.
        if (spawned && spawned->bInstanceLimited) spawned->UninstanceLimit();
    }
}

} // namespace TarnwickCore
