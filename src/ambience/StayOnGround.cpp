#include "ambience/StayOnGround.h"

#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace Verdane {

bool StayOnGround::GroundUnder(float a_fX, float a_fZ, float& a_fHeight) const {
    const engine::Ray down({a_fX, fSearchHeight, a_fZ}, engine::Vector3::down());
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(*scene(), down, 2.0f * fSearchHeight)) {
        const engine::SceneObject* o = hit.gameObject();
        if (!o || !(o->CompareTag("Dirt") || o->CompareTag("Pot"))) continue;
        a_fHeight = hit.point.y;
        return true;
    }
    return false;
}

void StayOnGround::LateUpdate() {
    engine::Vector3 p = transform()->position();
    // The path writes the height above its frame every frame; a frame in which it did not (the
    // walker paused) keeps what was written last.
    if (bHasGround && p.y == fWrittenY) return;
    float ground = 0.0f;
    if (!GroundUnder(p.x, p.z, ground)) return;
    const float k = bHasGround && fEaseSeconds > 0.0f ? 1.0f - std::exp(-time().deltaTime / fEaseSeconds) : 1.0f;
    fGround += (ground - fGround) * k;
    bHasGround = true;
    p.y += fGround;
    fWrittenY = p.y;
    transform()->SetPosition(p);
}

} // namespace Verdane
