/*
 * Makes decorations from templates and keeps weak references to them in placement order. All
 * placement methods end in Create, which registers the copy, sets it up and refreshes the lock
 * button; the player's placement first looks for a spot with rays cast down onto the soil. Methods
 * that act on the whole group walk Decorations(), a filtered copy, so dead entries may stay in the
 * list until the next Prune. The lock effect has one timer for the whole group: SetLockDecoSingle
 * winds it up and Update runs it down.
 */
#include "decoration/DecorationManager.h"

#include <algorithm>
#include <optional>

#include "core/audio/AudioManager.h"
#include "core/shared/SceneObjectDirectory.h"
#include "decoration/Decoration.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "capture/CustomAnalytics.h"
#include "simulation/BonsaiGlobal.h"
#include "simulation/InstanceSlot.h"
#include "ui/Tutorial.h"
#include "ui/UIScreen.h"

namespace Verdane {

namespace {

// The ray starts at height 50 and is 100 long, so it covers heights from 50 down to -50.
constexpr float kSpotRayHeight = 50.0f;
constexpr float kSpotRayLength = 100.0f;
constexpr int kRepositionAttempts = 5;

bool Tagged(const engine::RaycastHit& a_hit, const char* a_sTag) {
    return a_hit.gameObject() && a_hit.gameObject()->CompareTag(a_sTag);
}

} // namespace

DecorationManager* DecorationManager::Instance() { return InstanceSlot<DecorationManager>::Get(); }

void DecorationManager::Awake() { InstanceSlot<DecorationManager>::Register(this); }

void DecorationManager::Start() {
    // A template that is already assigned wins over the path.
    if (!oLockTemplate && !sLockTemplatePath.empty()) oLockTemplate = scene()->resources().LoadTemplate(sLockTemplatePath);
    // Create plays no sound before this is set, even when asked to.
    bInitialised = true;
}

void DecorationManager::Prune() {
    // An object being destroyed can still be reached through its reference, so both states are
    // tested.
    std::erase_if(l_oCurrentDecorativeObjects, [](const engine::Weak<Decoration>& d) { return !d || d->IsDestroying(); });
}

// The result is a separate vector, so a caller may change the member list while walking it. The
// pointers are raw: use them at once and don't store them.
std::vector<Decoration*> DecorationManager::Decorations() const {
    std::vector<Decoration*> out;
    for (const auto& d : l_oCurrentDecorativeObjects)
        if (Decoration* decoration = d.Get(); decoration && !decoration->gameObject()->IsDestroying())
            out.push_back(decoration);
    return out;
}

Decoration* DecorationManager::PlaceDecoration(const engine::Template& a_oTemplate) {
    Decoration* placed = Create(a_oTemplate, RandomDecoLocation(), std::nullopt, 0.5f, true);
    // Sent after Create has registered the new decoration, so the count includes it: the third
    // placement reports 3.
    CustomAnalytics::SendEvent(
        "AddedDecoration", {{"decoration", a_oTemplate.name},
                            {"currentDecoCount", std::to_string(Decorations().size())}});
    return placed;
}

void DecorationManager::PlaceDecoration(const engine::Template& a_oTemplate, engine::Vector3 a_vPosition,
                                        engine::Vector3 a_vRotation, float a_fScaleMultiplier, bool a_bPlaySound) {
    Create(a_oTemplate, a_vPosition, a_vRotation, a_fScaleMultiplier, a_bPlaySound);
}

Decoration* DecorationManager::PlaceDecorationAt(const engine::Template& a_oTemplate, engine::Vector3 a_vPosition,
                                                 engine::Vector3 a_vRotation, float a_fScaleMultiplier,
                                                 bool a_bPlaySound) {
    return Create(a_oTemplate, a_vPosition, a_vRotation, a_fScaleMultiplier, a_bPlaySound);
}

// Without a rotation the copy keeps the one its template gave it.
Decoration* DecorationManager::Create(const engine::Template& a_oTemplate, engine::Vector3 a_vPosition,
                                      std::optional<engine::Vector3> a_vRotation, float a_fScaleMultiplier,
                                      bool a_bPlaySound) {
    engine::SceneObject* copy = scene()->Instantiate(a_oTemplate, transform(), false);
    // Nothing is registered yet at this point, so a failed copy leaves the list and the button as
    // they were.
    if (!copy) return nullptr;
    Prune();
    auto* decoration = copy->AddComponent<Decoration>();
    l_oCurrentDecorativeObjects.emplace_back(decoration);
    // The fallback angles are read before Initialise runs, while the copy still has its template's
    // rotation.
    decoration->Initialise(a_oTemplate.name, a_vPosition, a_vRotation.value_or(copy->transform()->eulerAngles()));
    decoration->SetScaleMultipler(a_fScaleMultiplier);
    if (bInitialised && a_bPlaySound)
        if (TarnwickCore::AudioManager* audio = TarnwickCore::AudioManager::Instance())
            audio->PlayAudioClip("PlaceDecoSet", false);
    Tutorial::Request("MoveDecorations");
    // Must come after the list entry is added: the first decoration makes the count 1, which turns
    // the button on.
    ToggleLockDecoButton();
    return decoration;
}

// Tries random spots until one has soil with no decoration found ahead of it, or the attempts run
// out. The body runs at least once, even with a limit of 0. When each attempt is crowded, the
// latest soil point is returned although occupied; the fallback is returned only if no ray met
// soil.
engine::Vector3 DecorationManager::RandomDecoLocation() {
    engine::Vector3 result = kFallbackLocation;
    int attemptsLeft = iAttemptsToAvoidCollisions;
    bool soil = false, occupied = false;
    do {
        // Only x and z of the spawn point are used; the height comes from where the ray meets the
        // soil.
        const engine::Vector3 spot = BonsaiGlobal::GetValidSpawnPoint(random());
        const engine::Ray ray({spot.x, kSpotRayHeight, spot.z}, engine::Vector3::down());
        soil = occupied = false;
        for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(*scene(), ray, kSpotRayLength)) {
            // A decoration counts only if it is listed before the soil, since the loop stops at
            // the first soil hit. Other objects are passed over.
            if (Tagged(hit, "DecorativeObject")) occupied = true;
            if (!Tagged(hit, "Dirt")) continue;
            result = hit.point;
            soil = true;
            break;
        }
        --attemptsLeft;
    } while (attemptsLeft > 0 && (!soil || occupied));
    return result;
}

