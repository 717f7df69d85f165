// Binary records in the data folder: the popup record against files of a real .NET runtime, missing
// and damaged files, and the settings manager's array.
#include "core/files/ExternalFiles.h"

#include <fstream>
#include <iterator>

#include "PersistenceFixture.h"
#include "core/files/PopupStoredData.h"
#include "core/files/SettingsManager.h"

using namespace TarnwickCore;

namespace {

// Checks the binary form of the popup record, then what loading hands back and leaves on disk when
// a file is missing, damaged or has a backup. A stored record wins over the one the caller offers,
// a damaged one gives way to its backup, and the offered one is used when neither can be read.
// Reference files come from the test data directory, and one that cannot be opened yields no
// bytes, which surfaces as a failed read in the test. The store tests run in an in-memory folder
// instead.
engine::Bytes ReadTestFile(const std::string& a_sName) {
    std::ifstream in(std::string(VERDANE_TESTDATA_DIR) + "/" + a_sName, std::ios::binary);
    return engine::Bytes(std::istreambuf_iterator<char>(in), {});
}

// Has to match the content of popups_values.data field by field, as the first test compares the
// two directly.
const PopupStoredData kValues{"[P]", "RatingPrompt[P]Intro[P]", "Welcome[P]"};

TEST(PopupStoredData, ReadsRecordsWrittenByDotNetAndWritesTheSameStructure) {
    const std::optional<PopupStoredData> values = PopupStoredData::FromNrbf(ReadTestFile("popups_values.data"));
    ASSERT_TRUE(values);
    EXPECT_EQ(*values, kValues);
    ASSERT_TRUE(PopupStoredData::FromNrbf(ReadTestFile("popups_default.data")));
    EXPECT_EQ(*PopupStoredData::FromNrbf(ReadTestFile("popups_default.data")), PopupStoredData{});
    const std::optional<PopupStoredData> unicode = PopupStoredData::FromNrbf(ReadTestFile("popups_long_unicode.data"));
    ASSERT_TRUE(unicode);
    // Holds a two-byte and a four-byte UTF-8 sequence; the latter is a surrogate pair in a .NET
    // string, so this covers text beyond the basic plane.
    EXPECT_EQ(unicode->protectedCompletedPopups, "Bonsa\xC3\xAF \xF0\x9F\x8C\xB3[P]");

    // Same records, members and types as the reference; only the library name differs.
    const std::optional<engine::nrbf::Document> ours = engine::nrbf::Read(kValues.ToNrbf());
    const std::optional<engine::nrbf::Document> theirs = engine::nrbf::Read(ReadTestFile("popups_values.data"));
    ASSERT_TRUE(ours && theirs);
    // Asserted before the loop, which indexes both lists by the same position; members therefore
    // have to agree in order as well as in name and type.
    ASSERT_EQ(ours->RootClass()->members.size(), theirs->RootClass()->members.size());
    for (size_t i = 0; i < ours->RootClass()->members.size(); ++i) {
        EXPECT_EQ(ours->RootClass()->members[i].name, theirs->RootClass()->members[i].name);
        EXPECT_EQ(ours->RootClass()->members[i].type, theirs->RootClass()->members[i].type);
    }
    EXPECT_EQ(ours->RootClass()->name, "TarnwickCore.PopupStoredData");
    EXPECT_EQ(PopupStoredData::FromNrbf(kValues.ToNrbf()), kValues);
}

TEST(PopupStoredData, OtherRecordsAreNotTakenForIt) {
    const engine::nrbf::ClassValue other{"TarnwickCore.Other", {engine::nrbf::Member::String("delimiter", "[P]")}};
    // A well-formed record of another class is refused, as is the two-byte fragment below; both
    // give an empty optional.
    EXPECT_FALSE(PopupStoredData::FromNrbf(engine::nrbf::Writer("x").WriteObject(other)));
    EXPECT_FALSE(PopupStoredData::FromNrbf(engine::Bytes{0x00, 0x01}));
}

class RecordStoreTest : public ::testing::Test, public persistence_test::World {};

TEST_F(RecordStoreTest, AMissingRecordIsCreatedFromTheOneOffered) {
    EXPECT_EQ(ExternalFiles::LoadData(files, "Popups", "data", kValues), kValues);
    EXPECT_EQ(files.ReadAllBytes("Popups.data"), kValues.ToNrbf());
    // A different record is offered this time, and the stored one comes back: the offer counts
    // only while there is no file.
    EXPECT_EQ(ExternalFiles::LoadData(files, "Popups", "data", PopupStoredData{}), kValues);
}

TEST_F(RecordStoreTest, ADamagedRecordIsSetAsideAndReplaced) {
    const engine::Bytes garbage{1, 2, 3, 4};
    files.WriteBytes("Popups.data", garbage);
    // No backup exists here, so the offered record is returned and also written in place of the
    // garbage, whose bytes move to the .damaged file.
    EXPECT_EQ(ExternalFiles::LoadData(files, "Popups", "data", PopupStoredData{}), PopupStoredData{});
    EXPECT_EQ(files.ReadAllBytes("Popups.data.damaged"), garbage);
    EXPECT_EQ(files.ReadAllBytes("Popups.data"), PopupStoredData{}.ToNrbf());
    EXPECT_TRUE(log.Contains("was damaged"));

    // A second damaged copy does not replace the first one set aside.
    files.WriteBytes("Popups.data", engine::Bytes{9});
    ExternalFiles::LoadData(files, "Popups", "data", PopupStoredData{});
    EXPECT_EQ(files.ReadAllBytes("Popups.data.damaged"), garbage);
    // The name was taken, so the next copy gets a number; the earliest evidence is never
    // overwritten.
    EXPECT_EQ(files.ReadAllBytes("Popups.data.damaged-2"), engine::Bytes{9});
}

TEST_F(RecordStoreTest, ADamagedRecordFallsBackToItsBackup) {
    ExternalFiles::SaveData(files, "Popups", "data", kValues);
    // The second save turns the first record into the backup. Writing garbage over the main file
    // leaves that backup alone, so loading goes back one save: kValues returns and "Newer[P]" is
    // lost.
    ExternalFiles::SaveData(files, "Popups", "data", PopupStoredData{"[P]", "Newer[P]", ""});
    files.WriteBytes("Popups.data", engine::Bytes{7, 7});
    EXPECT_EQ(ExternalFiles::LoadData(files, "Popups", "data", PopupStoredData{}), kValues);
    // Loading again gives the same record, so recovering must not use up what it recovered from.
    EXPECT_EQ(ExternalFiles::LoadData(files, "Popups", "data", PopupStoredData{}), kValues);
    EXPECT_TRUE(log.Contains("using its backup"));
}

TEST_F(RecordStoreTest, SettingsManagerKeepsItsArrayOfElements) {
    auto* manager = scene.CreateObject("SettingsManager")->AddComponent<SettingsManager>();
    // The manager writes its file as soon as it is added; with an empty extension the dot remains
    // in the name.
    EXPECT_TRUE(files.Exists("Settings."));
    EXPECT_TRUE(manager->settingsElements.empty());
    // A derived element, a null and a base element: the file has to keep each one's class and the
    // null's position, not just the count.
    manager->settingsElements = {std::make_shared<AudioSettings>(), nullptr, std::make_shared<SettingsElement>()};
    manager->Save();

    auto* reloaded = scene.CreateObject("SettingsManager2")->AddComponent<SettingsManager>();
    ASSERT_EQ(reloaded->settingsElements.size(), 3u);
    EXPECT_STREQ(reloaded->settingsElements[0]->ClassName(), "TarnwickCore.AudioSettings");
    EXPECT_EQ(reloaded->settingsElements[1], nullptr);
    EXPECT_STREQ(reloaded->settingsElements[2]->ClassName(), "TarnwickCore.SettingsElement");
}

} // namespace
