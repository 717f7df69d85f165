/*
 * Forwards a back action to the GUIStateManager singleton, and does nothing when there is none.
 */
#include "core/GUIBack.h"

#include "core/GUIStateManager.h"

namespace TarnwickCore {

void GUIBack::UI_GUIBack() {
    if (GUIStateManager* m = GUIStateManager::Instance()) m->Back();
}

} // namespace TarnwickCore
