/*
 * Takes the front entry of the group's active toggles; a null group and one with none on both give
 * null.
 */
#include "core/shared/CustomUIMethods.h"

#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace TarnwickCore {

engine::Toggle* CustomUIMethods::GetActive(const engine::ToggleGroup* a_oGroup) {
    if (!a_oGroup) return nullptr;
    auto on = a_oGroup->ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

} // namespace TarnwickCore
