// The tree's life kept as a history: beside each tree file, a folder of snapshots of its document,
// one a simulated day ("Saves/<tree>.history/Day00042.xml.z", zlib-compressed), thinned evenly over
// the tree's life once there are more than a set number. Deleted with the tree's files.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class IFileSystem;
}

namespace Verdane::TreeSnapshots {

/// Snapshots inflate to at most this; anything larger is not one of ours.
constexpr size_t kMaxDocumentBytes = size_t{64} << 20;

/// "Saves/x.xml" gives "Saves/x.history"; empty for a path that is not a tree file's.
std::string FolderFor(std::string_view a_sTreePath);
/// "Day00042.xml.z"
std::string FileName(int a_iDay);
/// The day of a snapshot's file name, or nothing for any other name.
std::optional<int> DayOf(std::string_view a_sName);
/// The days held in a folder, oldest first.
std::vector<int> Days(const engine::IFileSystem& a_files, const std::string& a_sFolder);

std::vector<uint8_t> Compress(std::string_view a_sText, int a_iLevel = 9);
/// Nothing for data that is not a whole zlib stream or inflates beyond kMaxDocumentBytes.
std::optional<std::string> Decompress(std::span<const uint8_t> a_data);

/// Which days to drop so that at most a_iMax remain: always the first and the last, and then the
/// days that leave the smallest gap, so what stays is spread evenly over the life (the older of two
/// equal choices goes first). The days to drop, oldest first.
std::vector<int> DaysToThin(const std::vector<int>& a_days, int a_iMax);

/// Deletes every snapshot of the tree and their folder.
void DeleteAll(engine::IFileSystem& a_files, std::string_view a_sTreePath);

} // namespace Verdane::TreeSnapshots
