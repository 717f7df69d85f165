// The data-folder contract, run against the desktop file system in a temporary folder and against the
// in-memory double, so tests that use the double can trust it.
#include "engine/platform/DesktopFileSystem.h"
#include "engine/platform/MemoryFileSystem.h"
#include "engine/platform/PlatformLog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>

namespace engine {
namespace {

Bytes ToBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

struct FileSystemUnderTest {
    std::unique_ptr<IFileSystem> files;
    std::function<void()> failNextWrite;
    std::string tempRoot;
};

// Runs each contract test twice, with the parameter choosing the file system: false for the one in
// memory, true for the desktop one in a temporary folder. Tests go through the interface and
// failNextWrite_ alone, so they cannot lean on either implementation.
class FileSystemContract : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        // The tests provoke failures on purpose; TearDown resets the log for the next one.
        PlatformLog::Get().SetStderrEnabled(false);
        if (GetParam()) {
            // mkdtemp writes the chosen name over the X's, so it needs a writable array and not a
            // pointer to a literal.
            char name[] = "/tmp/verdane-fs-XXXXXX";
            root_ = ::mkdtemp(name);
            auto desktop = std::make_unique<DesktopFileSystem>(root_);
            // Kept because ownership moves into files_ below while the fault hook still has to
            // reach the concrete type. The hook is valid only as long as files_ holds the object.
            DesktopFileSystem* raw = desktop.get();
            failNextWrite_ = [raw] {
                // Made anew on each call, so every failNextWrite_() arms one failure. It is shared
                // because std::function copies its target, and all copies must use up the same
                // count.
                auto remaining = std::make_shared<int>(1);
                raw->SetFaultInjector([remaining](WriteStage stage) {
                    // The count is touched only at the WriteData stage, since && stops before it
                    // at the others. The first such write sees 1 and fails; the next sees 0 and
                    // goes through, even with the injector still installed.
                    return stage == WriteStage::WriteData && (*remaining)-- > 0;
                });
            };
            files_ = std::move(desktop);
        } else {
            auto memory = std::make_unique<MemoryFileSystem>();
            MemoryFileSystem* raw = memory.get();
            failNextWrite_ = [raw] { raw->FailNextWrites(1); };
            files_ = std::move(memory);
        }
    }
    void TearDown() override {
        // Empty in the memory run, which has nothing on disk to remove.
        if (!root_.empty())
            std::filesystem::remove_all(root_);
        PlatformLog::Get().Reset();
    }

    std::unique_ptr<IFileSystem> files_;
    std::function<void()> failNextWrite_;
    std::string root_;
};

TEST_P(FileSystemContract, WritesReplaceWholeFilesAndReadBack) {
    ASSERT_TRUE(files_->WriteAllText("settings.bns", "first\n"));
    ASSERT_TRUE(files_->WriteAllText("settings.bns", "second"));
    EXPECT_EQ(files_->ReadAllText("settings.bns"), "second");
    EXPECT_TRUE(files_->Exists("settings.bns"));
    EXPECT_FALSE(files_->IsDirectory("settings.bns"));
    EXPECT_TRUE(files_->IsFile("settings.bns"));
    // A missing file gives no value, which keeps it apart from an empty one.
    EXPECT_EQ(files_->ReadAllBytes("missing"), std::nullopt);
    EXPECT_FALSE(files_->WriteAllText("Saves/tree.xml", "x")) << "parent folder must exist";
    // Creates the folders in between as well, so Saves exists for the write that failed just
    // before.
    ASSERT_TRUE(files_->CreateDirectory("Saves/deep/er"));
    EXPECT_TRUE(files_->IsDirectory("Saves/deep"));
    EXPECT_FALSE(files_->IsFile("Saves/deep"));
    EXPECT_FALSE(files_->IsFile("missing"));
    EXPECT_TRUE(files_->WriteAllText("Saves/tree.xml", "x"));
    // Only files are listed, by their names within the folder asked for: Saves is left out here,
    // and deep is left out below.
    EXPECT_EQ(files_->ListFiles(""), std::vector<std::string>{"settings.bns"});
    EXPECT_EQ(files_->ListFiles("Saves"), std::vector<std::string>{"tree.xml"});
    EXPECT_TRUE(files_->Delete("Saves/tree.xml"));
    EXPECT_FALSE(files_->Exists("Saves/tree.xml"));
    EXPECT_TRUE(files_->Delete("Saves/tree.xml")) << "deleting what is gone succeeds";
    EXPECT_FALSE(files_->Delete("Saves")) << "folders are not deleted as files";
}

