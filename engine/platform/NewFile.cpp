/*
 * Puts complete files on disk without a half-written one appearing under the wanted name. Write
 * makes the folders, fills a file from CreateTemporary and passes it to Publish, which syncs it,
 * tries the names from Numbered through PlaceAt and then syncs the folder. The temporary's name
 * carries the state between these steps, and an empty result means failure.
 */
#include "engine/platform/NewFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::NewFile {

namespace {

constexpr int kMaxNumber = 10000;

// "x.png" gives ".", "/x.png" gives "/" and "/a/x.png" gives "/a".
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The new name is a folder entry, which syncing the file alone need not make durable. Errors are
// ignored because the file is already in place.
void SyncFolder(const std::string& path) {
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A hard link fails when the name exists, which is the no-replace rename we want; file systems
// without links (FAT on a memory card) get an existence check instead.
enum class Placed { Yes, Taken, Failed };
Placed PlaceAt(const std::string& temporary, const std::string& candidate) {
    if (::link(temporary.c_str(), candidate.c_str()) == 0) return Placed::Yes;
    if (errno == EEXIST) return Placed::Taken;
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS && errno != EMLINK) return Placed::Failed;
    struct stat st {};
    // lstat does not follow links, so a dangling symbolic link also counts as taken.
    if (::lstat(candidate.c_str(), &st) == 0) return Placed::Taken;
    return ::rename(temporary.c_str(), candidate.c_str()) == 0 ? Placed::Yes : Placed::Failed;
}

// A write may accept only part of the data, so the loop goes on from the first unwritten byte and
// retries after a signal.
bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    const uint8_t* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace

std::string Numbered(const std::string& path, int n) {
    if (n <= 1) return path;
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // A dot in a folder name is no extension: "a.b/pic" becomes "a.b/pic_2". Nor is one right
    // after the slash: "x/.cfg" becomes "x/.cfg_2".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    const size_t at = hasExtension ? dot : path.size();
    return path.substr(0, at) + "_" + std::to_string(n) + path.substr(at);
}

int CreateTemporary(const std::string& path, std::string& temporary) {
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The temporary shares the target's folder because neither link nor rename can cross file
    // systems. mkstemp fills in the X characters in place.
    temporary = FolderOf(path) + "/." + name + ".partXXXXXX";
    const int fd = ::mkstemp(temporary.data());
    // Pictures are for the player's other programs too, not private as a temporary starts out.
    if (fd >= 0) ::fchmod(fd, 0644);
    return fd;
}

std::string Publish(const std::string& temporary, const std::string& path) {
    const int fd = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    std::string placed;
    // Only a taken name leads to the next number; another error ends the search, and an unsynced
    // file is never given a name.
    for (int n = 1; synced && n <= kMaxNumber && placed.empty(); ++n) {
        const std::string candidate = Numbered(path, n);
        const Placed result = PlaceAt(temporary, candidate);
        if (result == Placed::Failed) break;
        if (result == Placed::Yes) placed = candidate;
    }
    ::unlink(temporary.c_str());
    if (!placed.empty()) SyncFolder(placed);
    return placed;
}

std::string Write(const std::string& path, std::span<const uint8_t> bytes) {
    std::error_code ec;
    // The error is not checked here: if the folder is still missing, CreateTemporary fails.
    std::filesystem::create_directories(FolderOf(path), ec);
    std::string temporary;
    const int fd = CreateTemporary(path, temporary);
    if (fd < 0) return {};
    const bool written = WriteAll(fd, bytes);
    ::close(fd);
    if (!written) {
        ::unlink(temporary.c_str());
        return {};
    }
    return Publish(temporary, path);
}

} // namespace engine::NewFile
