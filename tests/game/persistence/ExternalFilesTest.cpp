// The settings file and the save-slot list: first start, version checks, older and damaged layouts,
// streaks and the write-through setters.
#include "persistence/ExternalFiles.h"

#include "PersistenceFixture.h"
#include "TreeDocumentText.h"
#include "capture/NotificationManager.h"
#include "persistence/SaveSlots.h"

using namespace Verdane;
using persistence_test::Lines;

namespace {

// Checks how the settings component reads, repairs and rewrites settings.bns and saveslots.bns,
// and how its setters write afterwards. Adding the component to a scene triggers the load, so a
// test that needs old content puts it into the in-memory folder first, then compares the fields
// and the text left behind. The slot list component has to be added before it, because the load
// fills that list. kResetLines is the whole settings file after a reset; its two dates are the day
// of the fixture's clock, so the two must change together.
const std::vector<std::string> kResetLines = {"7",     "-1",    "-1",         "0.6",        "1",     "False",
                                              "False", "True",  "False",      "2019-07-04", "2019-07-04", "False",
                                              "False", "",      "False",      "True",       "True",  ""};

// Both pointers stay null until Start runs; tests that load several times build scenes of their
// own instead and leave them unused.
class ExternalFilesTest : public ::testing::Test, public persistence_test::World {
protected:
    // The start-up order of the main scene: the slot list first, then the settings component.
    ExternalFiles* Start() {
        slots = scene.CreateObject("Saves")->AddComponent<SaveSlots>();
        settings = scene.CreateObject("Settings")->AddComponent<ExternalFiles>();
        return settings;
    }
    void WriteSettings(std::vector<std::string> a_lines) { files.WriteLines("settings.bns", a_lines); }

