// In-memory data folder. Paths are normalised ("a//b/" is "a/b") so tests may build them loosely.
#include "engine/platform/MemoryFileSystem.h"

namespace engine {

// Collects the runs between slashes and joins them with a single slash, so leading, trailing and
// doubled slashes vanish; a path of slashes alone gives an empty string. "." and ".." segments
// pass through unchanged.
std::string MemoryFileSystem::Normalise(std::string_view path) {
    std::string out;
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        if (end > start) {
            if (!out.empty())
                out.push_back('/');
            out.append(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return out;
}

// Expects a normalised path. "saves/a.txt" looks up "saves"; a name without a slash sits in the
// root, which exists without an entry in directories_.
bool MemoryFileSystem::ParentExists(const std::string& path) const {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos || directories_.contains(path.substr(0, slash));
}

bool MemoryFileSystem::Exists(std::string_view path) const {
    if (path.empty())
        return true;
    if (!IsContainedPath(path))
        return false;
    const std::string key = Normalise(path);
    return files_.contains(key) || directories_.contains(key);
}

bool MemoryFileSystem::IsDirectory(std::string_view path) const {
    return path.empty() || (IsContainedPath(path) && directories_.contains(Normalise(path)));
}

bool MemoryFileSystem::IsFile(std::string_view path) const {
    return !path.empty() && IsContainedPath(path) && files_.contains(Normalise(path));
}

// Creates missing parents too. A directory that is already there counts as success, while a file
// at the path or at one of its parents makes the call fail.
bool MemoryFileSystem::CreateDirectory(std::string_view path) {
    if (path.empty())
        return true;
    if (!IsContainedPath(path))
        return false;
    const std::string key = Normalise(path);
    // Visits each prefix, shortest first. For "a/b" the first search finds the slash at 1 and
    // inserts "a"; the second finds none, so substr takes the whole key, "a/b" is inserted and the
    // loop ends.
    for (size_t slash = 0; slash != std::string::npos;) {
        slash = key.find('/', slash + 1);
        const std::string prefix = key.substr(0, slash);
        if (files_.contains(prefix))
            return false;
        directories_.insert(prefix);
    }
    return true;
}

// A file that is not there counts as deleted and returns true. Directories are refused, and so is
// the empty path, which IsDirectory takes for the root.
bool MemoryFileSystem::Delete(std::string_view path) {
    if (!IsContainedPath(path) || IsDirectory(path))
        return false;
    files_.erase(Normalise(path));
    return true;
}

bool MemoryFileSystem::DeleteDirectory(std::string_view path) {
    if (path.empty() || !IsContainedPath(path) || IsFile(path))
        return false;
    const std::string key = Normalise(path);
    if (!directories_.contains(key))
        return true;
    // The trailing slash keeps neighbours apart: without it the file "ab/x" would count as inside
    // "a".
    const std::string inside = key + "/";
    const auto file = files_.lower_bound(inside);
    const auto folder = directories_.upper_bound(key);
    const bool empty = (file == files_.end() || !file->first.starts_with(inside)) &&
                       (folder == directories_.end() || !folder->starts_with(inside));
    if (empty)
        directories_.erase(key);
    return empty;
}

// Hands out a copy, so callers cannot change the stored file. An empty file gives empty bytes, a
// missing one nullopt.
std::optional<Bytes> MemoryFileSystem::ReadAllBytes(std::string_view path) const {
    if (!IsContainedPath(path))
        return std::nullopt;
    const auto it = files_.find(Normalise(path));
    if (it == files_.end())
        return std::nullopt;
    return it->second;
}

bool MemoryFileSystem::WriteBytes(std::string_view path, std::span<const uint8_t> data,
                                  WriteOptions options) {
    if (!IsContainedPath(path))
        return false;
    const std::string key = Normalise(path);
    // These checks come before the injected failure, so a write refused here does not use up one
    // of the failures a test has asked for.
    if (!ParentExists(key) || directories_.contains(key))
        return false;
    if (failingWrites_ > 0) {
        --failingWrites_;
        return false;
    }
    // Like the rename on disk, the old file becomes the backup without a copy, and the new text
    // goes into the old backup's storage.
    const bool existed = files_.contains(key);
    // Indexing creates a missing entry, which is why existed is worked out first. The reference
    // stays valid when the backup entry is inserted below, because map nodes do not move.
    Bytes& current = files_[key];
    // With "v1" stored and "v0" as backup, writing "v2" first swaps them, then overwrites the "v0"
    // now in current. A first write has nothing to keep and makes no backup.
    if (options.keepBackup && existed)
        std::swap(files_[BackupPath(key)], current);
    current.assign(data.begin(), data.end());
    ++writeCount_;
    ++writesByPath_[key];
    return true;
}

bool MemoryFileSystem::Move(std::string_view from, std::string_view to) {
    if (!IsContainedPath(from) || !IsContainedPath(to))
        return false;
    const std::string source = Normalise(from), target = Normalise(to);
    const auto it = files_.find(source);
    // Exists covers files and directories, so neither is replaced, and moving a file onto its own
    // path fails as well.
    if (it == files_.end() || Exists(target) || !ParentExists(target))
        return false;
    // The bytes are taken out before erase invalidates the iterator. Write counts stay with the
    // old path, and a move is not counted as a write.
    Bytes data = std::move(it->second);
    files_.erase(it);
    files_[target] = std::move(data);
    return true;
}

// Names come out sorted because the map is ordered. An unknown directory gives an empty list.
std::vector<std::string> MemoryFileSystem::ListFiles(std::string_view directory) const {
    std::vector<std::string> names;
    if (!IsDirectory(directory))
        return names;
    const std::string folder = Normalise(directory);
    const std::string prefix = folder.empty() ? "" : folder + "/";
    for (const auto& [path, data] : files_) {
        if (!path.starts_with(prefix))
            continue;
        const std::string name = path.substr(prefix.size());
        // For "a", the path "a/b.txt" leaves "b.txt" and is listed; "a/c/d.txt" leaves "c/d.txt",
        // which lies deeper and is skipped, as are names starting with a dot.
        if (name.find('/') == std::string::npos && !name.starts_with("."))
            names.push_back(name);
    }
    return names;
}

std::string MemoryFileSystem::FullPath(std::string_view path) const {
    return "memory:/" + Normalise(path);
}

// Looks up with find rather than indexing, so asking about a path never written gives 0 and adds
// no entry.
int MemoryFileSystem::WriteCount(std::string_view path) const {
    const auto it = writesByPath_.find(Normalise(path));
    return it == writesByPath_.end() ? 0 : it->second;
}

} // namespace engine
