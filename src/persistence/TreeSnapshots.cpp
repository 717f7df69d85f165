/*
 * Names, packs and thins the daily snapshots of a tree's document. FolderFor gives the folder,
 * FileName and DayOf convert between a day and its file name, and Days lists a folder through
 * DayOf, skipping other names. Compress and Decompress turn text into zlib data and back.
 * DaysToThin only picks days and touches no files; DeleteAll removes them.
 */
#include "persistence/TreeSnapshots.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/platform/FileSystem.h"
#include "persistence/SaveSlot.h"

namespace Verdane::TreeSnapshots {

namespace {

// FileName spells both parts out again in its format string, so the two places must change
// together.
constexpr std::string_view kPrefix = "Day";
constexpr std::string_view kSuffix = ".xml.z";

} // namespace

std::string FolderFor(std::string_view a_sTreePath) {
    if (!SaveSlot::IsTreePath(a_sTreePath)) return {};
    a_sTreePath.remove_suffix(SaveSlot::kTreeExtension.size());
    return std::string(a_sTreePath) + ".history";
}

std::string FileName(int a_iDay) {
    char name[32];
    std::snprintf(name, sizeof name, "Day%05d.xml.z", std::max(0, a_iDay));
    return name;
}

std::optional<int> DayOf(std::string_view a_sName) {
    if (!a_sName.starts_with(kPrefix) || !a_sName.ends_with(kSuffix)) return std::nullopt;
    const std::string_view digits = a_sName.substr(kPrefix.size(), a_sName.size() - kPrefix.size() - kSuffix.size());
    int day = -1;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), day);
    // from_chars may stop early, so the end check turns away "12a"; it also accepts a minus sign,
    // hence the test for a negative day.
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty() || day < 0) return std::nullopt;
    return day;
}

std::vector<int> Days(const engine::IFileSystem& a_files, const std::string& a_sFolder) {
    std::vector<int> days;
    if (a_sFolder.empty()) return days;
    for (const std::string& name : a_files.ListFiles(a_sFolder))
        if (std::optional<int> d = DayOf(name)) days.push_back(*d);
    std::sort(days.begin(), days.end());
    return days;
}

std::vector<uint8_t> Compress(std::string_view a_sText, int a_iLevel) {
    uLongf size = compressBound(static_cast<uLong>(a_sText.size()));
    std::vector<uint8_t> out(size);
    if (compress2(out.data(), &size, reinterpret_cast<const Bytef*>(a_sText.data()), static_cast<uLong>(a_sText.size()),
                  std::clamp(a_iLevel, 1, 9)) != Z_OK)
        return {};
    // compress2 took size as the room in out and left the number of bytes written in it.
    out.resize(size);
    return out;
}

std::optional<std::string> Decompress(std::span<const uint8_t> a_data) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return std::nullopt;
    z.next_in = const_cast<Bytef*>(a_data.data());
    z.avail_in = static_cast<uInt>(a_data.size());
    std::string out;
    char chunk[65536];
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - z.avail_out);
        if (out.size() > kMaxDocumentBytes) rc = Z_MEM_ERROR;
        // Input used up with room left in chunk means inflate wanted more; with chunk full,
        // another pass may still hand over pending output.
        if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) rc = Z_BUF_ERROR; // cut short
    }
    inflateEnd(&z);
    if (rc != Z_STREAM_END) return std::nullopt;
    return out;
}

std::vector<int> DaysToThin(const std::vector<int>& a_days, int a_iMax) {
    std::vector<int> kept = a_days, dropped;
    const size_t keep = static_cast<size_t>(std::max(2, a_iMax));
    while (kept.size() > keep) {
        // The ends are not candidates, and keeping at least 2 means index 1 has a neighbour on
        // both sides. The days must be ascending: for 1, 2, 3, 10 and a limit of 3, dropping 2
        // leaves a gap of 2 and dropping 3 one of 8, so 2 goes.
        size_t best = 1;
        for (size_t i = 2; i + 1 < kept.size(); ++i)
            if (kept[i + 1] - kept[i - 1] < kept[best + 1] - kept[best - 1]) best = i;
        dropped.push_back(kept[best]);
        kept.erase(kept.begin() + static_cast<long>(best));
    }
    std::sort(dropped.begin(), dropped.end());
    return dropped;
}

void DeleteAll(engine::IFileSystem& a_files, std::string_view a_sTreePath) {
    const std::string folder = FolderFor(a_sTreePath);
    if (folder.empty() || !a_files.IsDirectory(folder)) return;
    for (int day : Days(a_files, folder)) a_files.Delete(folder + "/" + FileName(day));
    a_files.DeleteDirectory(folder);
}

} // namespace Verdane::TreeSnapshots