    SaveSlots* slots = nullptr;
    ExternalFiles* settings = nullptr;
};

// With an empty folder the load itself has to create both files; "0\n" is a slot list that holds
// just its version line.
TEST_F(ExternalFilesTest, FirstStartWritesTheResetSettingsAndAnEmptySlotList) {
    Start();
    EXPECT_EQ(Lines(files, "settings.bns"), kResetLines);
    EXPECT_EQ(files.ReadAllText("saveslots.bns"), "0\n");
    EXPECT_EQ(settings->iLastSaveSlot, -1);
    EXPECT_TRUE(slots->l_oSaveSlots.empty());
}

// Another version is reset as the older layout it is; garbage is reset too, but kept aside first.
TEST_F(ExternalFilesTest, AnyOtherVersionResetsEverythingIncludingTheLastSlot) {
    // The flag tells whether the first line fails to read as a number: "6" and "8" are versions,
    // merely not 7, while an empty line and "seven" are none.
    const struct {
        const char* version;
        bool garbage;
    } cases[] = {{"6", false}, {"", true}, {"seven", true}, {"8", false}};
    for (const auto& c : cases) {
        std::vector<std::string> lines = kResetLines;
        lines[0] = c.version;
        // Slot 2 and volume 0.25 differ from the reset values -1 and 0.6, so anything carried over
        // from the old file would show.
        lines[2] = "2";
        lines[3] = "0.25";
        WriteSettings(lines);
        // Taken before the load, which overwrites settings.bns; the copy set aside has to equal
        // this text.
        const std::string written = files.ReadAllText("settings.bns").value_or("");
        // The cases share one folder and one log: a copy left by "seven" would fail the "8" case,
        // and the message of the empty version would satisfy "seven".
        files.Delete("settings.bns.damaged");
        log.lines.clear();
        // This scene borrows the fixture's folder and clock and has no slot list component, so the
        // settings have to load without one.
        engine::Scene fresh;
        fresh.Service<engine::PlatformServices>().SetFiles(&files);
        fresh.Service<engine::PlatformServices>().SetClock(&clock);
        ExternalFiles* loaded = fresh.CreateObject("Settings")->AddComponent<ExternalFiles>();
        EXPECT_EQ(loaded->iLastSaveSlot, -1) << c.version;
        EXPECT_EQ(Lines(files, "settings.bns"), kResetLines) << c.version;
        EXPECT_EQ(files.Exists("settings.bns.damaged"), c.garbage) << c.version;
        if (c.garbage) {
            EXPECT_EQ(files.ReadAllText("settings.bns.damaged"), written);
        }
        EXPECT_TRUE(log.Contains(c.garbage ? "settings.bns is damaged (its first line is no version"
                                           : std::string("settings.bns is of version ") + c.version))
            << c.version;
    }
}

TEST_F(ExternalFilesTest, ThirteenLineLayoutLoadsKeepsNewerDefaultsAndIsRewrittenWithEighteen) {
    // The last opening, 2019-07-04, is the day of the fixture's clock, so the load does not break
    // the streak begun on 2019-06-20.
    WriteSettings({"7", "4", "2", "0.25", "0.5", "True", "True", "False", "True", "2019-06-20", "2019-07-04", "True",
                   "True"});
    Start();
    EXPECT_EQ(settings->iSaveToLoadOnStart, 4);
    EXPECT_EQ(settings->iLastSaveSlot, 2);
    EXPECT_FLOAT_EQ(settings->fMusicVolume, 0.25f);
    EXPECT_TRUE(settings->bDebugUI);
    EXPECT_EQ(settings->dtStreakStart, (engine::DateTime{2019, 6, 20, 0, 0, 0}));
    EXPECT_TRUE(settings->bLockDecos);
    EXPECT_TRUE(settings->bUIFadeOut);
    EXPECT_TRUE(settings->bNotification);
    EXPECT_EQ(Lines(files, "settings.bns"),
              (std::vector<std::string>{"7", "4", "2", "0.25", "0.5", "True", "True", "False", "True", "2019-06-20",
                                        "2019-07-04", "True", "True", "", "False", "True", "True", ""}));
    // Thirteen lines are a complete older layout, so the five absent ones are filled in silently;
    // a file of four lines counts as truncated and is logged.
    EXPECT_FALSE(log.Contains("settings.bns has no line"));
}

TEST_F(ExternalFilesTest, StreakBreaksOnlyWhenADayWasMissed) {
    struct Case {
        engine::DateTime now;
        engine::DateTime expectedStart;
        int streak;
    };
    // The last opening is 1 July. Later that day the streak is 11 whole days since 20 June; the
    // last second of 2 July is still the next day and gives 12; one second into 3 July a whole day
    // was missed, so the count restarts at 0.
    const Case cases[] = {
        {{2019, 7, 1, 21, 0, 0}, {2019, 6, 20, 0, 0, 0}, 11},
        {{2019, 7, 2, 23, 59, 59}, {2019, 6, 20, 0, 0, 0}, 12},
        {{2019, 7, 3, 0, 0, 1}, {2019, 7, 3, 0, 0, 1}, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = kResetLines;
        lines[9] = "2019-06-20";
        lines[10] = "2019-07-01";
        WriteSettings(lines);
        clock.Set(c.now);
        engine::Scene fresh;
        fresh.Service<engine::PlatformServices>().SetFiles(&files);
        fresh.Service<engine::PlatformServices>().SetClock(&clock);
        ExternalFiles* loaded = fresh.CreateObject("Settings")->AddComponent<ExternalFiles>();
        // A kept start is midnight, as read from a bare date; a restarted one is the clock's full
        // time, 00:00:01 in the last case.
        EXPECT_EQ(loaded->dtStreakStart, c.expectedStart) << c.now.day;
        // In memory the opening keeps its time of day, while the file records the date alone.
        EXPECT_EQ(loaded->dtLastOpened, c.now);
        EXPECT_EQ(loaded->StreakCount(), c.streak) << c.now.day;
        EXPECT_EQ(Lines(files, "settings.bns")[10], engine::FormatDate(c.now, "yyyy-MM-dd"));
    }
}

TEST_F(ExternalFilesTest, DamagedFieldsKeepTheirDefaultsAndAreLogged) {
    std::vector<std::string> lines = kResetLines;
    lines[2] = "1";         // read
    lines[3] = "loud";      // music volume
    lines[5] = "sometimes"; // invert camera
    lines[9] = "yesterday"; // streak start: today
    lines[12] = "";         // lock decos
    WriteSettings(lines);
    Start();
    EXPECT_EQ(settings->iLastSaveSlot, 1);
    EXPECT_FLOAT_EQ(settings->fMusicVolume, 0.6f);
    EXPECT_FALSE(settings->bInvertCameraControls);
    EXPECT_EQ(settings->dtStreakStart, clock.Now());
    EXPECT_FALSE(settings->bLockDecos);
    EXPECT_TRUE(log.Contains("settings.bns line 4 (fMusicVolume) is unreadable"));
    EXPECT_TRUE(log.Contains("settings.bns line 6 (bInvertCameraControls) is unreadable"));
    EXPECT_TRUE(log.Contains("settings.bns line 13 (bLockDecos) is unreadable"));
    EXPECT_EQ(Lines(files, "settings.bns")[3], "0.6");
    EXPECT_EQ(Lines(files, "settings.bns.damaged"), lines) << "the file as it was is kept aside";
    // The volume and the two flags make up the 3; the unreadable streak start gets its fallback
    // without being counted.
    EXPECT_TRUE(log.Contains("settings.bns is damaged (3 values unreadable or missing); kept as"));
}

TEST_F(ExternalFilesTest, TruncatedSettingsKeepDefaultsForTheMissingLines) {
    WriteSettings({"7", "-1", "3", "0.1"});
    Start();
    EXPECT_EQ(settings->iLastSaveSlot, 3);
    EXPECT_FLOAT_EQ(settings->fMusicVolume, 0.1f);
    EXPECT_FLOAT_EQ(settings->fSFXVolume, 1.0f);
    EXPECT_TRUE(settings->bFancyGraphics);
    EXPECT_TRUE(log.Contains("settings.bns has no line 5 (fSFXVolume)"));
    EXPECT_EQ(Lines(files, "settings.bns").size(), 18u);
    EXPECT_EQ(Lines(files, "settings.bns.damaged"), (std::vector<std::string>{"7", "-1", "3", "0.1"}));
}

TEST_F(ExternalFilesTest, SlotLinesSplitAtTheFirstMarker) {
    WriteSettings(kResetLines);
    // After the version line comes one slot a line: pot, marker, path. Splitting at the first
    // marker leaves a later one inside the path, and an empty pot does not make the list damaged.
    files.WriteLines("saveslots.bns", {"0", "Pot_1[B]/old/place/Saves/190704_061509_37.xml", "Pot_2[B]odd[B]name.xml",
                                       "[B]settings.bns"});
    Start();
    ASSERT_EQ(slots->l_oSaveSlots.size(), 3u);
    EXPECT_EQ(slots->l_oSaveSlots[0], SaveSlot("Pot_1", "/old/place/Saves/190704_061509_37.xml"));
    EXPECT_EQ(slots->l_oSaveSlots[1], SaveSlot("Pot_2", "odd[B]name.xml"));
    EXPECT_EQ(slots->l_oSaveSlots[2], SaveSlot("", "settings.bns")) << "left for the load to refuse";
    EXPECT_FALSE(files.Exists("saveslots.bns.damaged"));
}

// A list that cannot be trusted is kept aside and rebuilt from the trees in Saves/, newest save first,
// so none becomes unreachable; a line that still names a tree lends it its pot.
TEST_F(ExternalFilesTest, ADamagedSlotListIsKeptAsideAndRebuiltFromTheTreesNewestFirst) {
    const struct {
        std::vector<std::string> lines;
        const char* why;
    } cases[] = {
        {{"1", "Pot_3[B]/d/Saves/b.xml"}, "line 1 is not the version 0"},
        {{"zero", "Pot_3[B]/d/Saves/b.xml"}, "line 1 is not the version 0"},
        {{"0", "Pot_3[B]/d/Saves/b.xml", "Pot_1/d/Saves/a.xml"}, "line 3 has no \"[B]\""},
        {{"0", "Pot_3[B]/d/Saves/b.xml", "Pot_1[B]/d/Saves/1907"}, "line 3 names no file"},
        {{"0", "Pot_3[B]/d/Saves/b.xml", "Pot_1[B]/d/Saves/"}, "line 3 names no file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A world for each case, apart from the fixture's own, so that no trees, copies or slots
        // carry over.
        World world;
        world.files.CreateDirectory("Saves");
        auto tree = [&](const char* name, const char* date) {
            persistence_test::DocSpec spec;
            spec.date = date;
            world.files.WriteAllText(std::string("Saves/") + name, persistence_test::MakeDocument(spec));
        };
        // These dates order the trees b, c, a, which sorting by file name would not give.
        tree("a.xml", "2019-07-01-10-00-00");
        tree("b.xml", "2019-07-03-10-00-00");
        tree("c.xml", "2019-07-02-10-00-00");
        // An unfinished document yields no date, so it is listed after the dated ones rather than
        // dropped. The two files after it do not end in .xml and must stay out of the list.
        world.files.WriteAllText("Saves/d.xml", "<BonsaiSave><Tree>");
        world.files.WriteAllText("Saves/e.xml.damaged", "aside");
        world.files.WriteAllText("Saves/c.xml.bak", "backup");
        world.files.WriteLines("settings.bns", kResetLines);
        world.files.WriteLines("saveslots.bns", c.lines);
        auto* list = world.scene.CreateObject("Saves")->AddComponent<SaveSlots>();
        auto* loaded = world.scene.CreateObject("Settings")->AddComponent<ExternalFiles>();
        EXPECT_EQ(Lines(world.files, "saveslots.bns.damaged"), c.lines);
        EXPECT_TRUE(world.log.Contains("saveslots.bns is damaged (" + std::string(c.why))) << world.log.lines.front();
        // Pot_3 comes from the line that still names b.xml, even below a wrong version line. The
        // trees no readable line names are expected with Pot_2, Pot_1 and Pot_2, in list order.
        const std::vector<SaveSlot> expected = {SaveSlot("Pot_3", "memory:/Saves/b.xml"),
                                                SaveSlot("Pot_2", "memory:/Saves/c.xml"),
                                                SaveSlot("Pot_1", "memory:/Saves/a.xml"),
                                                SaveSlot("Pot_2", "memory:/Saves/d.xml")};
        EXPECT_EQ(list->l_oSaveSlots, expected);
        EXPECT_EQ(Lines(world.files, "saveslots.bns"), SettingsFile::WriteSlots(0, expected));
        // The settings file said -1; a rebuild points the last slot at entry 0, the newest tree,
        // and writes that back too.
        EXPECT_EQ(loaded->iLastSaveSlot, 0);
        EXPECT_EQ(Lines(world.files, "settings.bns")[2], "0");
    }
}

// Older builds rewrote a damaged list as "0" alone, and a list may go missing: trees left in Saves/
// without any slot are listed again, without a file set aside.
TEST_F(ExternalFilesTest, TreesInSavesBesideAListWithoutSlotsAreListedAgain) {
    // Either the list holds its version line alone or there is no file at all. Neither has slots
    // to lose, so nothing is set aside, but the tree on disk must still get a slot.
    for (const bool missing : {false, true}) {
        World world;
        world.files.CreateDirectory("Saves");
        world.files.WriteAllText("Saves/a.xml", persistence_test::MakeDocument({}));
        if (!missing) world.files.WriteLines("saveslots.bns", {"0"});
        auto* list = world.scene.CreateObject("Saves")->AddComponent<SaveSlots>();
        world.scene.CreateObject("Settings")->AddComponent<ExternalFiles>();
        EXPECT_EQ(list->l_oSaveSlots, std::vector<SaveSlot>{SaveSlot("Pot_1", "memory:/Saves/a.xml")}) << missing;
        EXPECT_FALSE(world.files.Exists("saveslots.bns.damaged"));
        EXPECT_TRUE(world.log.Contains("The save-slot list is rebuilt with the 1 tree documents found in Saves"));
    }
}

TEST_F(ExternalFilesTest, SettersWriteThrough) {
    Start();
    settings->SetVolumes(0.3f, 0.0001f);
    settings->SetLastSaveSlot(2);
    settings->SetLockDecos(true);
    const std::vector<std::string> lines = Lines(files, "settings.bns");
    EXPECT_EQ(lines[2], "2");
    // Volumes are written without the digits of their binary rounding (not 0.300000012) and
    // without an exponent for small values.
    EXPECT_EQ(lines[3], "0.3");
    EXPECT_EQ(lines[4], "0.0001");
    EXPECT_EQ(lines[12], "True");
}

TEST_F(ExternalFilesTest, TutorialStepsAndPopupsAreAddedOnceButAlwaysSaved) {
    Start();
    settings->AddCompletedTutStep("PlaceDecorations");
    const int writes = files.WriteCount("settings.bns");
    // "Place" is part of the recorded "PlaceDecorations" and so counts as recorded: the text stays
    // as it is, but the file is written once more.
    settings->AddCompletedTutStep("Place");
    EXPECT_EQ(settings->sTutorial, "PlaceDecorations");
    EXPECT_EQ(files.WriteCount("settings.bns"), writes + 1);

    // A finished popup is stored with the delimiter [P] behind its name, and repeating the call
    // adds no second entry.
    settings->AddCompletedPopup("Intro");
    settings->AddCompletedPopup("Intro");
    EXPECT_EQ(settings->sOnceOffPopups, "Intro[P]");
    EXPECT_TRUE(settings->IsPopupComplete("Intro"));
    EXPECT_FALSE(settings->IsPopupComplete("Rating"));
    EXPECT_EQ(Lines(files, "settings.bns")[17], "Intro[P]");
}

TEST_F(ExternalFilesTest, SwitchingNotificationsOffCancelsScheduledOnes) {
    Start();
    auto* reminders = scene.CreateObject("Notifications")->AddComponent<NotificationManager>();
    reminders->Notifications = {{"Your bonsai misses you", 24.0f}};
    scene.Step(0.1f); // scheduled at its first frame
    const engine::RecordingNotificationService& device = scene.Service<engine::PlatformServices>().ownNotifications();
    ASSERT_EQ(device.pending.size(), 1u);
    // Switching on what is already on neither cancels the reminder nor schedules it twice.
    settings->ToggleNotifications(true);
    EXPECT_EQ(device.pending.size(), 1u);
    settings->ToggleNotifications(false);
    EXPECT_TRUE(device.pending.empty());
    EXPECT_EQ(Lines(files, "settings.bns")[16], "False");
}

TEST_F(ExternalFilesTest, AFailedWriteLeavesThePreviousFileWhole) {
    Start();
    settings->SetLastSaveSlot(1);
    // Set only after slot 1 is on disk, so the write of slot 2 is the one that fails. The file
    // must still say 1, and the failure is logged.
    files.FailNextWrites(1);
    settings->SetLastSaveSlot(2);
    EXPECT_EQ(Lines(files, "settings.bns")[2], "1");
    EXPECT_TRUE(log.Contains("Could not write"));
}

} // namespace