void DecorationManager::RepositionAllDecos() {
    for (Decoration* d : Decorations()) d->RepositionDeco(kRepositionAttempts);
}

void DecorationManager::SetLockDecos(bool a_bOn) {
    for (Decoration* d : Decorations()) SetLockDecoSingle(a_bOn, d, true);
}

// The timer is shared, so locking one decoration also sends those still animating back to progress
// 0. The decoration joins the list even when a_bPlayAnim is false.
void DecorationManager::SetLockDecoSingle(bool a_bOn, Decoration* a_oDecoration, bool a_bPlayAnim) {
    if (!a_oDecoration) return;
    fLockTimer = fLockAnimationTime;
    const bool running = std::any_of(l_oCurrentLockingAnimations.begin(), l_oCurrentLockingAnimations.end(),
                                     [&](const engine::Weak<Decoration>& d) { return d.Get() == a_oDecoration; });
    // A second entry would have Update advance the same decoration twice a frame.
    if (!running) l_oCurrentLockingAnimations.emplace_back(a_oDecoration);
    a_oDecoration->SetLockDeco(a_bOn, a_bPlayAnim);
}

void DecorationManager::DestroySingleDeco(Decoration* a_oDecoration) {
    auto it = std::find_if(l_oCurrentDecorativeObjects.begin(), l_oCurrentDecorativeObjects.end(),
                           [&](const engine::Weak<Decoration>& d) { return d.Get() == a_oDecoration; });
    // The null test is needed besides the search, because an expired entry also compares equal to
    // null.
    if (!a_oDecoration || it == l_oCurrentDecorativeObjects.end()) return;
    // Erased before the button is refreshed, so removing the last decoration gives a count of 0
    // and hides it.
    l_oCurrentDecorativeObjects.erase(it);
    a_oDecoration->DestroyDeco();
    ToggleLockDecoButton();
}

void DecorationManager::DestroyCurrentDecorations() {
    for (Decoration* d : Decorations()) d->DestroyDeco();
    l_oCurrentDecorativeObjects.clear();
    l_oCurrentLockingAnimations.clear();
    ToggleLockDecoButton();
}

// Only the first decoration shows the button and only the last one's going hides it, so a fade
// under way is not restarted by every further placement.
void DecorationManager::ToggleLockDecoButton() {
    const size_t count = Decorations().size();
    // Going from one to two, or from three to two, stops here. A count of 1 asks for the button to
    // be on, 0 for off.
    if (count > 1) return;
    engine::SceneObject* button = TarnwickCore::SceneObjectDirectory::GetSceneObject(*scene(), "LockDecos");
    UIScreen* screen = button ? button->GetComponent<UIScreen>() : nullptr;
    if (screen) screen->ToggleOnOff(count == 1, false);
}

std::vector<DecorationRecord> DecorationManager::CurrentDecorations() const {
    std::vector<DecorationRecord> out;
    for (const Decoration* d : Decorations()) {
        DecorationRecord r;
        r.sPack = d->gameObject()->name();
        r.fScaleMultiplier = d->GetScaleMultiplier();
        r.vPosition = d->transform()->position();
        r.vRotation = d->transform()->eulerAngles();
        out.push_back(r);
    }
    return out;
}

void DecorationManager::Update() {
    if (fLockTimer <= 0.0f) return;
    // Held at 0 so that the last step gets a progress of exactly 1 and doesn't overshoot.
    fLockTimer = std::max(fLockTimer - time().deltaTime, 0.0f);
    // With an animation time of 1 and 0.25 left, progress is 0.75. The test avoids dividing by
    // zero if the time is set to 0 during a run.
    const float progress = fLockAnimationTime > 0.0f ? 1.0f - fLockTimer / fLockAnimationTime : 1.0f;
    for (const auto& d : l_oCurrentLockingAnimations)
        if (Decoration* decoration = d.Get()) decoration->UpdateLockAnimation(progress);
    // Cleared after the loop, so the animations get their final progress of 1 first.
    if (fLockTimer <= 0.0f) l_oCurrentLockingAnimations.clear();
}

} // namespace Verdane
