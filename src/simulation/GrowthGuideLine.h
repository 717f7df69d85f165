// The growth guide of the grow tool: the selected branch's growth curve from its tip, drawn as a
// line ending in an arrowhead cone, with a handle at the arrowhead that the player drags to point
// the branch elsewhere. What the guide draws is the curve the branch then follows. A copy of it,
// marked as a fast-growth arrow, shows where a branch is heading while fast growth plays.
#pragma once

#include <array>

#include "core/shared/BehaviourExtended.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "persistence/PersistenceInterfaces.h"

namespace engine {
class LineRenderer;
class SceneObject;
} // namespace engine

namespace Verdane {

class BezierCurve;
class Branch;
class CameraZoom;
class LineControl;

class GrowthGuideLine : public TarnwickCore::BehaviourExtended, public IGuideLine {
public:
    static constexpr int kLinePositions = 12;

    /// Shows the guide on the branch, or hides it for none. The branch the guide showed before keeps
    /// the curve it was given as its own.
    void ChangeSelected(Branch* a_oCurrentSelected);
    void SetGuideLineVisible(bool a_bVisible) override;
    /// The handle is held (the cone grows and lights) or let go.
    void SetSelected(bool a_bSelected);
    /// Bytes over 360, as the authored fast-growth colour is given.
    void SetLineAndArrowColor(float R, float G, float B, float A);
    void UpdateGuideLine();
    /// Draws the curve afresh from the branch's tip and hands it to the branch, as a held pointer
    /// does (the keyboard's way to steer).
    void Redraw();

    engine::Weak<engine::LineRenderer> oGuideLine;
    engine::Weak<LineControl> oGuideLineControl;
    engine::Weak<engine::SceneObject> BranchCone;
    engine::Weak<Branch> oCurrentBranch;
    BezierCurve* oGrowthCurve = nullptr;
    engine::Weak<CameraZoom> oCameraZoom;
    bool bIsFastGrowthArrow = false;
    float fLineLength = 50.0f;
    float fSelectedScaleMultiplier = 1.25f;
    float fCurrentSelectedScaleMultiplier = 1.0f;
    float Handle1Length = 20.0f;

protected:
    void Awake() override;
    void Start() override;
    void Update() override { UpdateGuideLine(); }

private:
    bool ShouldRecompute() const;
    void Recompute(Branch& a_oBranch);
    void DrawPathAhead(Branch& a_oBranch);
    void PlaceCone(engine::Vector3 a_vAt, engine::Vector3 a_vLookAt);
    void ScaleWithZoom();
    void ReleaseSharedCurve();
};

} // namespace Verdane
