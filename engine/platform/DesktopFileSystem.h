// The data folder on a desktop file system, with writes that survive crashes and power loss.
#pragma once

#include "engine/platform/FileSystem.h"

#include <ctime>
#include <functional>
#include <string>

namespace engine {

/// Steps of an atomic write, in order; a test can make any of them fail.
enum class WriteStage { CreateTemporary, WriteData, SyncData, KeepBackup, Replace, SyncFolder };

class DesktopFileSystem final : public IFileSystem {
  public:
    /// `root` is the data folder; it is not created here.
    explicit DesktopFileSystem(std::string root);

    bool Exists(std::string_view path) const override;
    bool IsDirectory(std::string_view path) const override;
    bool IsFile(std::string_view path) const override;
    bool CreateDirectory(std::string_view path) override;
    bool Delete(std::string_view path) override;
    bool DeleteDirectory(std::string_view path) override;
    std::optional<Bytes> ReadAllBytes(std::string_view path) const override;
    bool WriteBytes(std::string_view path, std::span<const uint8_t> data, WriteOptions options = {}) override;
    bool Move(std::string_view from, std::string_view to) override;
    std::vector<std::string> ListFiles(std::string_view directory) const override;
    std::string FullPath(std::string_view path) const override;

    const std::string& Root() const { return root_; }

    /// Deletes from a folder the temporaries of writes that never finished (a process killed between
    /// creating and renaming them): hidden files named as this class names its temporaries, last
    /// changed before `olderThan`. Returns how many were deleted.
    int RemoveStaleTemporaries(std::string_view folder, std::time_t olderThan);

    /// Test seam: called before each step of a write; returning true makes that step fail as if the
    /// system had refused it (after WriteData half of the data has been written).
    void SetFaultInjector(std::function<bool(WriteStage)> injector) { injector_ = std::move(injector); }

  private:
    std::optional<std::string> Resolve(std::string_view path) const;
    bool Fails(WriteStage stage) const;
    std::optional<std::string> PrepareBackup(const std::string& target);
    bool WriteTemporary(int fd, std::span<const uint8_t> data);

    std::string root_;
    std::function<bool(WriteStage)> injector_;
};

} // namespace engine