TEST_P(FileSystemContract, LinesSplitOnEitherBreakAndWriteWithNewlines) {
    // The literal is split because a hex escape takes in every hex digit after it: joined up, \xBF
    // would swallow the 7. The three bytes are a UTF-8 byte order mark.
    ASSERT_TRUE(files_->WriteAllText("a.txt", "\xEF\xBB\xBF"
                                              "7\r\n-1\n\nlast\r\n"));
    // The mark is dropped, \r\n counts as one break, and the empty line stays. The break at the
    // very end does not add another line.
    EXPECT_EQ(files_->ReadLines("a.txt"), (std::vector<std::string>{"7", "-1", "", "last"}));
    ASSERT_TRUE(files_->WriteLines("b.txt", {"0", "", "Pot_1[B]x"}));
    // Every line is written with its own \n, the last one too, so an empty list gives an empty
    // file and reads back as no lines.
    EXPECT_EQ(files_->ReadAllText("b.txt"), "0\n\nPot_1[B]x\n");
    ASSERT_TRUE(files_->WriteLines("empty.txt", {}));
    EXPECT_EQ(files_->ReadLines("empty.txt"), std::vector<std::string>{});
    // A lone \r breaks a line as well. Between b and c stand two \r\n pairs, which make one empty
    // line and not three.
    EXPECT_EQ(SplitLines("a\rb\r\n\r\nc"), (std::vector<std::string>{"a", "b", "", "c"}));
}

TEST_P(FileSystemContract, FailedWriteLeavesTheOldFileIntact) {
    ASSERT_TRUE(files_->WriteAllText("saveslots.bns", "0\nPot_1[B]tree.xml\n"));
    failNextWrite_();
    // Asks for a backup so that the checks below can show that a failed write leaves none behind
    // either.
    EXPECT_FALSE(files_->WriteAllText("saveslots.bns", "0\n", {.keepBackup = true}));
    EXPECT_EQ(files_->ReadAllText("saveslots.bns"), "0\nPot_1[B]tree.xml\n");
    EXPECT_FALSE(files_->Exists(BackupPath("saveslots.bns")));
    EXPECT_EQ(files_->ListFiles(""), std::vector<std::string>{"saveslots.bns"});
    EXPECT_TRUE(files_->WriteAllText("saveslots.bns", "0\n")) << "the failure is not sticky";
}

TEST_P(FileSystemContract, BackupHoldsThePreviousContent) {
    ASSERT_TRUE(files_->WriteAllText("t.xml", "one", {.keepBackup = true}));
    EXPECT_FALSE(files_->Exists("t.xml.bak")) << "nothing to keep on the first write";
    ASSERT_TRUE(files_->WriteAllText("t.xml", "two", {.keepBackup = true}));
    // Only one generation is kept: this write puts "two" in the backup, and "one" is gone.
    ASSERT_TRUE(files_->WriteAllText("t.xml", "three", {.keepBackup = true}));
    EXPECT_EQ(files_->ReadAllText("t.xml"), "three");
    EXPECT_EQ(files_->ReadAllText("t.xml.bak"), "two");
    // Had this write made a backup, the file below would hold "three".
    ASSERT_TRUE(files_->WriteAllText("t.xml", "four"));
    EXPECT_EQ(files_->ReadAllText("t.xml.bak"), "two") << "a write without backup leaves it alone";
}

