// The history's files: where they live, what their names say, that a snapshot inflates to exactly
// its document and nothing else does, and how the history thins as the tree ages.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/MemoryFileSystem.h"
#include "persistence/SaveSlot.h"
#include "persistence/TreeSnapshots.h"

namespace {

using namespace Verdane;

// The history folder is the tree's path with .xml exchanged for .history. An empty result means
// the path is not accepted as a tree, either for its ending or for a ".." step.
TEST(TreeSnapshots, FolderBesideTheTreeAndDayNames) {
    EXPECT_EQ(TreeSnapshots::FolderFor("Saves/261224_042751_1.xml"), "Saves/261224_042751_1.history");
    EXPECT_EQ(TreeSnapshots::FolderFor("tree.xml"), "tree.history");
    EXPECT_EQ(TreeSnapshots::FolderFor("settings.bns"), "") << "not a tree file";
    EXPECT_EQ(TreeSnapshots::FolderFor("Saves/../x.xml"), "");
    // Days are padded to five digits, so up to 99999 the file names sort in day order.
    EXPECT_EQ(TreeSnapshots::FileName(42), "Day00042.xml.z");
    EXPECT_EQ(TreeSnapshots::DayOf("Day00042.xml.z"), 42);
    // Near misses for the name parser: no digits, a sign, the missing .z, a letter among the
    // digits, the wrong case and a leading dot. None may be read as a day.
    for (const char* other : {"Day.xml.z", "Day-1.xml.z", "Day00042.xml", "Day4x.xml.z", "day00042.xml.z", ".Day00001.xml.z"})
        EXPECT_FALSE(TreeSnapshots::DayOf(other).has_value()) << other;
}

TEST(TreeSnapshots, CompressedSnapshotInflatesToItsDocumentAndDamageIsRefused) {
    std::string doc = "<?xml version=\"1.0\"?>\n<BonsaiSave>\n";
    // Enough repetitive lines to make compression worthwhile, with varying numbers so the round
    // trip has real content to get right.
    for (int i = 0; i < 2000; ++i) doc += "  <Node><x>" + std::to_string(i * 0.37) + "</x></Node>\n";
    doc += "</BonsaiSave>\n";
    const std::vector<uint8_t> z = TreeSnapshots::Compress(doc);
    ASSERT_FALSE(z.empty());
    EXPECT_LT(z.size(), doc.size() / 4);
    EXPECT_EQ(TreeSnapshots::Decompress(z), doc);
    // Keeps the first half: the start is valid and only the end is missing, so the reader must
    // notice that the stream never finishes.
    const std::vector<uint8_t> cut(z.begin(), z.begin() + static_cast<long>(z.size() / 2));
    EXPECT_FALSE(TreeSnapshots::Decompress(cut).has_value()) << "a truncated file";
    const std::vector<uint8_t> text(doc.begin(), doc.end());
    EXPECT_FALSE(TreeSnapshots::Decompress(text).has_value()) << "plain text is no snapshot";
    // A small file that inflates far beyond any tree (a zip bomb) is refused, not held in memory.
    const std::vector<uint8_t> bomb = TreeSnapshots::Compress(std::string(TreeSnapshots::kMaxDocumentBytes + 1, 'a'));
    // The compressed size stays small, so it gives no hint of the inflated one; the limit has to
    // apply to the bytes that come out.
    EXPECT_LT(bomb.size(), 200000u);
    EXPECT_FALSE(TreeSnapshots::Decompress(bomb).has_value());
}

// Thins 366 days to 60, so 306 must go. The first and last day stay, and the gaps between the rest
// should be similar.
TEST(TreeSnapshots, ThinningKeepsBothEndsAndSpreadsTheRestEvenly) {
    std::vector<int> days;
    for (int d = 0; d <= 365; ++d) days.push_back(d);
    const std::vector<int> dropped = TreeSnapshots::DaysToThin(days, 60);
    std::vector<int> kept;
    // set_difference needs both ranges in ascending order, so this also relies on DaysToThin
    // returning its days sorted.
    std::set_difference(days.begin(), days.end(), dropped.begin(), dropped.end(), std::back_inserter(kept));
    ASSERT_EQ(kept.size(), 60u);
    EXPECT_EQ(kept.front(), 0);
    EXPECT_EQ(kept.back(), 365);
    // Both start beyond what a gap can be, 1000 being more than the 365 days covered, so the first
    // gap replaces them.
    int widest = 0, narrowest = 1000;
    for (size_t i = 1; i < kept.size(); ++i) {
        widest = std::max(widest, kept[i] - kept[i - 1]);
        narrowest = std::min(narrowest, kept[i] - kept[i - 1]);
    }
    // The average gap is 365 / 59, a little over 6. The bound leaves room for neighbours merged by
    // a dropped day: a narrowest gap of 4 allows a widest of 9.
    EXPECT_LE(widest, 2 * narrowest + 1) << "no stretch of the life thinned much more than another";
    EXPECT_TRUE(TreeSnapshots::DaysToThin({0, 5, 9}, 60).empty());
    // Only the inner days can go. Dropping 1 leaves a gap of 5 between 0 and 5, while dropping 5
    // would leave one of 8 between 1 and 9.
    EXPECT_EQ(TreeSnapshots::DaysToThin({0, 1, 5, 9}, 3), std::vector<int>{1}) << "the day closest to its neighbours goes";
}

TEST(TreeSnapshots, DeletingATreeSlotDeletesItsHistory) {
    engine::MemoryFileSystem files;
    ASSERT_TRUE(files.CreateDirectory("Saves/tree.history"));
    ASSERT_TRUE(files.WriteAllText("Saves/tree.xml", "<BonsaiSave/>"));
    for (int d : {0, 1, 7}) ASSERT_TRUE(files.WriteBytes("Saves/tree.history/" + TreeSnapshots::FileName(d), TreeSnapshots::Compress("x")));
    // A neighbour whose name merely resembles a history folder. Deleting the slot must remove its
    // own folder and leave this file.
    ASSERT_TRUE(files.WriteAllText("Saves/other.history.txt", "not ours"));
    EXPECT_EQ(TreeSnapshots::Days(files, "Saves/tree.history"), (std::vector<int>{0, 1, 7}));
    SaveSlot("Pot_1", "Saves/tree.xml").DeleteTreeFiles(files);
    EXPECT_FALSE(files.Exists("Saves/tree.xml"));
    EXPECT_FALSE(files.Exists("Saves/tree.history"));
    EXPECT_TRUE(files.Exists("Saves/other.history.txt"));
}

} // namespace
