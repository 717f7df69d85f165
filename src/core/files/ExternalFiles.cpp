/*
 * Does the file work behind the record templates: writing with a backup, and moving a damaged file
 * out of the way. Failures are logged or returned, and the caller goes on with the record it has.
 */
#include "core/files/ExternalFiles.h"

#include "core/logging/DebugTools.h"

namespace TarnwickCore {

std::optional<std::string> ExternalFiles::SetAside(engine::IFileSystem& a_files, const std::string& a_sPath) {
    // A bounded search: past this many damaged copies something else is wrong and one more copy helps nobody.
    constexpr int kMaxCopies = 100;
    // The names tried are ".damaged", ".damaged-2" and so on up to ".damaged-100".
    for (int i = 1; i <= kMaxCopies; ++i) {
        std::string target = a_sPath;
        target += ".damaged";
        if (i > 1) {
            target.push_back('-');
            target += std::to_string(i);
        }
        if (a_files.Exists(target)) continue;
        if (a_files.Move(a_sPath, target)) return target;
        // A failed move ends the search; no other name is tried.
        return std::nullopt;
    }
    return std::nullopt;
}

bool ExternalFiles::WriteRecord(engine::IFileSystem& a_files, const std::string& a_sPath,
                                std::span<const uint8_t> a_data) {
    if (a_files.WriteBytes(a_sPath, a_data, engine::WriteOptions{.keepBackup = true})) return true;
    DebugTools::Log("Could not write the record " + a_files.FullPath(a_sPath));
    return false;
}

// LoadData calls this before it writes the replacement, because that write goes to the same path
// and would otherwise replace the damaged file.
void ExternalFiles::RecoverDamaged(engine::IFileSystem& a_files, const std::string& a_sPath, bool a_bFromBackup) {
    const std::optional<std::string> aside = SetAside(a_files, a_sPath);
    const std::string where = aside ? "; kept as " + a_files.FullPath(*aside) : "; it could not be set aside";
    DebugTools::Log("The record " + a_files.FullPath(a_sPath) + " was damaged" + where +
                    (a_bFromBackup ? "; using its backup" : "; using the default"));
}

} // namespace TarnwickCore
