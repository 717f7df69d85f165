// Base of the shapes ray casts and overlap tests can meet. A collider takes part in queries while
// it is enabled on an active object: it joins its scene's PhysicsWorld in OnEnable and leaves in
// OnDisable. Layer and tag are those of its scene object.
#pragma once

#include "engine/math/Geometry.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;

class Collider : public Component {
public:
    /// Triggers are met by queries unless the query asks to ignore them.
    bool isTrigger = false;

    int layer() const;
    SceneObject* attachedObject() const { return gameObject(); }

    /// The nearest point where the world-space ray (unit direction) enters the shape within
    /// maxDistance. Fills point, normal, distance and triangleIndex; the caller sets collider.
    virtual bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
    /// Whether the shape touches the world-space sphere (surface contact counts).
    virtual bool IntersectSphere(Vector3 center, float radius) const = 0;
    /// Axis-aligned world bounds; infinite planes report infinite extents.
    virtual Bounds bounds() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    int worldIndex_ = -1;
};

} // namespace engine
