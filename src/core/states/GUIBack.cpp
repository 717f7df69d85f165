/*
 * Asks the registered manager to step back, if there is one.
 */
#include "core/states/GUIBack.h"

#include "core/states/GUIStateManager.h"

namespace TarnwickCore {

void GUIBack::UI_GUIBack() {
    if (GUIStateManager* m = GUIStateManager::Instance()) m->Back();
}

} // namespace TarnwickCore
