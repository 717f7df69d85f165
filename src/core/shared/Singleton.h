// A component of which one instance per type is registered at creation. A later one logs and removes
// itself; the registration reads none once its object is freed, so a new scene registers afresh.
#pragma once

#include <string>

#include "core/logging/DebugTools.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace TarnwickCore {

template <class T>
class Singleton : public engine::Component {
public:
    /// The registered instance, or none.
    static T* Instance() { return _instance.Get(); }
    static void Instance(T* a_instance) { _instance = engine::Weak<T>(a_instance); }

protected:
    /// Derived classes that override the creation handler call this one first.
    void Awake() override { SetInstance(); }

    void SetInstance() {
        T* registered = _instance.Get();
        if (registered && registered != this) {
            DebugTools::Log("An instance already exists: " + registered->gameObject()->name());
            scene()->Destroy(this);
            return;
        }
        _instance = engine::Weak<T>(static_cast<T*>(this));
    }

    /// True when this component is the one registered.
    bool IsInstance() const { return _instance.Get() == this; }

private:
    // Weak so that the registration dies with its object and never dangles across scenes.
    static inline engine::Weak<T> _instance;
};

} // namespace TarnwickCore
