// The framework's store for small records: one record per file in the data folder, in the binary
// record format. A damaged file never stops the game: it is set aside for recovery and the record the
// caller offers takes its place.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/platform/FileSystem.h"

namespace TarnwickCore {

/// What ExternalFiles needs of a record type T: `engine::nrbf::Bytes ToNrbf() const` and
/// `static std::optional<T> FromNrbf(std::span<const uint8_t>)`.
template <class T>
concept StoredRecord = requires(const T& a_record, std::span<const uint8_t> a_bytes) {
    { a_record.ToNrbf() };
    { T::FromNrbf(a_bytes) } -> std::same_as<std::optional<T>>;
};

class ExternalFiles {
public:
    ExternalFiles() = delete;

    /// The file of a record: name, ".", extension (an empty extension leaves the point).
    static std::string RecordPath(const std::string& a_fileName, const std::string& a_fileExtension) {
        return a_fileName + "." + a_fileExtension;
    }

    /// Replaces the record's file atomically, keeping the previous version as a backup.
    template <StoredRecord T>
    static bool SaveData(engine::IFileSystem& a_files, const std::string& a_fileName,
                         const std::string& a_fileExtension, const T& a_classToSave) {
        return WriteRecord(a_files, RecordPath(a_fileName, a_fileExtension), a_classToSave.ToNrbf());
    }

    /// The stored record. A missing file is created from a_classToLoad, which is returned. A damaged
    /// file is set aside; its backup is used when that still reads, otherwise a_classToLoad; either
    /// way the file is written afresh.
    template <StoredRecord T>
    static T LoadData(engine::IFileSystem& a_files, const std::string& a_fileName, const std::string& a_fileExtension,
                      const T& a_classToLoad) {
        const std::string path = RecordPath(a_fileName, a_fileExtension);
        if (!a_files.Exists(path)) {
            SaveData(a_files, a_fileName, a_fileExtension, a_classToLoad);
            return a_classToLoad;
        }
        std::optional<T> loaded;
        const engine::LoadResult result = engine::LoadWithBackup(a_files, path, [&](std::span<const uint8_t> a_data) {
            loaded = T::FromNrbf(a_data);
            return loaded.has_value();
        });
        if (result.source == engine::LoadSource::Primary) return std::move(*loaded);
        const T& replacement = result.source == engine::LoadSource::Backup ? *loaded : a_classToLoad;
        RecoverDamaged(a_files, path, result.source == engine::LoadSource::Backup);
        WriteRecord(a_files, path, replacement.ToNrbf());
        return replacement;
    }

    /// Moves a damaged file to an unused name beside it ("<path>.damaged", then ".damaged-2", ...) so
    /// that nothing overwrites it. Returns the new path, or none when the move failed.
    static std::optional<std::string> SetAside(engine::IFileSystem& a_files, const std::string& a_sPath);

private:
    static bool WriteRecord(engine::IFileSystem& a_files, const std::string& a_sPath, std::span<const uint8_t> a_data);
    static void RecoverDamaged(engine::IFileSystem& a_files, const std::string& a_sPath, bool a_bFromBackup);
};

} // namespace TarnwickCore
