// Atomic replace on POSIX: temporary file in the target's folder, fsync, optional hard-linked backup,
// rename over the target, fsync of the folder so the rename itself is durable.
#include "engine/platform/DesktopFileSystem.h"

#include "engine/platform/PlatformLog.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// Anything larger is not one of ours; refusing it keeps a stray file from exhausting memory.
constexpr off_t kMaxReadSize = off_t{256} << 20;

// Works on the text alone: "/data/save" gives "/data", "/save" gives "/" and a bare name gives
// ".", so the result can be opened as a folder.
std::string ParentOf(const std::string& full) {
    const size_t slash = full.find_last_of('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : full.substr(0, slash));
}

std::string NameOf(const std::string& full) {
    const size_t slash = full.find_last_of('/');
    return slash == std::string::npos ? full : full.substr(slash + 1);
}

void LogFailure(const char* what, const std::string& path, int error) {
    PlatformLog::Get().Warning(std::string(what) + " failed for " + path + ": " + std::strerror(error));
}

// A write may take fewer bytes than asked, so the loop moves on by what was accepted. On failure,
// part of the data may already be in the file.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::optional<Bytes> ReadFile(const std::string& full) {
    // Non-blocking, so a pipe left where a file belongs cannot hang the read; it is refused below.
    const int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    // The check is made on the open descriptor, not the name, so it holds for the very file that
    // is read below.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxReadSize) {
        ::close(fd);
        return std::nullopt;
    }
    Bytes data;
    data.reserve(static_cast<size_t>(info.st_size));
    uint8_t buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // The size is tested again because the file may grow after fstat. A negative n is caught
        // first, before the cast could turn it into a huge number.
        if (n < 0 || data.size() + static_cast<size_t>(n) > static_cast<size_t>(kMaxReadSize)) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        data.insert(data.end(), buffer, buffer + n);
    }
    ::close(fd);
    return data;
}

bool SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// IsTemporaryName takes the length of a kind from the first entry, so all kinds must be equally
// long.
constexpr std::string_view kTemporaryKinds[] = {".tmp-", ".bak-"};
constexpr size_t kUniqueLength = 6; // mkstemp's XXXXXX

// A unique name beside `target`, hidden so listings of the folder skip it.
int CreateTemporaryBeside(const std::string& target, std::string_view kind, std::string& name) {
    name = ParentOf(target) + "/." + NameOf(target) + std::string(kind) + std::string(kUniqueLength, 'X');
    // mkstemp creates the file and writes the chosen characters over the X's in name. For
    // "/d/a.sav" the pattern is "/d/.a.sav.tmp-XXXXXX"; sharing the folder keeps the later rename
    // within one file system.
    return ::mkstemp(name.data());
}

