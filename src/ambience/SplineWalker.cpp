/*
 * Carries an object along one of several Bézier paths by a progress from 0 to 1. Each call of
 * HandleSplineMovement reads the speed and segment at the current progress, takes an exit if one
 * is due, advances, and then applies position, animation and facing. The order matters: an exit
 * swaps the path before the step, so the rest of the frame uses the new one. The first call also
 * measures the paths, finds the animator and places the object.
 */
#include "ambience/SplineWalker.h"

#include <algorithm>

#include "ambience/BezierSpline.h"
#include "decoration/CreatureAnimation.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace Verdane {

using engine::Vector3;

namespace {

// The triggers of an animator in the order its transitions first name them.
std::vector<std::string> TriggerNames(const engine::Animator& a_oAnimator) {
    // A name's place in this list is the index FireAnimation uses, so reordering an animator's
    // transitions can change which trigger an index fires.
    std::vector<std::string> names;
    for (const engine::AnimatorTransition& tr : a_oAnimator.transitions)
        if (std::find(names.begin(), names.end(), tr.trigger) == names.end()) names.push_back(tr.trigger);
    return names;
}

} // namespace

BezierSpline* SplineWalker::Path(int a_iIndex) const {
    if (a_iIndex < 0 || a_iIndex >= static_cast<int>(Paths.size())) return nullptr;
    return Paths[static_cast<size_t>(a_iIndex)].Get();
}

// Leaves goingForward as it is: a walker that was heading back falls below 0 at its next step and
// turns forwards there.
void SplineWalker::UpdateParameters(int PathIndex, SplineWalkerMode PathMode) {
    mode = PathMode;
    iCurrentPathIndex = PathIndex;
    progress = 0.0f;
}

void SplineWalker::Initialise() {
    bInitialised = true;
    MeasurePaths();
    oCreature = engine::Weak<CreatureAnimation>(GetComponentInChildren<CreatureAnimation>());
    if (engine::Animator* a = GetComponentInChildren<engine::Animator>()) {
        oAnimator = engine::Weak<engine::Animator>(a);
        l_sAnimParameters = TriggerNames(*a);
    }
    PlaceAtStart();
}

// Each chunk is sampled N times, N being the path's joint count; the lengths steer the walk
// backwards. The extra 1/N keeps a chunk that stands still from having no length.
void SplineWalker::MeasurePaths() {
    LengthOfCurves.assign(Paths.size(), {});
    PathTotalLength.assign(Paths.size(), 0.0f);
    for (size_t p = 0; p < Paths.size(); ++p) {
        const BezierSpline* path = Paths[p].Get();
        if (!path) continue;
        const int n = path->NumCurves();
        // Carried over from chunk to chunk, so each one is measured from where the last ended.
        Vector3 previous = path->GetPointDistance(0.0f);
        for (int i = 0; i < n; ++i) {
            float sum = 0.0f;
            for (int m = 1; m <= n; ++m) {
                // With four curves, the second sample of chunk 1 is at (1 + 2/4) / 4 = 0.375. The
                // cap keeps rounding from passing 1.
                const float t = std::min(1.0f, (static_cast<float>(i) + static_cast<float>(m) / n) / n);
                const Vector3 point = path->GetPointDistance(t);
                sum += Vector3::Distance(previous, point);
                previous = point;
            }
            LengthOfCurves[p].push_back(sum + 1.0f / static_cast<float>(n));
            PathTotalLength[p] += LengthOfCurves[p].back();
        }
    }
}

void SplineWalker::PlaceAtStart() {
    if (bRandomStartPos && !Paths.empty()) {
        engine::Random& r = random();
        iCurrentPathIndex = r.Range(0, static_cast<int>(Paths.size()));
        if (const BezierSpline* path = Path(iCurrentPathIndex); path && path->CurveCount() > 0) {
            // Starts at a joint, such as 0.25 or 0.5 on a path of four curves, rather than in the
            // middle of one.
            const int c = path->CurveCount();
            progress = static_cast<float>(r.Range(0, c)) / static_cast<float>(c);
        }
    }
    if (BezierSpline* path = Path(iCurrentPathIndex)) transform()->SetPosition(path->GetPoint(progress));
}

void SplineWalker::HandleSplineMovement() {
    if (!bInitialised) Initialise();
    BezierSpline* path = Path(iCurrentPathIndex);
    if (!path) return;
    // Holds a speed, whatever its name says: a larger value moves the walker faster.
    duration = path->GetSpeed(progress);
    location = path->GetLocation(progress);
    TakeExit(path);
    const float dt = time().deltaTime;
    Advance(dt);
    Apply(*path, dt);
}

