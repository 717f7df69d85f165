// The persistent data folder as the game sees it: whole-file reads and atomic whole-file writes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<uint8_t>;

struct WriteOptions {
    /// Keep the file being replaced as "<name>.bak" beside it.
    bool keepBackup = false;
};

/// Paths are relative to the data folder, with "/" between names; a path that is absolute or climbs
/// out with ".." is refused by every operation.
///
/// Every write is atomic: the new content is complete in a temporary file of the same folder before it
/// replaces the target in one rename, so a failed or interrupted write leaves the previous file as it
/// was. A write fails (returns false) when the parent folder does not exist.
class IFileSystem {
  public:
    virtual ~IFileSystem() = default;

    virtual bool Exists(std::string_view path) const = 0;
    virtual bool IsDirectory(std::string_view path) const = 0;
    /// A regular file (a link is followed): not a folder, nor a device or pipe.
    virtual bool IsFile(std::string_view path) const = 0;
    /// Creates the folder and any missing parents; true when it exists afterwards.
    virtual bool CreateDirectory(std::string_view path) = 0;
    /// Deletes a file (not a folder); true when it no longer exists.
    virtual bool Delete(std::string_view path) = 0;
    /// Deletes an empty folder; true when it no longer exists. A folder with anything in it stays.
    virtual bool DeleteDirectory(std::string_view path) = 0;
    virtual std::optional<Bytes> ReadAllBytes(std::string_view path) const = 0;
    virtual bool WriteBytes(std::string_view path, std::span<const uint8_t> data,
                            WriteOptions options = {}) = 0;
    /// Renames a regular file; refuses to replace an existing target, so a file set aside is never
    /// lost, and refuses folders.
    virtual bool Move(std::string_view from, std::string_view to) = 0;
    /// Names of the regular files directly inside a folder, sorted, without hidden names (those starting
    /// with ".", such as the temporaries of writes); empty when the folder does not exist.
    virtual std::vector<std::string> ListFiles(std::string_view directory) const = 0;
    /// The path as the platform shows it (for logs and for paths stored in files).
    virtual std::string FullPath(std::string_view path) const = 0;

    /// The whole file as UTF-8 text, without a leading byte-order mark.
    std::optional<std::string> ReadAllText(std::string_view path) const;
    /// Lines split at "\r\n", "\n" or "\r"; a final line break does not add an empty line.
    std::optional<std::vector<std::string>> ReadLines(std::string_view path) const;
    bool WriteAllText(std::string_view path, std::string_view text, WriteOptions options = {});
    /// Each line followed by "\n".
    bool WriteLines(std::string_view path, const std::vector<std::string>& lines, WriteOptions options = {});
};

/// The backup kept beside a file by a write with keepBackup.
std::string BackupPath(std::string_view path);

/// Splits text into lines the way ReadLines does.
std::vector<std::string> SplitLines(std::string_view text);

/// True for a relative path of plain names that stays inside the folder it is taken from.
bool IsContainedPath(std::string_view path);

enum class LoadSource { Primary, Backup, None };

struct LoadResult {
    std::optional<Bytes> data;
    LoadSource source = LoadSource::None;
    /// The primary file exists but could not be read or did not validate.
    bool primaryDamaged = false;
};

/// Reads a file and accepts it only when `isValid` holds; otherwise tries its backup the same way.
LoadResult LoadWithBackup(const IFileSystem& files, std::string_view path,
                          const std::function<bool(std::span<const uint8_t>)>& isValid);

/// Reduces a path read from a file to a plain file name so that it cannot point outside the folder it
/// is joined to: directories of either separator style and a drive prefix are stripped; the result
/// must be non-empty, not "." or "..", and free of control characters. Returns nullopt otherwise.
std::optional<std::string> SafeFileName(std::string path);

} // namespace engine