// "." + target name + kind + six letters or digits, as CreateTemporaryBeside makes them.
bool IsTemporaryName(std::string_view name) {
    const size_t kindLength = kTemporaryKinds[0].size();
    // The shortest match has 13 characters: the dot, one of the target's name, five of the kind
    // and six unique ones, as in ".a.tmp-Ab12Cd". The test also keeps the offsets below from
    // wrapping under zero.
    if (name.size() < 2 + kindLength + kUniqueLength || name.front() != '.')
        return false;
    const std::string_view unique = name.substr(name.size() - kUniqueLength);
    const std::string_view kind = name.substr(name.size() - kUniqueLength - kindLength, kindLength);
    return std::find(std::begin(kTemporaryKinds), std::end(kTemporaryKinds), kind) != std::end(kTemporaryKinds) &&
           std::all_of(unique.begin(), unique.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

} // namespace

DesktopFileSystem::DesktopFileSystem(std::string root) : root_(std::move(root)) {
    while (root_.size() > 1 && root_.back() == '/')
        root_.pop_back();
}

// Turns a caller's path into one under root_, or nullopt when IsContainedPath refuses it. An empty
// path means the root itself, so operations that must not act on the root, such as WriteBytes and
// DeleteDirectory, test for it separately.
std::optional<std::string> DesktopFileSystem::Resolve(std::string_view path) const {
    if (path.empty())
        return root_;
    if (!IsContainedPath(path)) {
        PlatformLog::Get().Warning("Refused a path outside the data folder: " + std::string(path));
        return std::nullopt;
    }
    return root_ + "/" + std::string(path);
}

std::string DesktopFileSystem::FullPath(std::string_view path) const {
    return path.empty() ? root_ : root_ + "/" + std::string(path);
}

bool DesktopFileSystem::Exists(std::string_view path) const {
    const std::optional<std::string> full = Resolve(path);
    struct stat info {};
    return full && ::stat(full->c_str(), &info) == 0;
}

bool DesktopFileSystem::IsDirectory(std::string_view path) const {
    const std::optional<std::string> full = Resolve(path);
    struct stat info {};
    return full && ::stat(full->c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool DesktopFileSystem::IsFile(std::string_view path) const {
    const std::optional<std::string> full = Resolve(path);
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file counts as a file.
    return full && !path.empty() && ::stat(full->c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool DesktopFileSystem::CreateDirectory(std::string_view path) {
    const std::optional<std::string> full = Resolve(path);
    if (!full)
        return false;
    std::error_code error;
    std::filesystem::create_directories(*full, error);
    // The outcome is looked up because create_directories returns false for a folder that was
    // already there, which counts as success here.
    return std::filesystem::is_directory(*full, error);
}

bool DesktopFileSystem::Delete(std::string_view path) {
    const std::optional<std::string> full = Resolve(path);
    if (!full || IsDirectory(path))
        return false;
    // A file that is already gone counts as deleted, so repeating the call succeeds.
    if (::unlink(full->c_str()) == 0 || errno == ENOENT)
        return true;
    LogFailure("Delete", *full, errno);
    return false;
}

bool DesktopFileSystem::DeleteDirectory(std::string_view path) {
    const std::optional<std::string> full = Resolve(path);
    if (!full || path.empty() || IsFile(path))
        return false;
    if (::rmdir(full->c_str()) == 0 || errno == ENOENT)
        return true;
    // A folder that still has entries is an ordinary refusal and is not logged; POSIX allows rmdir
    // either code for it.
    if (errno != ENOTEMPTY && errno != EEXIST)
        LogFailure("DeleteDirectory", *full, errno);
    return false;
}

std::optional<Bytes> DesktopFileSystem::ReadAllBytes(std::string_view path) const {
    const std::optional<std::string> full = Resolve(path);
    return full ? ReadFile(*full) : std::nullopt;
}

// Lets an injector simulate a failure at one stage of a write. Setting errno makes the log lines
// that follow read like a real I/O error; with no injector the stage goes ahead.
bool DesktopFileSystem::Fails(WriteStage stage) const {
    if (!injector_ || !injector_(stage))
        return false;
    errno = EIO;
    return true;
}

bool DesktopFileSystem::WriteTemporary(int fd, std::span<const uint8_t> data) {
    if (Fails(WriteStage::WriteData)) {
        // The simulated failure leaves a partial file, as a full disk might: of 100 bytes, 50 are
        // written. WriteBytes then removes it.
        WriteAll(fd, data.data(), data.size() / 2);
        return false;
    }
    // mkstemp makes the file accessible to its owner only, so the mode is widened before the file
    // takes the target's place.
    return WriteAll(fd, data.data(), data.size()) && ::fchmod(fd, 0644) == 0;
}

// The backup is prepared under a temporary name before the target is replaced and renamed into place
// only after, so a failed write leaves both the target and the older backup as they were. A hard link
// costs nothing; where links are not allowed, copy.
std::optional<std::string> DesktopFileSystem::PrepareBackup(const std::string& target) {
    if (Fails(WriteStage::KeepBackup))
        return std::nullopt;
    std::string temporary;
    // Used only to find a free name. The file is removed again because both link and the O_EXCL
    // open need the name to be absent.
    const int fd = CreateTemporaryBeside(target, kTemporaryKinds[1], temporary);
    if (fd < 0)
        return std::nullopt;
    ::close(fd);
    ::unlink(temporary.c_str());
    // Both names now lead to one file. The later rename swaps only the target's directory entry,
    // so this link keeps the old content.
    if (::link(target.c_str(), temporary.c_str()) == 0)
        return temporary;
    const std::optional<Bytes> old = ReadFile(target);
    const int copy = old ? ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644) : -1;
    const bool copied = copy >= 0 && WriteAll(copy, old->data(), old->size()) && ::fsync(copy) == 0;
    if (copy >= 0)
        ::close(copy);
    if (!copied) {
        ::unlink(temporary.c_str());
        return std::nullopt;
    }
    return temporary;
}

bool DesktopFileSystem::WriteBytes(std::string_view path, std::span<const uint8_t> data,
                                   WriteOptions options) {
    const std::optional<std::string> full = Resolve(path);
    if (!full || path.empty())
        return false;
    std::string temporary;
    const int fd = Fails(WriteStage::CreateTemporary) ? -1 : CreateTemporaryBeside(*full, kTemporaryKinds[0], temporary);
    if (fd < 0) {
        LogFailure("Creating a temporary file", *full, errno);
        return false;
    }
    // The data must be on disk before the rename, or a crash could leave the target's name on
    // incomplete content.
    bool ok = WriteTemporary(fd, data) && !Fails(WriteStage::SyncData) && ::fsync(fd) == 0;
    // Closing comes first in the expression so that it happens even after a failure; its own error
    // counts too, since some file systems report a failed write only then.
    ok = (::close(fd) == 0) && ok;
    struct stat info {};
    // lstat does not follow links, so a symbolic link at the target gets no backup, and the rename
    // replaces the link itself.
    const bool targetExists = ::lstat(full->c_str(), &info) == 0 && S_ISREG(info.st_mode);
    std::optional<std::string> backup;
    if (ok && options.keepBackup && targetExists) {
        backup = PrepareBackup(*full);
        ok = backup.has_value();
    }
    // The rename is atomic: a reader opening the target finds either the old file or the complete
    // new one. Any failure up to here leaves the target untouched.
    ok = ok && !Fails(WriteStage::Replace) && ::rename(temporary.c_str(), full->c_str()) == 0;
    if (!ok) {
        LogFailure("Writing", *full, errno);
        ::unlink(temporary.c_str());
        if (backup)
            ::unlink(backup->c_str());
        return false;
    }
    // The write has already succeeded, so a backup that cannot take its final name is dropped with
    // a warning and the result stays true.
    if (backup && ::rename(backup->c_str(), BackupPath(*full).c_str()) != 0) {
        LogFailure("Keeping the backup", *full, errno);
        ::unlink(backup->c_str());
    }
    // The new content is in place; a folder that cannot be synced only weakens durability.
    if (Fails(WriteStage::SyncFolder) || !SyncFolder(ParentOf(*full)))
        PlatformLog::Get().Warning("Could not sync the folder of " + *full);
    return true;
}

bool DesktopFileSystem::Move(std::string_view from, std::string_view to) {
    const std::optional<std::string> source = Resolve(from), target = Resolve(to);
    if (!source || !target || from.empty() || to.empty() || !IsFile(from))
        return false;
    // The flag makes the kernel refuse an existing target in one step; a separate test beforehand
    // would leave a gap in which the name could appear.
    if (::renameat2(AT_FDCWD, source->c_str(), AT_FDCWD, target->c_str(), RENAME_NOREPLACE) == 0) {
        SyncFolder(ParentOf(*target));
        return true;
    }
    // These codes can mean that the flag is not supported, so the link below is tried. Others,
    // such as EEXIST for a taken name, are final.
    if (errno != EINVAL && errno != ENOSYS) {
        LogFailure("Move", *source, errno);
        return false;
    }
    // File systems without the no-replace flag: a link cannot replace an existing name either.
    if (::link(source->c_str(), target->c_str()) != 0) {
        LogFailure("Move", *source, errno);
        return false;
    }
    ::unlink(source->c_str());
    SyncFolder(ParentOf(*target));
    return true;
}

std::vector<std::string> DesktopFileSystem::ListFiles(std::string_view directory) const {
    std::vector<std::string> names;
    const std::optional<std::string> full = Resolve(directory);
    DIR* dir = full ? ::opendir(full->c_str()) : nullptr;
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        struct stat info {};
        const std::string name = entry->d_name;
        if (name.starts_with("."))
            continue;
        // Names are relative to the folder, so they are looked up through its descriptor. Links
        // are followed, as in IsFile.
        if (::fstatat(::dirfd(dir), name.c_str(), &info, 0) == 0 && S_ISREG(info.st_mode))
            names.push_back(name);
    }
    ::closedir(dir);
    // readdir promises no order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// Clears what an interrupted write leaves in this one folder, without entering subfolders, and
// returns how many files went. A file is removed only when its modification time is strictly
// before olderThan: at a limit of 1000, 999 goes and 1000 stays.
int DesktopFileSystem::RemoveStaleTemporaries(std::string_view folder, std::time_t olderThan) {
    const std::optional<std::string> full = Resolve(folder);
    DIR* dir = full ? ::opendir(full->c_str()) : nullptr;
    if (!dir)
        return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        struct stat info {};
        if (!IsTemporaryName(entry->d_name) || ::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISREG(info.st_mode) && info.st_mtime < olderThan && ::unlinkat(::dirfd(dir), entry->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

} // namespace engine
