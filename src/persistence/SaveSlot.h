// One save slot: a pot, by name, paired with the file of one tree document.
#pragma once

#include <string>

namespace engine {
class IFileSystem;
}

namespace Verdane {

class SaveSlot {
public:
    SaveSlot(std::string a_sPotName, std::string a_sTreeFileName)
        : sPotName(std::move(a_sPotName)), sTreeFileName(std::move(a_sTreeFileName)) {}

    /// The recorded path reduced to where it lives in the data folder: its plain file name, under
    /// "Saves/" when it was recorded inside a Saves folder. Empty when the recorded path holds no
    /// usable file name, so a slot can never reach outside the data folder.
    std::string FileName() const;
    /// The path every read and write of the slot's tree uses, relative to the current data folder, so
    /// a slot keeps working after the data folder has moved.
    std::string GetPersistantFilePath() const { return FileName(); }
    /// Deletes the current tree file (and its backup), then records the new path.
    void AdjustFileName(engine::IFileSystem& a_files, std::string a_sNewFileName);

    bool operator==(const SaveSlot&) const = default;

    std::string sPotName;
    std::string sTreeFileName;
};

} // namespace Verdane
