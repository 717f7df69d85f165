/*
 * Works out a position and scale for its own transform from the garden's current bounds: the
 * renderers of "Dirt" or "Pot", or the box round the branch tips. Target computes them; Start
 * applies them at once and Update again every frame. When Target fails, the transform keeps its
 * last place.
 */
#include "ambience/PathFrame.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Geometry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "simulation/Branch.h"
#include "simulation/Node.h"
#include "simulation/TreeManager.h"

namespace Verdane {

using engine::Vector3;

namespace {

bool ObjectBounds(const engine::Scene& a_oScene, const char* a_sName, engine::Bounds& a_oOut) {
    engine::SceneObject* o = a_oScene.Find(a_sName);
    auto* r = o ? o->GetComponent<engine::MeshRenderer>() : nullptr;
    return r && r->WorldBounds(a_oOut);
}

} // namespace

bool PathFrame::CrownBounds(engine::Bounds& a_oOut) {
    const TreeManager* tree = TreeManager::Instance();
    if (!tree) return false;
    bool any = false;
    for (const Branch* b : tree->Branches()) {
        if (!b || b->NodeCount() == 0) continue;
        const Vector3 tip = b->nNodes.back()->vPosition;
        // The first tip opens a new box, so nothing a_oOut held before counts.
        if (any) a_oOut.Encapsulate(tip);
        else a_oOut = engine::Bounds(tip, Vector3::zero());
        any = true;
    }
    return any;
}

bool PathFrame::Target(Vector3& a_vPosition, Vector3& a_vScale) const {
    engine::Bounds b;
    switch (eFit) {
    case Fit::Soil:
    case Fit::Pot: {
        if (!ObjectBounds(*scene(), eFit == Fit::Soil ? "Dirt" : "Pot", b)) return false;
        // A soil 57 units in half width against a reference of 114 gives 0.5. Height stays
        // unscaled.
        a_vScale = {b.extents.x / fReferenceHalfSize, 1.0f, b.extents.z / fReferenceHalfSize};
        a_vPosition = {b.center.x, 0.0f, b.center.z};
        return true;
    }
    case Fit::Crown: {
        // Without a crown, the empty box leads to the smallest scale and the lowest height.
        if (!CrownBounds(b)) b = engine::Bounds(Vector3::zero(), Vector3::zero());
        // The wider side sets one scale for all axes, so flights keep their shape: a half size of
        // 342 against 114 gives 3, held to 2.5 by default.
        const float half = std::max(b.extents.x, b.extents.z);
        const float s = std::clamp(half / fReferenceHalfSize, fMinScale, fMaxScale);
        a_vScale = {s, s, s};
        a_vPosition = {b.center.x, std::max(b.max().y, fMinHeight), b.center.z};
        return true;
    }
    }
    return false;
}

void PathFrame::Start() {
    Vector3 p, s;
    if (!Target(p, s)) return;
    transform()->SetPosition(p);
    transform()->SetLocalScale(s);
    bPlaced = true;
}

// A pot change moves the frame at once; a growing or cut crown is followed gently, so a butterfly
// drifts with the tree rather than jumping with each new branch.
void PathFrame::Update() {
    Vector3 p, s;
    if (!Target(p, s)) return;
    // The exponential makes the pace independent of frame length: at a rate of 1.5, about 22% of
    // the gap is left after a second. The first placement jumps.
    const float k = eFit == Fit::Crown && bPlaced ? 1.0f - std::exp(-fFollowRate * time().deltaTime) : 1.0f;
    transform()->SetPosition(Vector3::LerpUnclamped(transform()->position(), p, k));
    transform()->SetLocalScale(Vector3::LerpUnclamped(transform()->localScale(), s, k));
    bPlaced = true;
}

} // namespace Verdane
