// Slot paths are re-rooted in the current data folder and cannot reach outside it.
#include "persistence/SaveSlot.h"

#include "PersistenceFixture.h"
#include "persistence/ExternalFiles.h"
#include "persistence/SaveSlots.h"

using namespace Verdane;

namespace {

// Checks how a slot turns the path recorded for its tree into a file of the current data folder,
// and how slot changes reach saveslots.bns. The folder part of a recorded path is not relied on,
// so a list written elsewhere still finds its trees. The list tests change slots through SaveSlots
// and then compare the whole file.
TEST(SaveSlot, RecordedPathsAreReducedToAFileInTheDataFolder) {
    // The last part of the path is kept, with Saves/ in front if the path passes through such a
    // folder; backslashes separate too. A last part that is empty or ".." gives no path at all.
    const struct {
        const char* recorded;
        const char* expected;
    } cases[] = {
        {"/old/place/Saves/190704_061509_37.xml", "Saves/190704_061509_37.xml"},
        {"190704_061509_37.xml", "190704_061509_37.xml"},
        {"memory:/Saves/a.xml", "Saves/a.xml"},
        {"C:\\Users\\me\\AppData\\Saves\\a.xml", "Saves/a.xml"},
        {"Saves/a.xml", "Saves/a.xml"},
        {"../../etc/passwd", "passwd"},
        {"/old/place/Saves/../../../etc/passwd", "Saves/passwd"},
        {"/old/place/Saves/..", ""},
        {"", ""},
        {"/", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(SaveSlot("Pot_1", c.recorded).GetPersistantFilePath(), c.expected) << c.recorded;
}

TEST(SaveSlot, RepointingDeletesTheOldTreeButNeverTheFileItNowNames) {
    engine::MemoryFileSystem files;
    files.CreateDirectory("Saves");
    files.WriteAllText("Saves/old.xml", "old");
    // Overwriting with keepBackup creates old.xml.bak, which has to go together with the tree
    // later on.
    files.WriteAllText("Saves/old.xml", "older", {.keepBackup = true});
    SaveSlot slot("Pot_1", "/x/Saves/old.xml");
    // Another folder but the same file once reduced, Saves/old.xml, so deleting the old tree would
    // delete the current one.
    slot.AdjustFileName(files, "/y/Saves/old.xml");
    EXPECT_TRUE(files.Exists("Saves/old.xml"));
    slot.AdjustFileName(files, "/y/Saves/new.xml");
    EXPECT_FALSE(files.Exists("Saves/old.xml"));
    EXPECT_FALSE(files.Exists("Saves/old.xml.bak"));
    // The path is stored as given and reduced only when it is asked for.
    EXPECT_EQ(slot.sTreeFileName, "/y/Saves/new.xml");
}

class SaveSlotsListTest : public ::testing::Test, public persistence_test::World {
protected:
    void SetUp() override {
        slots = scene.CreateObject("Saves")->AddComponent<SaveSlots>();
        settings = scene.CreateObject("Settings")->AddComponent<ExternalFiles>();
        // Assigned after the settings component is added, since its load fills the list. This
        // changes memory only; the file follows with the first call that alters a slot.
        slots->l_oSaveSlots = {SaveSlot("Pot_1", "/d/Saves/a.xml"), SaveSlot("Pot_2", "/d/Saves/b.xml")};
    }
    SaveSlots* slots = nullptr;
    ExternalFiles* settings = nullptr;
};

TEST_F(SaveSlotsListTest, ChangingThePotRewritesTheSlotFileOnly) {
    files.CreateDirectory("Saves");
    files.WriteAllText("Saves/a.xml", "tree");
    slots->ChangePot(0, "Pot_3");
    EXPECT_EQ(persistence_test::Lines(files, "saveslots.bns"),
              (std::vector<std::string>{"0", "Pot_3[B]/d/Saves/a.xml", "Pot_2[B]/d/Saves/b.xml"}));
    // The single write is the test's own, so changing the pot did not touch the tree.
    EXPECT_EQ(files.WriteCount("Saves/a.xml"), 1);
    slots->ChangePot(5, "Pot_3");
    EXPECT_TRUE(log.Contains("Error, trying to change the pot of a save slot that doesn't exist (index: 5)"));
}

TEST_F(SaveSlotsListTest, RepointAndDeleteRewriteTheSlotFile) {
    // Index 7 is outside the two slots and changes nothing. Slot 1 is repointed before slot 0 is
    // deleted, as the deletion moves it down to index 0.
    slots->AdjustSaveSlotFile(7, "ignored.xml");
    slots->AdjustSaveSlotFile(1, "/d/Saves/c.xml");
    slots->DeleteSlot(0);
    EXPECT_EQ(persistence_test::Lines(files, "saveslots.bns"),
              (std::vector<std::string>{"0", "Pot_2[B]/d/Saves/c.xml"}));
}

} // namespace
