/*
 * Registers with the event on enable and unregisters on disable; a missing event is ignored.
 */
#include "core/shared/GameEventListener.h"

namespace TarnwickCore {

void GameEventListener::OnEnable() {
    if (gameEvent) gameEvent->Register(this);
}

void GameEventListener::OnDisable() {
    if (gameEvent) gameEvent->Unregister(this);
}

} // namespace TarnwickCore
