// One save slot: a pot, by name, paired with the file of one tree document.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class IFileSystem;
}

namespace Verdane {

class SaveSlot {
public:
    static constexpr std::string_view kTreeExtension = ".xml";

    /// Whether a data-folder path may hold a tree document: a file name with the tree extension in
    /// Saves/, or directly in the data folder where slots recorded with a bare name live. The game's
    /// own files and folders never qualify, so nothing else is read, moved or deleted as a tree.
    static bool IsTreePath(std::string_view a_sPath);
    /// A tree path whose file, if there is one, is a regular file.
    static bool CanHoldTree(const engine::IFileSystem& a_files, std::string_view a_sPath);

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
    /// Deletes the tree file, its backup and its history, only where they are tree files.
    void DeleteTreeFiles(engine::IFileSystem& a_files) const;

    bool operator==(const SaveSlot&) const = default;

    std::string sPotName;
    std::string sTreeFileName;
};

} // namespace Verdane
