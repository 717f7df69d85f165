// A save-slot list that cannot be trusted (unreadable, of another version, a line without "[B]", a
// path cut short) would leave its trees unreachable. The list is rebuilt instead from the tree
// documents found in Saves/, newest save first, keeping the pot of every line that still names one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "persistence/SaveSlot.h"

namespace engine {
class IFileSystem;
}

namespace Verdane::SlotListRecovery {

/// Why the lines of a save-slot file (the version line first) cannot be trusted, or none. No lines
/// at all is no damage: that is a list without slots.
std::optional<std::string> Damage(const engine::IFileSystem& a_files, const std::vector<std::string>& a_lines,
                                  int a_iVersion);

/// The slots of a rebuilt list: every tree document in Saves/, and every existing tree that one of
/// a_salvaged names, newest save first. Each keeps the pot of the salvaged slot naming it, or gets
/// the main menu's pot for its index; paths are recorded in full, as for a new tree.
std::vector<SaveSlot> Rebuild(const engine::IFileSystem& a_files, const std::vector<SaveSlot>& a_salvaged);

/// Whether Saves/ holds any tree document.
bool AnyTrees(const engine::IFileSystem& a_files);

} // namespace Verdane::SlotListRecovery
