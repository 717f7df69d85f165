// Placement of a scene object relative to its parent; world values are derived on read.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"

namespace engine {

class SceneObject;

// Selects whether a movement or turn is expressed along the world axes or the transform's own.
enum class Space { World, Self };

// Stores local values only and caches no world result. Moving a parent therefore needs no notice
// to its descendants, but each world read costs a walk to the root; keep the result in a local
// when it is used repeatedly.
class Transform {
public:
    explicit Transform(SceneObject* owner) : owner_(owner) {}

    SceneObject* gameObject() const { return owner_; }
    Transform* parent() const;
    int childCount() const;
    Transform* GetChild(int index) const;
    // Depth-first search of the descendants by name ("a/b" walks one level per part).
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* ancestor) const;
    // By default the world placement is kept and the local values are recomputed; pass false to
    // keep the local values instead.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Quaternion localRotation() const { return localRotation_; }
    // Normalized on the way in because the rest of the class treats this value as a pure rotation.
    void SetLocalRotation(const Quaternion& q) { localRotation_ = q.Normalized(); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { localRotation_ = Quaternion::Euler(e); }

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;
    // The order of the two calls does not matter: each converts through the parent, not through
    // this transform's other values.
    void SetPositionAndRotation(Vector3 p, const Quaternion& q) {
        SetPosition(p);
        SetRotation(q);
    }

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    // The result depends on f alone, so any roll the old rotation had is lost. SetUp likewise
    // discards the previous heading.
    void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }
    void SetUp(Vector3 u) { SetRotation(Quaternion::FromToRotation(Vector3::up(), u)); }

    Matrix4x4 localToWorldMatrix() const;
    // Rebuilds and inverts the full matrix on each call; when converting many points, fetch it
    // once.
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    // Points take translation, rotation and scale, directions rotation only, vectors rotation and
    // scale. At (10,0,0), unrotated with scale 2, (1,0,0) becomes (12,0,0) as a point, (1,0,0) as
    // a direction and (2,0,0) as a vector.
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return rotation().Inverse() * d; }
    Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }

    void Translate(Vector3 d, Space space = Space::Self);
    void Rotate(Vector3 eulers, Space space = Space::Self);
    void Rotate(Vector3 axis, float angleDeg, Space space = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angleDeg);
    void LookAt(Vector3 target, Vector3 worldUp = Vector3::up());

private:
    // The object that contains this transform; parent and children are reached through it, so it
    // must not be null.
    SceneObject* owner_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    // Starts at one because scales multiply down the tree, and a zero would collapse the object
    // and its descendants.
    Vector3 localScale_{1, 1, 1};
};

} // namespace engine