TEST_P(FileSystemContract, LoadWithBackupFallsBackOnlyToValidContent) {
    // The size is tested first, so short or empty content is rejected without reading past its
    // end.
    auto startsWithOk = [](std::span<const uint8_t> data) {
        return data.size() >= 2 && data[0] == 'o' && data[1] == 'k';
    };
    EXPECT_EQ(LoadWithBackup(*files_, "r.data", startsWithOk).source, LoadSource::None);
    ASSERT_TRUE(files_->WriteAllText("r.data", "ok-old"));
    // Moves "ok-old" into the backup and leaves a main file that the check rejects, as a damaged
    // save would be.
    ASSERT_TRUE(files_->WriteAllText("r.data", "garbage", {.keepBackup = true}));
    LoadResult result = LoadWithBackup(*files_, "r.data", startsWithOk);
    EXPECT_EQ(result.source, LoadSource::Backup);
    EXPECT_TRUE(result.primaryDamaged);
    EXPECT_EQ(result.data, ToBytes("ok-old"));
    // The backup now holds "garbage", but a valid main file settles the matter.
    ASSERT_TRUE(files_->WriteAllText("r.data", "ok-new", {.keepBackup = true}));
    result = LoadWithBackup(*files_, "r.data", startsWithOk);
    EXPECT_EQ(result.source, LoadSource::Primary);
    EXPECT_EQ(result.data, ToBytes("ok-new"));
    ASSERT_TRUE(files_->WriteAllText("r.data.bak", "bad too"));
    // Written without a backup so that "bad too" stays in place. With both rejected there is no
    // source, yet the damage to the main file is still reported.
    ASSERT_TRUE(files_->WriteAllText("r.data", "bad"));
    result = LoadWithBackup(*files_, "r.data", startsWithOk);
    EXPECT_EQ(result.source, LoadSource::None);
    EXPECT_TRUE(result.primaryDamaged);
}

TEST_P(FileSystemContract, MoveSetsAsideWithoutReplacing) {
    ASSERT_TRUE(files_->WriteAllText("tree.xml", "damaged"));
    ASSERT_TRUE(files_->WriteAllText("tree.xml.damaged", "older"));
    // A plain POSIX rename would replace the older file silently. Here the move is refused, both
    // files stay, and the caller has to choose another name.
    EXPECT_FALSE(files_->Move("tree.xml", "tree.xml.damaged"));
    EXPECT_EQ(files_->ReadAllText("tree.xml.damaged"), "older");
    EXPECT_TRUE(files_->Move("tree.xml", "tree.xml.damaged-2"));
    EXPECT_FALSE(files_->Exists("tree.xml"));
    EXPECT_EQ(files_->ReadAllText("tree.xml.damaged-2"), "damaged");
    // Unlike Delete, which accepts a file that is already gone, a move needs its source.
    EXPECT_FALSE(files_->Move("missing", "elsewhere"));
    ASSERT_TRUE(files_->CreateDirectory("Saves"));
    EXPECT_FALSE(files_->Move("Saves", "Saves.damaged")) << "folders are never set aside";
    EXPECT_TRUE(files_->IsDirectory("Saves"));
}

TEST_P(FileSystemContract, OnlyEmptyFoldersAreDeleted) {
    ASSERT_TRUE(files_->CreateDirectory("Saves/tree.history/inner"));
    ASSERT_TRUE(files_->WriteAllText("Saves/tree.history/Day00001.xml.z", "x"));
    // Deletion does not reach into a folder: the inner folder and the file must each go first, as
    // the next steps do.
    EXPECT_FALSE(files_->DeleteDirectory("Saves/tree.history")) << "holds a file and a folder";
    EXPECT_TRUE(files_->DeleteDirectory("Saves/tree.history/inner"));
    EXPECT_FALSE(files_->DeleteDirectory("Saves/tree.history/Day00001.xml.z")) << "a file is no folder";
    ASSERT_TRUE(files_->Delete("Saves/tree.history/Day00001.xml.z"));
    EXPECT_TRUE(files_->DeleteDirectory("Saves/tree.history"));
    EXPECT_FALSE(files_->Exists("Saves/tree.history"));
    EXPECT_TRUE(files_->IsDirectory("Saves"));
    EXPECT_TRUE(files_->DeleteDirectory("Saves/never.history")) << "gone already";
    EXPECT_FALSE(files_->DeleteDirectory("")) << "never the data folder itself";
}

TEST_P(FileSystemContract, PathsCannotLeaveTheFolder) {
    // A climb at the start, an absolute path, a climb from inside, a dot part and a drive-like
    // prefix. The dot path would stay inside but is refused too. Most Unix systems do have
    // /etc/passwd, so a false from Exists there shows that the path was refused and not looked up.
    for (const char* path : {"../escape", "/etc/passwd", "Saves/../../x", "a/./b", "c:x"}) {
        EXPECT_FALSE(files_->WriteAllText(path, "x")) << path;
        EXPECT_FALSE(files_->Exists(path)) << path;
        EXPECT_EQ(files_->ReadAllBytes(path), std::nullopt) << path;
    }
}