// A path's exit segment hands the walker to the next path, at its start.
void SplineWalker::TakeExit(BezierSpline*& a_oPath) {
    // A negative exit means the path has none. If the next path can't be found, the walker stays
    // on this one.
    if (a_oPath->iSplineExitPointID < 0 || location != a_oPath->iSplineExitPointID) return;
    BezierSpline* next = Path(a_oPath->iNextPathID);
    if (!next) return;
    iCurrentPathIndex = a_oPath->iNextPathID;
    progress = 0.0f;
    goingForward = true;
    // The caller's pointer is changed too, so that Apply reads the path just entered; speed and
    // segment are read again for the same reason.
    a_oPath = next;
    duration = next->GetSpeed(progress);
    location = next->GetLocation(progress);
}

void SplineWalker::Advance(float a_fDeltaTime) {
    if (goingForward) {
        // The same 200 as in CreatureTrack::ApplyTo, so the two must change together. A speed of
        // 20 over half a second adds 0.05.
        progress += a_fDeltaTime * duration / 200.0f;
        if (progress <= 1.0f) return;
        switch (mode) {
        // A loop drops the overshoot and begins again at exactly 0.
        case SplineWalkerMode::Loop: progress = 0.0f; break;
        case SplineWalkerMode::PingPong:
            // The overshoot is mirrored, so 1.02 becomes 0.98 on the way back.
            progress = 2.0f - progress;
            goingForward = false;
            break;
        // Held at the end: each later step passes 1 and is set back.
        case SplineWalkerMode::Once: progress = 1.0f; break;
        }
        return;
    }
    // Going back, the speed is divided by the segment's measured length: at speed 20 on a length
    // of 40, a tenth of a second takes off 0.05. Authored seconds therefore hold only on the way
    // forwards.
    progress -= duration / ChunkLength(location) * a_fDeltaTime;
    if (progress < 0.0f) {
        progress = -progress;
        goingForward = true;
    }
}

float SplineWalker::ChunkLength(int a_iChunk) const {
    // A path or chunk that wasn't measured counts as length 1, which keeps the division in Advance
    // valid.
    if (iCurrentPathIndex < 0 || iCurrentPathIndex >= static_cast<int>(LengthOfCurves.size())) return 1.0f;
    const std::vector<float>& chunks = LengthOfCurves[static_cast<size_t>(iCurrentPathIndex)];
    if (a_iChunk < 0 || a_iChunk >= static_cast<int>(chunks.size())) return 1.0f;
    return chunks[static_cast<size_t>(a_iChunk)];
}

void SplineWalker::Apply(const BezierSpline& a_oPath, float a_fDeltaTime) {
    transform()->SetPosition(a_oPath.GetPoint(progress));
    const int anim = a_oPath.GetAnimState(progress);
    // Fires only on a change, so a trigger isn't set again every frame of a stretch.
    if (anim != iLastAnimIndexUsed) {
        FireAnimation(anim);
        iLastAnimIndexUsed = anim;
    }
    if (!lookForward) return;
    Vector3 heading = a_oPath.GetDirection(progress);
    // The path's direction is turned round on the way back, so the walker faces where it is going.
    if (!goingForward) heading = -heading;
    // Where the path stands still there is no heading: the walker keeps facing where it was.
    if (heading.SqrMagnitude() < 1e-12f) return;
    const engine::Quaternion target = engine::Quaternion::LookRotation(heading);
    // Without a positive turn speed it snaps to the heading; otherwise the turn is limited to
    // fTurnSpeed times the frame's seconds.
    if (fTurnSpeed <= 0.0f) transform()->SetRotation(target);
    else transform()->SetRotation(engine::Quaternion::RotateTowards(transform()->rotation(), target, fTurnSpeed * a_fDeltaTime));
}

// A creature changes motion where its limbs pass their rest pose, so it is asked rather than its
// animator triggered; anything else animated takes the trigger at once.
void SplineWalker::FireAnimation(int a_iIndex) {
    if (CreatureAnimation* creature = oCreature.Get()) {
        creature->Play(a_iIndex);
        return;
    }
    engine::Animator* animator = oAnimator.Get();
    // An index without a trigger is ignored, and the current motion goes on.
    if (!animator || a_iIndex < 0 || a_iIndex >= static_cast<int>(l_sAnimParameters.size())) return;
    animator->SetTrigger(l_sAnimParameters[static_cast<size_t>(a_iIndex)]);
}

} // namespace Verdane
