/*
 * Returns the cached manager while it lives, otherwise runs the installed lookup on the current
 * scene and caches the result.
 */
#include "core/shared/GameManager.h"

namespace TarnwickCore {

Verdane::UIStateManager* GameManager::oUIStateManager() {
    if (_oUIStateManager) return _oUIStateManager.Get();
    if (!uiStateManagerLookup_ || !scene()) return nullptr;
    _oUIStateManager = uiStateManagerLookup_(*scene());
    return _oUIStateManager.Get();
}

} // namespace TarnwickCore
