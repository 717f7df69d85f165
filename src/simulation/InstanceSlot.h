// Registration of a scene's single manager of a kind for components that derive from
// BehaviourExtended (the framework's Singleton derives from the plain component base).
#pragma once

#include "core/logging/DebugTools.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace Verdane {

template <class T>
class InstanceSlot {
public:
    static T* Get() { return slot_.Get(); }

    /// Registers a_self unless another one is registered; a second one logs and removes itself,
    /// and the first stays registered.
    static bool Register(T* a_self) {
        T* registered = slot_.Get();
        if (registered && registered != a_self) {
            TarnwickCore::DebugTools::Log("An instance already exists: " + registered->gameObject()->name());
            a_self->scene()->Destroy(a_self);
            return false;
        }
        slot_ = engine::Weak<T>(a_self);
        return true;
    }

private:
    // Weak, so the registration dies with its object and a new scene registers afresh.
    static inline engine::Weak<T> slot_;
};

} // namespace Verdane