// The suite takes no prefix, and the lambda names the runs Memory and Desktop in place of bare
// indexes.
INSTANTIATE_TEST_SUITE_P(, FileSystemContract, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Desktop" : "Memory"; });

// Each step of the desktop write failing leaves the target (and an existing backup) as it was and no
// temporary behind; only a failed folder sync, after the rename, keeps the new content.
TEST(DesktopFileSystem, EveryFailingStepKeepsTheOldFile) {
    PlatformLog::Get().SetStderrEnabled(false);
    char name[] = "/tmp/verdane-fs-XXXXXX";
    const std::string root = ::mkdtemp(name);
    DesktopFileSystem files(root);
    for (WriteStage stage : {WriteStage::CreateTemporary, WriteStage::WriteData, WriteStage::SyncData,
                             WriteStage::KeepBackup, WriteStage::Replace}) {
        // Each round sets up the same state again: the plain write puts "old-backup" in f, and the
        // next one moves it to f.bak and leaves "old" in f.
        ASSERT_TRUE(files.WriteAllText("f", "old-backup"));
        ASSERT_TRUE(files.WriteAllText("f", "old", {.keepBackup = true}));
        files.SetFaultInjector([stage](WriteStage s) { return s == stage; });
        EXPECT_FALSE(files.WriteAllText("f", "new content", {.keepBackup = true})) << int(stage);
        // Must be cleared before the next round, whose own writes would otherwise fail at this
        // stage.
        files.SetFaultInjector(nullptr);
        EXPECT_EQ(files.ReadAllText("f"), "old") << int(stage);
        EXPECT_EQ(files.ReadAllText("f.bak"), "old-backup") << int(stage);
        // The iterator also sees dot files, so exactly two entries means f and f.bak with no
        // temporary left over.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root), {}), 2) << "leftover temporary";
    }
    // By this stage the new file already has its name, so the write reports success although the
    // sync failed.
    files.SetFaultInjector([](WriteStage s) { return s == WriteStage::SyncFolder; });
    EXPECT_TRUE(files.WriteAllText("f", "new"));
    EXPECT_EQ(files.ReadAllText("f"), "new");
    EXPECT_EQ(files.FullPath("Saves/a.xml"), root + "/Saves/a.xml");
    std::filesystem::remove_all(root);
    PlatformLog::Get().Reset();
}

// The backup is a second name for the old content, so it survives the replacement.
TEST(DesktopFileSystem, BackupSurvivesTheRename) {
    char name[] = "/tmp/verdane-fs-XXXXXX";
    const std::string root = ::mkdtemp(name);
    DesktopFileSystem files(root);
    ASSERT_TRUE(files.WriteAllText("s", "v1"));
    ASSERT_TRUE(files.WriteAllText("s", "v2", {.keepBackup = true}));
    // Masks out all but the owner's read bit, so the check does not depend on the other
    // permissions.
    EXPECT_EQ(std::filesystem::status(root + "/s").permissions() & std::filesystem::perms::owner_read,
              std::filesystem::perms::owner_read);
    EXPECT_EQ(files.ReadAllText("s.bak"), "v1");
    std::filesystem::remove_all(root);
}

// A process killed between making its temporaries and renaming them leaves them behind; the next start
// removes those older than itself, and only names of that form.
TEST(DesktopFileSystem, StaleTemporariesOfUnfinishedWritesAreRemoved) {
    PlatformLog::Get().SetStderrEnabled(false);
    char name[] = "/tmp/verdane-fs-XXXXXX";
    const std::string root = ::mkdtemp(name);
    DesktopFileSystem files(root);
    ASSERT_TRUE(files.WriteAllText("tree.xml", "v1"));
    // The temporaries exactly as a write names them, caught just before its rename.
    std::vector<std::string> unfinished;
    files.SetFaultInjector([&](WriteStage stage) {
        // Lets the earlier stages run, so that both temporaries exist when the folder is read.
        if (stage != WriteStage::Replace) return false;
        for (const auto& e : std::filesystem::directory_iterator(root))
            if (e.path().filename().string().front() == '.') unfinished.push_back(e.path().filename().string());
        // Failing here ends the write before the rename, which is why tree.xml still holds "v1" at
        // the end.
        return true;
    });
    EXPECT_FALSE(files.WriteAllText("tree.xml", "v2", {.keepBackup = true}));
    files.SetFaultInjector(nullptr);
    ASSERT_EQ(unfinished.size(), 2u) << "a temporary and a backup temporary";
    // Each decoy misses one condition: the first has the right form but will be too young, then
    // come one with no tmp part, one without the leading dot, one whose ending is three characters
    // instead of six, and one with a character that does not belong in the ending.
    const std::vector<std::string> kept = {".tree.xml.tmp-young1", ".hidden", "tree.xml.tmp-abcdef", ".t.tmp-abc", ".x.tmp-abcde!"};
    const auto now = std::filesystem::file_time_type::clock::now();
    // Puts files back under the names a real write used, so the test follows any change in how
    // temporaries are named.
    for (const std::string& n : unfinished) std::ofstream(root + "/" + n) << "half";
    for (const std::string& n : kept) std::ofstream(root + "/" + n) << "other";
    // Fits the pattern and will be old enough, but it is a folder and must stay.
    std::filesystem::create_directory(root + "/.dir.tmp-abcdef");
    // Ages everything by an hour, decoys included, so that their names alone must protect them.
    for (const auto& e : std::filesystem::directory_iterator(root))
        std::filesystem::last_write_time(e.path(), now - std::chrono::hours(1));
    // Set after the loop, which would otherwise age it too. This file is spared by its time alone.
    std::filesystem::last_write_time(root + "/.tree.xml.tmp-young1", now + std::chrono::hours(1));

    // The empty path means the root folder and the time is the cutoff. Only the two unfinished
    // files are both older and of the right form.
    EXPECT_EQ(files.RemoveStaleTemporaries("", std::time(nullptr)), 2);
    for (const std::string& n : unfinished) EXPECT_FALSE(std::filesystem::exists(root + "/" + n)) << n;
    for (const std::string& n : kept) EXPECT_TRUE(std::filesystem::exists(root + "/" + n)) << n;
    EXPECT_TRUE(std::filesystem::is_directory(root + "/.dir.tmp-abcdef"));
    EXPECT_EQ(files.ReadAllText("tree.xml"), "v1");
    EXPECT_EQ(files.RemoveStaleTemporaries("missing", std::time(nullptr)), 0);
    std::filesystem::remove_all(root);
    PlatformLog::Get().Reset();
}

TEST(MemoryFileSystem, CountsSuccessfulWritesPerPath) {
    MemoryFileSystem files;
    files.WriteAllText("a", "1");
    files.WriteAllText("a", "2");
    // Makes the first write to b fail. It is not counted, so the total is 2 for a plus 1 for b.
    files.FailNextWrites(1);
    files.WriteAllText("b", "1");
    files.WriteAllText("b", "2");
    EXPECT_EQ(files.WriteCount(), 3);
    EXPECT_EQ(files.WriteCount("a"), 2);
    EXPECT_EQ(files.WriteCount("b"), 1);
}

TEST(SafeFileName, KeepsOnlyAPlainName) {
    // Only the part after the last slash or backslash counts, and the folders before it are
    // dropped, not resolved. A drive letter in front is cut off, but a colon further in is
    // refused. Nothing usable is left of a path that ends in a slash, a dot name or an empty text.
    // A control character is refused as well, and so are 300 characters, more than the 255 bytes
    // that common file systems allow for a name.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"190704_061509_37.xml", "190704_061509_37.xml"},
        {"/home/old/.local/share/verdane/Saves/190704_061509_37.xml", "190704_061509_37.xml"},
        {"C:\\Users\\me\\AppData\\Saves\\tree.xml", "tree.xml"},
        {"C:tree.xml", "tree.xml"},
        {"Saves/../tree.xml", "tree.xml"},
        {"..", std::nullopt},
        {"Saves/..", std::nullopt},
        {"/", std::nullopt},
        {"Saves/", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"tree\n.xml", std::nullopt},
        {"tree.xml:stream", std::nullopt},
        {std::string(300, 'a'), std::nullopt},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(SafeFileName(path), expected) << path;
}

} // namespace
} // namespace engine
