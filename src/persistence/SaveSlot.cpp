#include "persistence/SaveSlot.h"

#include <optional>

#include "engine/platform/FileSystem.h"
#include "persistence/TreeSnapshots.h"

namespace Verdane {

bool SaveSlot::IsTreePath(std::string_view a_sPath) {
    if (a_sPath.starts_with("Saves/")) a_sPath.remove_prefix(6);
    return a_sPath.size() > kTreeExtension.size() && a_sPath.ends_with(kTreeExtension) &&
           a_sPath.find('/') == std::string_view::npos && engine::IsContainedPath(a_sPath);
}

bool SaveSlot::CanHoldTree(const engine::IFileSystem& a_files, std::string_view a_sPath) {
    return IsTreePath(a_sPath) && (!a_files.Exists(a_sPath) || a_files.IsFile(a_sPath));
}

std::string SaveSlot::FileName() const {
    const std::optional<std::string> name = engine::SafeFileName(sTreeFileName);
    if (!name) return {};
    // Paths recorded on another platform may use either separator; one recorded relative to the data
    // folder starts with the folder's name.
    const bool inSaves = sTreeFileName.find("/Saves/") != std::string::npos ||
                         sTreeFileName.find("\\Saves\\") != std::string::npos || sTreeFileName.starts_with("Saves/");
    return inSaves ? "Saves/" + *name : *name;
}

void SaveSlot::AdjustFileName(engine::IFileSystem& a_files, std::string a_sNewFileName) {
    const std::string current = GetPersistantFilePath();
    // Repointing a slot to the file it already uses must not delete that file.
    const bool sameFile = SaveSlot(sPotName, a_sNewFileName).FileName() == current;
    if (!sameFile) DeleteTreeFiles(a_files);
    sTreeFileName = std::move(a_sNewFileName);
}

void SaveSlot::DeleteTreeFiles(engine::IFileSystem& a_files) const {
    const std::string path = GetPersistantFilePath();
    if (!IsTreePath(path)) return;
    if (a_files.IsFile(path)) a_files.Delete(path);
    const std::string backup = engine::BackupPath(path);
    if (a_files.IsFile(backup)) a_files.Delete(backup);
    TreeSnapshots::DeleteAll(a_files, path);
}

} // namespace Verdane
