// Text helpers over the byte operations of the data folder, backup fallback and path safety.
#include "engine/platform/FileSystem.h"

#include <cctype>

namespace engine {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr size_t kMaxNameLength = 255;

std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Shared by IsContainedPath and SafeFileName, so both hold names to the same rules. The length is
// counted in bytes, not characters.
bool IsValidPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > kMaxNameLength)
        return false;
    for (char c : name) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and fail the control
        // character test below.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == ':' || c == '/' || c == '\\')
            return false;
    }
    return true;
}

} // namespace

std::optional<std::string> IFileSystem::ReadAllText(std::string_view path) const {
    std::optional<Bytes> bytes = ReadAllBytes(path);
    if (!bytes)
        return std::nullopt;
    std::string text(bytes->begin(), bytes->end());
    if (text.starts_with(kUtf8Mark))
        text.erase(0, kUtf8Mark.size());
    return text;
}

std::optional<std::vector<std::string>> IFileSystem::ReadLines(std::string_view path) const {
    std::optional<std::string> text = ReadAllText(path);
    if (!text)
        return std::nullopt;
    return SplitLines(*text);
}

bool IFileSystem::WriteAllText(std::string_view path, std::string_view text, WriteOptions options) {
    return WriteBytes(path, AsBytes(text), options);
}

// A line that itself holds a line break comes back from ReadLines as several lines. An empty list
// writes an empty file.
bool IFileSystem::WriteLines(std::string_view path, const std::vector<std::string>& lines,
                             WriteOptions options) {
    std::string text;
    for (const std::string& line : lines)
        text.append(line).push_back('\n');
    return WriteAllText(path, text, options);
}

std::string BackupPath(std::string_view path) {
    return std::string(path) + ".bak";
}

// Empty text gives no lines, while a blank line between two breaks is kept as an empty string.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        // Steps over "\r\n" as one break: in "a\r\nb" the end is 1 and the next start is 3. A lone
        // "\r" or "\n" moves on by one.
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

bool IsContainedPath(std::string_view path) {
    if (path.empty() || path.front() == '/')
        return false;
    size_t start = 0;
    // With "<=" a path ending in "/" gets one last, empty part; start then becomes size + 1 and
    // the loop ends.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view part = path.substr(start, end - start);
        // Empty parts ("a//b", a trailing "/") are harmless; names must still be plain.
        if (!part.empty() && !IsValidPlainName(part))
            return false;
        start = end + 1;
    }
    return true;
}

// A missing primary is not reported as damaged, so a caller can tell a first start from a broken
// file. When neither copy is accepted, data stays empty and source stays None.
LoadResult LoadWithBackup(const IFileSystem& files, std::string_view path,
                          const std::function<bool(std::span<const uint8_t>)>& isValid) {
    LoadResult result;
    if (files.Exists(path)) {
        std::optional<Bytes> primary = files.ReadAllBytes(path);
        if (primary && isValid(*primary)) {
            result.data = std::move(primary);
            result.source = LoadSource::Primary;
            return result;
        }
        // Stays set even when the backup loads, so the caller learns that the primary was
        // rejected.
        result.primaryDamaged = true;
    }
    const std::string backup = BackupPath(path);
    if (!files.Exists(backup))
        return result;
    std::optional<Bytes> fallback = files.ReadAllBytes(backup);
    if (fallback && isValid(*fallback)) {
        result.data = std::move(fallback);
        result.source = LoadSource::Backup;
    }
    return result;
}

// The order matters: folders go first, so a drive prefix that follows them is found at the front.
// "saves/C:a.dat" becomes "C:a.dat" and then "a.dat", while "saves/" leaves an empty name and is
// refused.
std::optional<std::string> SafeFileName(std::string path) {
    const size_t separator = path.find_last_of("/\\");
    if (separator != std::string::npos)
        path.erase(0, separator + 1);
    // "C:name" is relative to the current folder of drive C on Windows: drop the drive as well.
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
        path.erase(0, 2);
    if (!IsValidPlainName(path))
        return std::nullopt;
    return path;
}

} // namespace engine
