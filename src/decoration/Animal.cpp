#include "decoration/Animal.h"

#include <array>

#include "engine/math/Geometry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "simulation/TimeManager.h"

namespace Verdane {

namespace {

bool InMask(int a_iMask, int a_iLayer) { return a_iLayer < 0 || a_iLayer > 31 || (a_iMask & (1 << a_iLayer)) != 0; }

// Conservative: a box counts as seen unless all its corners lie beyond one side of the view. A
// box reaching behind the camera counts as seen, as its corners there project nowhere useful.
bool InView(const engine::Camera& a_oCamera, const engine::Bounds& a_oBox) {
    const engine::Vector3 lo = a_oBox.min(), hi = a_oBox.max();
    std::array<int, 5> outside{}; // left, right, below, above, beyond the far plane
    int behind = 0;
    for (int i = 0; i < 8; ++i) {
        const engine::Vector3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        const engine::Vector3 v = a_oCamera.WorldToViewportPoint(corner);
        if (v.z < a_oCamera.nearClipPlane) {
            ++behind;
            continue;
        }
        outside[0] += v.x < 0.0f;
        outside[1] += v.x > 1.0f;
        outside[2] += v.y < 0.0f;
        outside[3] += v.y > 1.0f;
        outside[4] += v.z > a_oCamera.farClipPlane;
    }
    if (behind == 8) return false;
    for (int count : outside)
        if (count == 8) return false;
    return true;
}

} // namespace

engine::Renderer* Animal::oThisRenderer() {
    if (!_oThisRenderer) _oThisRenderer = engine::Weak<engine::Renderer>(GetComponentInChildren<engine::Renderer>(true));
    return _oThisRenderer.Get();
}

bool Animal::IsShown() {
    engine::Renderer* r = oThisRenderer();
    return r && r->enabled();
}

void Animal::Update() {
    timer += time().deltaTime;
    if (timer < fTimeBetweenRecheck) return;
    if (SeenByAnyCamera()) return;
    const TimeManager* clock = TimeManager::Instance();
    SetShown(DecideShown(clock ? clock->GetTreeAge() : 0.0));
}

bool Animal::DecideShown(double a_fTreeAgeHours) {
    const int n = fTimeFor100PercentActive;
    if (a_fTreeAgeHours >= static_cast<double>(n)) return true;
    return static_cast<double>(random().Range(0, n)) <= a_fTreeAgeHours;
}

// The creature is made of several parts: all of them show and hide together, and the view test
// takes them all, as a hidden part is still where it would be seen.
void Animal::SetShown(bool a_bShown) {
    for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) r->SetEnabled(a_bShown);
}

bool Animal::SeenByAnyCamera() {
    bool any = false;
    engine::Bounds box;
    for (engine::MeshRenderer* r : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        engine::Bounds b;
        if (!r->WorldBounds(b)) continue;
        if (any) box.Encapsulate(b);
        else box = b;
        any = true;
    }
    if (!any) return false;
    const int layer = gameObject()->layer();
    for (engine::Camera* cam : scene()->FindObjectsOfType<engine::Camera>())
        if (cam->isActiveAndEnabled() && InMask(cam->cullingMask, layer) && InView(*cam, box)) return true;
    return false;
}

} // namespace Verdane
