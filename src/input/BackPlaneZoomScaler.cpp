/*
 * Start keeps the collider's radius as a base, and Update recomputes from that base when the zoom
 * is dirty, so growth never accumulates.
 */
#include "input/BackPlaneZoomScaler.h"

#include <cmath>

#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"

#include "input/CameraZoom.h"

namespace Verdane {

void BackPlaneZoomScaler::Start() {
    if (!oCameraZoom)
        if (engine::SceneObject* o = scene()->Find("CameraZoom")) oCameraZoom = o->GetComponent<CameraZoom>();
    if (!oSphereCol) oSphereCol = GetComponent<engine::SphereCollider>();
    if (oSphereCol) fStartingRadius = oSphereCol->radius;
}

void BackPlaneZoomScaler::Update() {
    if (!oCameraZoom || !oSphereCol || !oCameraZoom->DirtyZoom()) return;
    float zoom = oCameraZoom->GetCurrentZoom();
    // A zoom of -500 adds 0.5; zero or above restores the base.
    oSphereCol->radius = fStartingRadius + (zoom < 0.0f ? std::fabs(zoom) / 1000.0f : 0.0f);
}

} // namespace Verdane
