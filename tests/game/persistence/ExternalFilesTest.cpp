// The settings file and the save-slot list: first start, version checks, older and damaged layouts,
// streaks and the write-through setters.
#include "persistence/ExternalFiles.h"

#include "PersistenceFixture.h"
#include "persistence/SaveSlots.h"

using namespace Verdane;
using persistence_test::Lines;

namespace {

const std::vector<std::string> kResetLines = {"7",     "-1",    "-1",         "0.6",        "1",     "False",
                                              "False", "True",  "False",      "2019-07-04", "2019-07-04", "False",
                                              "False", "",      "False",      "True",       "True",  ""};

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

TEST_F(ExternalFilesTest, FirstStartWritesTheResetSettingsAndAnEmptySlotList) {
    Start();
    EXPECT_EQ(Lines(files, "settings.bns"), kResetLines);
    EXPECT_EQ(files.ReadAllText("saveslots.bns"), "0\n");
    EXPECT_EQ(settings->iLastSaveSlot, -1);
    EXPECT_TRUE(slots->l_oSaveSlots.empty());
}

TEST_F(ExternalFilesTest, AnyOtherVersionResetsEverythingIncludingTheLastSlot) {
    for (const char* version : {"6", "", "seven", "8"}) {
        std::vector<std::string> lines = kResetLines;
        lines[0] = version;
        lines[2] = "2";
        lines[3] = "0.25";
        WriteSettings(lines);
        engine::Scene fresh;
        fresh.Service<engine::PlatformServices>().SetFiles(&files);
        fresh.Service<engine::PlatformServices>().SetClock(&clock);
        ExternalFiles* loaded = fresh.CreateObject("Settings")->AddComponent<ExternalFiles>();
        EXPECT_EQ(loaded->iLastSaveSlot, -1) << version;
        EXPECT_EQ(Lines(files, "settings.bns"), kResetLines) << version;
    }
}

TEST_F(ExternalFilesTest, ThirteenLineLayoutLoadsKeepsNewerDefaultsAndIsRewrittenWithEighteen) {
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
    EXPECT_FALSE(log.Contains("settings.bns has no line"));
}

TEST_F(ExternalFilesTest, StreakBreaksOnlyWhenADayWasMissed) {
    struct Case {
        engine::DateTime now;
        engine::DateTime expectedStart;
        int streak;
    };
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
        EXPECT_EQ(loaded->dtStreakStart, c.expectedStart) << c.now.day;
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
}

TEST_F(ExternalFilesTest, SlotLinesSplitAtTheFirstMarkerAndLinesWithoutOneAreSkipped) {
    WriteSettings(kResetLines);
    files.WriteLines("saveslots.bns", {"0", "Pot_1[B]/old/place/Saves/190704_061509_37.xml", "garbage line",
                                       "Pot_2[B]odd[B]name.xml", "[B]"});
    Start();
    ASSERT_EQ(slots->l_oSaveSlots.size(), 3u);
    EXPECT_EQ(slots->l_oSaveSlots[0], SaveSlot("Pot_1", "/old/place/Saves/190704_061509_37.xml"));
    EXPECT_EQ(slots->l_oSaveSlots[1], SaveSlot("Pot_2", "odd[B]name.xml"));
    EXPECT_EQ(slots->l_oSaveSlots[2], SaveSlot("", ""));
    EXPECT_TRUE(log.Contains("saveslots.bns line 3 has no \"[B]\" and is skipped"));
}

TEST_F(ExternalFilesTest, SlotFileOfAnotherVersionIsRewrittenWithoutSlots) {
    WriteSettings(kResetLines);
    files.WriteLines("saveslots.bns", {"1", "Pot_1[B]a.xml"});
    Start();
    EXPECT_TRUE(slots->l_oSaveSlots.empty());
    EXPECT_EQ(Lines(files, "saveslots.bns"), std::vector<std::string>{"0"});
}

TEST_F(ExternalFilesTest, SettersWriteThrough) {
    Start();
    settings->SetVolumes(0.3f, 0.0001f);
    settings->SetLastSaveSlot(2);
    settings->SetLockDecos(true);
    const std::vector<std::string> lines = Lines(files, "settings.bns");
    EXPECT_EQ(lines[2], "2");
    EXPECT_EQ(lines[3], "0.3");
    EXPECT_EQ(lines[4], "0.0001");
    EXPECT_EQ(lines[12], "True");
}

TEST_F(ExternalFilesTest, TutorialStepsAndPopupsAreAddedOnceButAlwaysSaved) {
    Start();
    settings->AddCompletedTutStep("PlaceDecorations");
    const int writes = files.WriteCount("settings.bns");
    settings->AddCompletedTutStep("Place");
    EXPECT_EQ(settings->sTutorial, "PlaceDecorations");
    EXPECT_EQ(files.WriteCount("settings.bns"), writes + 1);

    settings->AddCompletedPopup("Intro");
    settings->AddCompletedPopup("Intro");
    EXPECT_EQ(settings->sOnceOffPopups, "Intro[P]");
    EXPECT_TRUE(settings->IsPopupComplete("Intro"));
    EXPECT_FALSE(settings->IsPopupComplete("Rating"));
    EXPECT_EQ(Lines(files, "settings.bns")[17], "Intro[P]");
}

TEST_F(ExternalFilesTest, SwitchingNotificationsOffCancelsScheduledOnes) {
    Start();
    int cancels = 0;
    settings->fnCancelAllNotifications = [&] { ++cancels; };
    settings->ToggleNotifications(true);
    settings->ToggleNotifications(false);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(Lines(files, "settings.bns")[16], "False");
}

TEST_F(ExternalFilesTest, AFailedWriteLeavesThePreviousFileWhole) {
    Start();
    settings->SetLastSaveSlot(1);
    files.FailNextWrites(1);
    settings->SetLastSaveSlot(2);
    EXPECT_EQ(Lines(files, "settings.bns")[2], "1");
    EXPECT_TRUE(log.Contains("Could not write"));
}

} // namespace
