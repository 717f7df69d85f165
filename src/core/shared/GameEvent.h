// A parameterless event asset: raising (or reversing) it runs every registered listener in order.
#pragma once

#include "core/shared/ListenerList.h"
#include "engine/scene/Object.h"

namespace TarnwickCore {

class GameEventListener;

class GameEvent : public engine::Object {
public:
    void Raise();
    void Reverse();

    /// Appends unless already present.
    void Register(GameEventListener* a_listener);
    void Unregister(GameEventListener* a_listener);
    size_t ListenerCount() const { return eventListeners.Count(); }

private:
    ListenerList<GameEventListener> eventListeners;
};

} // namespace TarnwickCore
