// A small creature modelled in code: a hierarchy of parts (the bones: body, head, legs, tail...) each
// made of a few low-poly pieces, and the keyed motions of those parts for the four animator states
// "Idle" (breathing, looping), "LookAround" (a glance left and right, back to Idle), "Walk" (its gait,
// looping) and "Special" (a one-shot of its own: a hop, a flap, a nibble; back to Idle). Creatures face
// +z and stand on y = 0.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/curves/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Animator.h"

namespace engine {
class Material;
class Mesh;
class Scene;
class SceneObject;
class Transform;
} // namespace engine

namespace Verdane {

class CreatureModel {
public:
    static constexpr const char* kIdle = "Idle";
    static constexpr const char* kLookAround = "LookAround";
    static constexpr const char* kWalk = "Walk";
    static constexpr const char* kSpecial = "Special";

    /// A part at a rest placement relative to its parent part (-1: the creature's root); its index.
    int Part(const std::string& a_sName, int a_iParent, engine::Vector3 a_vPosition, engine::Vector3 a_vEuler = {});

    // Pieces, in the part's own frame.
    void Ellipsoid(int a_iPart, engine::Vector3 a_vCentre, engine::Vector3 a_vRadii, engine::Color a_oColour,
                   engine::Vector3 a_vEuler = {}, int a_iRings = 5, int a_iSegments = 8);
    /// A tapered round limb from one point to another, closed at both ends.
    void Limb(int a_iPart, engine::Vector3 a_vFrom, engine::Vector3 a_vTo, float a_fFromRadius, float a_fToRadius,
              engine::Color a_oColour, int a_iSegments = 6);
    void Cone(int a_iPart, engine::Vector3 a_vBase, engine::Vector3 a_vTip, float a_fRadius, engine::Color a_oColour,
              int a_iSegments = 6);
    /// A thin flat shape (a wing, an ear, a fin) from an outline in its x-z plane, placed by the matrix.
    void Blade(int a_iPart, const std::vector<engine::Vector2>& a_oOutline, const engine::Matrix4x4& a_mPlacement,
               engine::Color a_oColour);
    /// Two eyes: dark beads with a glint, at ±x of the centre, looking along +z.
    void Eyes(int a_iPart, engine::Vector3 a_vRightEye, float a_fRadius);

    /// A motion of one part's property during a state. States are "Idle", "LookAround", "Walk",
    /// "Special"; their lengths are set by SetLength.
    void Animate(const std::string& a_sState, int a_iPart, engine::AnimatedProperty a_eProperty, engine::AnimationCurve a_oCurve);
    void SetLength(const std::string& a_sState, float a_fSeconds);

    /// A looping wave about a rest value: rest + amplitude · sin(2π(t / period + phase)).
    static engine::AnimationCurve Wave(float a_fPeriod, float a_fRest, float a_fAmplitude, float a_fPhase = 0.0f);
    /// A one-shot through (time, value) keys, smooth, holding the last value.
    static engine::AnimationCurve Keys(const std::vector<std::pair<float, float>>& a_oKeys);

    /// Builds the creature under the parent; every part draws with the material.
    engine::SceneObject* Build(engine::Scene& a_oScene, engine::Transform* a_tParent, const std::string& a_sName,
                               const std::shared_ptr<engine::Material>& a_oMaterial) const;
    /// The four states and their triggers ("Idle", "LookAround", "Walk", "Special"); a state that does
    /// not move a part holds it at rest, so no pose is left behind by the state before.
    void SetUpAnimator(engine::Animator& a_oAnimator) const;

    /// A gait that passes its rest pose only at the end of each cycle (a hop), not at every half.
    void SetWalkRestsEachCycleOnly() { bWalkRestsAtHalf = false; }
    bool WalkRestsAtHalf() const { return bWalkRestsAtHalf; }

    /// "Body/Head": the part's path below the creature's root.
    std::string Path(int a_iPart) const;
    size_t PartCount() const { return parts_.size(); }
    /// Every piece of every part in the creature's frame at rest (for measuring and icons).
    std::shared_ptr<engine::Mesh> RestMesh() const;

private:
    struct PartData {
        std::string name;
        int parent = -1;
        engine::Vector3 position, euler;
        std::vector<std::pair<std::shared_ptr<engine::Mesh>, engine::Matrix4x4>> pieces;
    };
    struct StateData {
        std::string name;
        float length = 1.0f;
        std::vector<engine::AnimationTrack> tracks;
        std::vector<std::pair<int, engine::AnimatedProperty>> moved;
    };

    void AddPiece(int a_iPart, std::shared_ptr<engine::Mesh> a_oMesh, const engine::Matrix4x4& a_mPlacement,
                  engine::Color a_oColour);
    std::shared_ptr<engine::Mesh> PartMesh(const PartData& a_oPart) const;
    StateData& State(const std::string& a_sName);
    float RestValue(int a_iPart, engine::AnimatedProperty a_eProperty) const;
    engine::Matrix4x4 RestToRoot(int a_iPart) const;

    std::vector<PartData> parts_;
    bool bWalkRestsAtHalf = true;
    // The parts' meshes, made on the first build and shared by every copy after it.
    mutable std::vector<std::shared_ptr<engine::Mesh>> builtMeshes_;
    std::vector<StateData> states_{{kIdle, 2.5f, {}, {}}, {kLookAround, 3.0f, {}, {}}, {kWalk, 0.8f, {}, {}},
                                   {kSpecial, 1.2f, {}, {}}};
};

} // namespace Verdane
