// An in-memory data folder for tests, with failure injection for writes.
#pragma once

#include "engine/platform/FileSystem.h"

#include <map>
#include <set>
#include <string>

namespace engine {

/// Behaves like the desktop file system as far as the game can tell: folders must exist before files
/// are written into them, writes replace whole files, moves never replace an existing file.
class MemoryFileSystem final : public IFileSystem {
  public:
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

    /// The next `count` writes fail and change nothing, as a full disk or a crash before the rename
    /// would leave things.
    void FailNextWrites(int count = 1) { failingWrites_ = count; }
    /// Successful writes so far, in total and to one path.
    int WriteCount() const { return writeCount_; }
    int WriteCount(std::string_view path) const;

  private:
    static std::string Normalise(std::string_view path);
    bool ParentExists(const std::string& path) const;

    std::map<std::string, Bytes, std::less<>> files_;
    std::set<std::string, std::less<>> directories_;
    std::map<std::string, int, std::less<>> writesByPath_;
    int failingWrites_ = 0;
    int writeCount_ = 0;
};

} // namespace engine
