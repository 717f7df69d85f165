/*
 * Turns passing time into new weeds and keeps the list of those that exist. SpawnWeedsTimer spends
 * whole periods, SpawnWeedAtRandom looks for bare soil, and SpawnWeed makes the copy, places it
 * and enters it in Weeds. LoadWeed also goes through SpawnWeed, so saved weeds are tracked the
 * same way. The list holds weak references, so code that needs the weeds themselves asks
 * LiveWeeds, which skips those that are gone.
 */
#include "care/WeedSpawning.h"

#include <algorithm>

#include "care/WeedGrowth.h"
#include "core/logging/DebugTools.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "simulation/BonsaiGlobal.h"

namespace Verdane {

namespace {

constexpr float kSpawnRayHeight = 50.0f;
constexpr float kRepositionRayLift = 10.0f;
constexpr float kDownRayLength = 100.0f;

// Soil is not among these tags, so the ground under the point does not block it, while a pot
// collider within kFreeRadius does.
bool IsBlocking(const engine::Collider* c) {
    const std::string& tag = c->gameObject()->tag();
    return tag == "DecorativeObject" || tag == "Weed" || tag == "Pot";
}

bool IsDirt(const engine::RaycastHit& hit) { return hit.collider && hit.gameObject()->CompareTag("Dirt"); }

void ReplaceAll(std::string& s, const std::string& what) {
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at)) s.erase(at, what.size());
}

} // namespace

std::string WeedSpawning::TypeName(const std::string& a_sTemplateName) {
    std::string type = a_sTemplateName;
    ReplaceAll(type, kTemplatePrefix);
    return type;
}

std::vector<WeedGrowth*> WeedSpawning::LiveWeeds() const {
    std::vector<WeedGrowth*> out;
    for (const auto& w : Weeds)
        if (WeedGrowth* weed = w.Get()) out.push_back(weed);
    return out;
}

void WeedSpawning::SpawnWeedsTimer(float a_fTimePassed) {
    fWeedSpawnTimer += a_fTimePassed;
    const float period = BonsaiGlobal::fWeedGrowthPeriod();
    // A period of 0 or less would never use up the timer, so it spawns nothing. With a period of
    // 100 and 250 on the timer, two periods are spent and 50 stays for later.
    while (period > 0.0f && fWeedSpawnTimer > period) {
        fWeedSpawnTimer -= period;
        // A full pot still spends its periods, so pulling a weed does not release a backlog of new
        // ones.
        if (WeedCount() >= MaxWeeds) continue;
        // If every attempt fails, this period simply yields no weed.
        for (int attempt = 0; attempt < kAttemptsPerPeriod; ++attempt)
            if (SpawnWeedAtRandom()) break;
    }
}

bool WeedSpawning::SpotIsFree(engine::Vector3 a_vPoint) const {
    std::vector<engine::Collider*> near = engine::Physics::OverlapSphere(*scene(), a_vPoint, kFreeRadius);
    return std::none_of(near.begin(), near.end(), IsBlocking);
}

bool WeedSpawning::SpawnWeedAtRandom() {
    if (WeedTemplates.empty()) return false;
    engine::Vector3 p = BonsaiGlobal::GetValidSpawnPoint(random());
    engine::RaycastHit hit;
    engine::Ray down({p.x, kSpawnRayHeight, p.z}, engine::Vector3::down());
    // Only the first thing the ray meets counts: anything lying over the soil makes the attempt
    // fail.
    if (!engine::Physics::Raycast(*scene(), down, hit, kDownRayLength) || !IsDirt(hit)) return false;
    if (!SpotIsFree(hit.point)) return false;
    const engine::Template& weed = WeedTemplates[random().Range(0, static_cast<int>(WeedTemplates.size()))];
    const float yaw = static_cast<float>(random().Range(0, 360));
    SpawnWeed(weed, hit.point, {0.0f, yaw, 0.0f}, engine::Vector3{});
    return true;
}

engine::SceneObject* WeedSpawning::SpawnWeed(const engine::Template& a_oTemplate, engine::Vector3 a_vPosition,
                                             engine::Vector3 a_vRotation, engine::Vector3 a_vScale) {
    engine::SceneObject* copy = scene()->Instantiate(a_oTemplate, tTransform());
    if (!copy) return nullptr;
    engine::Transform* t = copy->transform();
    t->SetPosition(a_vPosition);
    t->SetEulerAngles(a_vRotation);
    // Only the template's x scale is used, and the result is uniform. A width of 1 with the
    // default 0.3 gives a size between 0.7 and 1.3.
    if (a_vScale == engine::Vector3{}) {
        const float w = t->localScale().x;
        const float s = random().Range(w - w * fScaleVariencePercent, w + w * fScaleVariencePercent);
        a_vScale = {s, s, s};
    }
    t->SetLocalScale(a_vScale);
    if (WeedGrowth* growth = copy->GetComponent<WeedGrowth>()) {
        // Has to follow SetEulerAngles, because KeepRotation reads the resulting rotation from the
        // transform.
        growth->KeepRotation(a_vRotation);
        Weeds.emplace_back(growth);
    } else {
        TarnwickCore::DebugTools::Log("Weed template " + a_oTemplate.name + " has no WeedGrowth", "Weeds");
    }
    return copy;
}

void WeedSpawning::LoadWeed(const std::string& a_sWeedType, engine::Vector3 a_vPosition, engine::Vector3 a_vRotation,
                            engine::Vector3 a_vScale) {
    for (const engine::Template& weed : WeedTemplates) {
        if (TypeName(weed.name) != a_sWeedType) continue;
        engine::SceneObject* copy = SpawnWeed(weed, a_vPosition, a_vRotation, a_vScale);
        // A registered weed template starts in its Grow state, so without the trigger a loaded
        // weed would sprout again.
        if (WeedGrowth* growth = copy ? copy->GetComponent<WeedGrowth>() : nullptr) growth->SetTrigger("SkipGrowth");
    }
}

void WeedSpawning::RemoveWeed(WeedGrowth* ToRemove) {
    // Entries whose weed is already gone are swept out on the way; a null argument does only that.
    std::erase_if(Weeds, [&](const engine::Weak<WeedGrowth>& w) { return !w || w.Get() == ToRemove; });
    if (ToRemove) scene()->Destroy(ToRemove->gameObject());
}

void WeedSpawning::DestroyAllWeeds() {
    // Every weed goes, however many a document brought in; a capped loop would leave the rest to
    // be loaded a second time on top of themselves.
    for (WeedGrowth* weed : LiveWeeds()) RemoveWeed(weed);
    Weeds.clear();
}

void WeedSpawning::RepositionAllWeeds() {
    // Over a copy: removing one must not make the walk skip the next.
    for (WeedGrowth* weed : LiveWeeds()) {
        engine::Transform* t = weed->transform();
        engine::Ray down(t->position() + engine::Vector3{0.0f, kRepositionRayLift, 0.0f}, engine::Vector3::down());
        // All hits are needed, since the ray starts 10 above the weed and may meet its own
        // collider before the soil.
        std::vector<engine::RaycastHit> hits = engine::Physics::RaycastAll(*scene(), down, kDownRayLength);
        auto dirt = std::find_if(hits.begin(), hits.end(), IsDirt);
        if (dirt != hits.end())
            t->SetPosition(dirt->point);
        else
            RemoveWeed(weed);
    }
}

} // namespace Verdane
