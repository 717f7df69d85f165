// A placed decoration: its size choice over the template's scale, its rotation, its way back onto
// the soil after a pot change, and the lock marker and "_Locked" effect shown when the player
// touches it while decorations are locked.
#pragma once

#include <string>

#include "decoration/SelectableObj.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"

namespace engine {
class SceneObject;
}

namespace Verdane {

class CameraZoom;

class Decoration : public SelectableObj {
public:
    static constexpr const char* kTag = "DecorativeObject";

    /// Names and tags the object, keeps its scale as the base of resizing and places it; a template
    /// without any collider gets a box collider round its meshes, with a log line.
    void Initialise(const std::string& a_sName, engine::Vector3 a_vPosition, engine::Vector3 a_vRotation);
    float GetScaleMultiplier() const { return fScaleMultiplier; }
    /// The template's scale × (0.5 + 1.5 × multiplier).
    void SetScaleMultipler(float a_fScaleMultiplier);
    /// World Euler angles.
    void SetRotation(engine::Vector3 a_vRotation);
    /// Drops the decoration onto the soil below it, walking towards the middle of the pot while
    /// there is none; the world origin when no attempt finds soil.
    void RepositionDeco(int a_iRemainingAttempts);
    /// Replaces the lock marker with a fresh one in line with a point just above the decoration.
    void SetLockDeco(bool a_bOn, bool a_bPlayAnim);
    /// One step of the lock effect at a progress of 0..1; the marker goes at 1.
    void UpdateLockAnimation(float a_fProgress);
    void DestroyDeco();

    engine::Weak<CameraZoom> oCameraZoom;
    float fScaleMultiplier = 0.5f;
    float fScaleMin = 0.5f;
    float fScaleMax = 2.0f;
    engine::Vector3 vOriginalScale{1.0f, 1.0f, 1.0f};
    engine::Weak<engine::SceneObject> oLock;

private:
    void OwnMaterials();
    void AddMissingCollider();
    void RemoveLock();
    /// Where the marker goes: fLockScaleInverse from the camera, in line with the point fLockHeight
    /// above the decoration.
    bool LockPlacement(engine::Vector3& a_vOut);
};

} // namespace Verdane
