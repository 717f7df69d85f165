/*
 * Runs a placed decoration: its set-up, its size, its return to the soil and its lock display.
 * Initialise comes first, because it records the scale that resizing multiplies and clones the
 * materials that the lock effect writes to. SetLockDeco creates the marker kept in oLock;
 * UpdateLockAnimation then moves it step by step and removes it once progress reaches 1. Both get
 * its position from LockPlacement.
 */
#include "decoration/Decoration.h"

#include <algorithm>

#include "core/logging/DebugTools.h"
#include "core/shared/SceneObjectDirectory.h"
#include "decoration/DecorationManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "input/CameraZoom.h"

namespace Verdane {

namespace {

// The ray starts above the decoration so that soil higher than its base is found too. From y = 2
// it runs from 12 down to -88.
constexpr float kSoilSearchHeight = 10.0f;
constexpr float kSoilSearchLength = 100.0f;
constexpr float kStepTowardsMiddle = 0.2f;

// Takes the first hit tagged "Dirt" and passes over other colliders in the way, such as the
// decoration's own. On a miss the output is left as it was.
bool FindSoilBelow(engine::Scene& a_oScene, engine::Vector3 a_vFrom, engine::Vector3& a_vOut) {
    const engine::Ray ray(a_vFrom + engine::Vector3(0.0f, kSoilSearchHeight, 0.0f), engine::Vector3::down());
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(a_oScene, ray, kSoilSearchLength)) {
        if (!hit.gameObject() || !hit.gameObject()->CompareTag("Dirt")) continue;
        a_vOut = hit.point;
        return true;
    }
    return false;
}

} // namespace

void Decoration::Initialise(const std::string& a_sName, engine::Vector3 a_vPosition, engine::Vector3 a_vRotation) {
    if (engine::SceneObject* zoom = TarnwickCore::SceneObjectDirectory::GetSceneObject(*scene(), "CameraZoom"))
        oCameraZoom = zoom->GetComponent<CameraZoom>();
    gameObject()->SetName(a_sName);
    gameObject()->SetTag(kTag);
    // Must be read before any resizing; a second Initialise after SetScaleMultipler would take the
    // resized scale as the new base.
    vOriginalScale = transform()->localScale();
    transform()->SetPosition(a_vPosition);
    transform()->SetEulerAngles(a_vRotation);
    OwnMaterials();
    AddMissingCollider();
}

// The highlight and the lock effect light this decoration alone, not every copy of its template.
void Decoration::OwnMaterials() {
    for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
        std::vector<std::shared_ptr<engine::Material>> own;
        // An empty slot stays as null so that the materials after it keep their index.
        for (const auto& m : r->materials()) own.push_back(m ? m->Clone() : nullptr);
        r->SetMaterials(std::move(own));
    }
}

void Decoration::AddMissingCollider() {
    if (gameObject()->GetComponentInChildren<engine::Collider>(true)) return;
    // Round every mesh below, in the decoration's own frame, so the box turns and scales with it.
    engine::Bounds box;
    bool any = false;
    // Each mesh's corners go from its own frame to the world and from there into this decoration's
    // frame.
    const engine::Matrix4x4 toLocal = transform()->worldToLocalMatrix();
    for (engine::MeshFilter* filter : gameObject()->GetComponentsInChildren<engine::MeshFilter>(true)) {
        if (!filter->mesh) continue;
        const engine::Bounds b = filter->mesh->bounds();
        const engine::Matrix4x4 m = toLocal * filter->transform()->localToWorldMatrix();
        // The three bits of the counter pick the sign of each axis: 5 is binary 101, giving +x,
        // -y, +z. All eight corners are needed, since under a rotation two opposite ones no longer
        // bound the box.
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vector3 e = b.extents;
            const engine::Vector3 p = b.center + engine::Vector3(corner & 1 ? e.x : -e.x, corner & 2 ? e.y : -e.y,
                                                                 corner & 4 ? e.z : -e.z);
            const engine::Vector3 local = m.MultiplyPoint3x4(p);
            // The first corner starts the box at zero size; growing a default box instead could
            // draw in a point that belongs to no mesh.
            if (!any) box = engine::Bounds(local, engine::Vector3::zero());
            else box.Encapsulate(local);
            any = true;
        }
    }
    auto* collider = gameObject()->AddComponent<engine::BoxCollider>();
    // Without any mesh the collider keeps its default centre and size.
    if (any) {
        collider->center = box.center;
        collider->size = box.size();
    }
    TarnwickCore::DebugTools::Log("No collider on decorative object " + gameObject()->name() +
                                      ". Needs fixing. Box collider added in the meantime.",
                                  "TARNWICK");
}

