// Walks its object along authored Bézier paths: each segment's speed and animation come from the
// path's control points, so one path can carry a creature through walking, pausing and looking
// around. A path may hand the walker on to another at its exit segment.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Animator;
}

namespace Verdane {

class BezierSpline;
class CreatureAnimation;

enum class SplineWalkerMode { Once = 0, Loop = 1, PingPong = 2 };

class SplineWalker : public engine::Component {
public:
    std::vector<engine::Weak<BezierSpline>> Paths;
    int iCurrentPathIndex = 0;
    /// The current segment's speed: forwards, the path fraction per second × 200.
    float duration = 0.0f;
    /// The current segment.
    int location = 0;
    int iLastAnimIndexUsed = -1;
    bool lookForward = true;
    SplineWalkerMode mode = SplineWalkerMode::Loop;
    float progress = 0.00001f;
    bool goingForward = true;
    bool bRandomStartPos = false;
    /// Degrees a second the walker turns towards its heading; 0 faces it at once.
    float fTurnSpeed = 0.0f;
    /// Per path: the measured length of each chunk, and of the whole path.
    std::vector<std::vector<float>> LengthOfCurves;
    std::vector<float> PathTotalLength;

    float GetProgress() const { return progress; }
    void ResetProgress() { progress = 0.0f; }
    void UpdateParameters(int PathIndex, SplineWalkerMode PathMode);

    /// One frame along the path. The walker's own update calls it; a disabled walker can be
    /// driven by another component instead (the butterfly's).
    void HandleSplineMovement();
    /// The animator triggers a path's animation indices name, in index order (a creature's own
    /// motions, when it has them, are asked for by index instead).
    const std::vector<std::string>& AnimParameters() const { return l_sAnimParameters; }

protected:
    void Update() override { HandleSplineMovement(); }

private:
    BezierSpline* Path(int a_iIndex) const;
    void Initialise();
    void MeasurePaths();
    void PlaceAtStart();
    void TakeExit(BezierSpline*& a_oPath);
    void Advance(float a_fDeltaTime);
    float ChunkLength(int a_iChunk) const;
    void Apply(const BezierSpline& a_oPath, float a_fDeltaTime);
    void FireAnimation(int a_iIndex);

    bool bInitialised = false;
    engine::Weak<CreatureAnimation> oCreature;
    engine::Weak<engine::Animator> oAnimator;
    std::vector<std::string> l_sAnimParameters;
};

} // namespace Verdane
