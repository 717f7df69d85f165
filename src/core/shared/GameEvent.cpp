/*
 * Turns a raise or a reverse into one call per live listener, made before the method returns.
 */
#include "core/shared/GameEvent.h"

#include "core/shared/GameEventListener.h"

namespace TarnwickCore {

void GameEvent::Raise() {
    // A listener registered during the pass is appended to the list and still called in it.
    eventListeners.ForEach([](GameEventListener& listener) { listener.OnEventRaised(); });
}

void GameEvent::Reverse() {
    eventListeners.ForEach([](GameEventListener& listener) { listener.OnEventReversed(); });
}

void GameEvent::Register(GameEventListener* a_listener) { eventListeners.Add(a_listener); }

void GameEvent::Unregister(GameEventListener* a_listener) { eventListeners.Remove(a_listener); }

} // namespace TarnwickCore
