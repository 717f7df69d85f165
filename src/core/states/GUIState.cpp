/*
 * Holds weak references to its members and passes each activation on to those still alive.
 */
#include "core/states/GUIState.h"

#include <algorithm>

#include "core/states/GUIStateMember.h"

namespace TarnwickCore {

void GUIState::Register(GUIStateMember* a_member) {
    for (const auto& m : members)
        if (m.Get() == a_member) return;
    members.emplace_back(a_member);
}

void GUIState::Unregister(GUIStateMember* a_member) {
    // Entries whose member has been freed are dropped in the same pass.
    std::erase_if(members, [&](const engine::Weak<GUIStateMember>& m) { return !m || m.Get() == a_member; });
}

void GUIState::SetActive(bool a_active) {
    // Loops over a copy, because a member's handlers may register or unregister members meanwhile.
    std::vector<engine::Weak<GUIStateMember>> copy = members;
    for (const auto& m : copy)
        if (GUIStateMember* member = m.Get()) member->SetActive(a_active);
}

} // namespace TarnwickCore
