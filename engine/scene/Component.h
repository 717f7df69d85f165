// Base of all behaviour attached to scene objects, with the engine's lifecycle:
// Awake (creation), OnEnable/OnDisable, Start (before the first Update), Update, FixedUpdate
// (0.02 s steps), LateUpdate, OnEndOfFrame, OnDestroy (at the end of the frame of Destroy).
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

namespace engine {

class SceneObject;
class Scene;
class Transform;
class Random;
struct Time;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject* gameObject() const { return owner_; }
    Transform* transform() const;
    Scene* scene() const;
    const std::string& objectName() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool IsDestroying() const { return destroying_; }

    // Convenience look-ups that mirror SceneObject's.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Routines owned by this component; they stop when its object is deactivated or destroyed.
    RoutineId StartRoutine(Routine r);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    // Delayed call after scaled seconds; repeatRate > 0 repeats it.
    void Invoke(std::function<void()> fn, float delay, float repeatRate = 0.0f, std::string key = {});
    void CancelInvoke(const std::string& key = {});
    bool IsInvoking(const std::string& key = {}) const;

    const Time& time() const;
    Random& random() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnEndOfFrame() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class Scene;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // OnEnable ran without a matching OnDisable
    bool destroying_ = false;
};

} // namespace engine

// Template members are defined at the end of SceneObject.h, where SceneObject is complete.
#include "engine/scene/SceneObject.h"