// Linear between the two limits and worked out from the original scale, so repeated calls do not
// compound. With limits 0.5 and 2, a multiplier of 0 gives 0.5 times, 0.5 gives 1.25 times and 1
// gives 2 times. The multiplier is not clamped.
void Decoration::SetScaleMultipler(float a_fScaleMultiplier) {
    fScaleMultiplier = a_fScaleMultiplier;
    transform()->SetLocalScale(vOriginalScale * (fScaleMin + a_fScaleMultiplier * (fScaleMax - fScaleMin)));
}

void Decoration::SetRotation(engine::Vector3 a_vRotation) { transform()->SetEulerAngles(a_vRotation); }

// Searches once more than the number given, so 0 still tries the current spot. Each miss moves the
// search point a fifth of the way to the origin, as in x = 5, 4, 3.2; the object itself moves only
// when the search ends.
void Decoration::RepositionDeco(int a_iRemainingAttempts) {
    engine::Vector3 position = transform()->position();
    for (int left = a_iRemainingAttempts;; --left) {
        engine::Vector3 soil;
        if (FindSoilBelow(*scene(), position, soil)) {
            transform()->SetPosition(soil);
            return;
        }
        if (left <= 0) {
            transform()->SetPosition(engine::Vector3::zero());
            return;
        }
        position = engine::Vector3::Lerp(position, engine::Vector3::zero(), kStepTowardsMiddle);
    }
}

bool Decoration::LockPlacement(engine::Vector3& a_vOut) {
    DecorationManager* manager = DecorationManager::Instance();
    engine::Camera* camera = oMainCamera();
    if (!manager || !camera) return false;
    // Decorations stand from a pebble's height to a pagoda's: the marker points just above the top
    // of this one rather than into it.
    float top = transform()->position().y;
    for (const engine::Collider* c : gameObject()->GetComponentsInChildren<engine::Collider>()) top = std::max(top, c->bounds().max().y);
    engine::Vector3 above = transform()->position();
    above.y = top + manager->fLockHeight;
    const engine::Vector3 eye = camera->transform()->position();
    // A fixed distance from the eye keeps the marker at about the same apparent size however far
    // off the decoration is, while the shared line of sight keeps it over that point on screen.
    a_vOut = eye + (above - eye).Normalized() * manager->fLockScaleInverse;
    return true;
}

void Decoration::RemoveLock() {
    if (engine::SceneObject* lock = oLock.Get()) scene()->Destroy(lock);
    // Clearing the reference at once keeps later calls from reaching a marker already given up for
    // destruction.
    oLock.Reset();
}

// The old marker goes before the checks, so a failed one leaves no marker at all.
void Decoration::SetLockDeco(bool a_bOn, bool a_bPlayAnim) {
    RemoveLock();
    DecorationManager* manager = DecorationManager::Instance();
    engine::Vector3 at;
    if (!manager || !manager->oLockTemplate || !LockPlacement(at)) return;
    engine::Camera* camera = oMainCamera();
    engine::SceneObject* lock = scene()->Instantiate(*manager->oLockTemplate, camera->transform(), false);
    if (!lock) return;
    // Set in world space after parenting to the camera, which then carries the marker along
    // between updates.
    lock->transform()->SetPositionAndRotation(at, engine::Quaternion::identity());
    oLock = lock;
    if (!a_bPlayAnim) return;
    // Locking shows the padlock shutting and unlocking it springing open.
    if (auto* animator = lock->GetComponentInChildren<engine::Animator>(true)) animator->Play(a_bOn ? "Locked" : "Unlocked");
}

void Decoration::UpdateLockAnimation(float a_fProgress) {
    DecorationManager* manager = DecorationManager::Instance();
    // The strength is written before the end test, so the curve's value at the final progress
    // reaches the materials even as the marker goes. The effect also runs when there is no marker.
    const float strength = manager ? manager->oLockVisualEffect.Evaluate(a_fProgress) : 0.0f;
    for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true))
        for (const auto& m : r->materials())
            if (m) m->SetFloat("_Locked", strength);
    if (a_fProgress >= 1.0f) {
        RemoveLock();
        return;
    }
    engine::SceneObject* lock = oLock.Get();
    engine::Camera* camera = oMainCamera();
    engine::Vector3 at;
    if (!lock || !camera || !LockPlacement(at)) return;
    // Placed afresh on each step because the camera may have moved, and turned only afterwards,
    // since the facing depends on the new position.
    lock->transform()->SetPosition(at);
    lock->transform()->LookAt(camera->transform()->position());
}

void Decoration::DestroyDeco() { scene()->Destroy(gameObject()); }

} // namespace Verdane
