#include "persistence/SaveSlot.h"

#include <optional>

#include "engine/platform/FileSystem.h"

namespace Verdane {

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
    if (!current.empty() && !sameFile) {
        if (a_files.Exists(current)) a_files.Delete(current);
        const std::string backup = engine::BackupPath(current);
        if (a_files.Exists(backup)) a_files.Delete(backup);
    }
    sTreeFileName = std::move(a_sNewFileName);
}

} // namespace Verdane
