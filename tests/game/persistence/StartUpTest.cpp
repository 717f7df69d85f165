// Start-up as the main scene runs it: settings and slot list read, the last slot opened or the first
// slot created, and slots made and switched the way the main menu does.
#include "TreeWorld.h"
#include "decoration/PotSelection.h"

using namespace Verdane;

namespace {

class StartUpTest : public ::testing::Test, public persistence_test::TreeWorld {
protected:
    // The scene as the game assembles it, plus the pot templates (a body and a soil part) and the
    // pot loader.
    void OpenGame() {
        Open(false);
        for (const char* pot : {"Pot_1", "Pot_2"})
            scene->resources().AddTemplate(std::string("Prefabs/Pots/") + pot, [pot](engine::Scene& s, engine::Transform* p) {
                engine::SceneObject* root = s.CreateObject(pot, p);
                s.CreateObject("Body", root->transform());
                s.CreateObject("Dirt", root->transform());
                return root;
            });
        pots = scene->CreateObject("Pot")->AddComponent<PotSelection>();
        Frames(1);
    }
    std::string Shown() const { return pots->oLastPot ? pots->oLastPot->name : "<none>"; }
    PotSelection* pots = nullptr;
};

TEST_F(StartUpTest, FirstStartCreatesSlotZeroWithPotOneAndAFreshTree) {
    OpenGame();
    ASSERT_EQ(slots->l_oSaveSlots.size(), 1u);
    EXPECT_EQ(slots->l_oSaveSlots[0].sPotName, "Pot_1");
    EXPECT_EQ(settings->iLastSaveSlot, 0);
    EXPECT_EQ(persistence_test::Lines(files, "settings.bns")[2], "0");
    const std::string path = slots->l_oSaveSlots[0].GetPersistantFilePath();
    EXPECT_EQ(path.rfind("Saves/190704_060509_", 0), 0u) << path;
    EXPECT_TRUE(files.Exists(path));
    EXPECT_EQ(persistence_test::Lines(files, "saveslots.bns"),
              (std::vector<std::string>{"0", "Pot_1[B]" + files.FullPath(path)}));
    EXPECT_EQ(Shown(), "Pot_1");
    EXPECT_EQ(Branches().size(), 1u);
    EXPECT_EQ(time->oGrowthMode, GrowthMode::Paused); // the new tree's 48 hours wait for fast growth
}

TEST_F(StartUpTest, TheNextStartOpensTheLastSlotWithTheTimeAway) {
    OpenGame();
    const std::string path = slots->l_oSaveSlots[0].GetPersistantFilePath();
    tree->SetTreeName("Mine");
    saver->SaveToSaveSlot(settings->iLastSaveSlot);
    Frames(1);
    clock.AdvanceSeconds(86400);
    OpenGame();
    EXPECT_EQ(slots->l_oSaveSlots[0].GetPersistantFilePath(), path);
    EXPECT_EQ(tree->GetTreeName(), "Mine");
    // A two-node trunk is young, so it gets the allowance on top of the day away.
    EXPECT_FLOAT_EQ(saver->LastOfflineSeconds(), 86400.0f + 172800.0f);
    EXPECT_EQ(time->oGrowthMode, GrowthMode::Paused);
}

TEST_F(StartUpTest, MenuCreatesSlotsWithAlternatingPotsAndNeverLeavesGaps) {
    OpenGame();
    slots->ShowSlot(1);
    scene->time().frameCount += 1; // a new tree per frame, as the carousel makes them
    slots->ShowSlot(2);
    const int shown = slots->ShowSlot(7);
    ASSERT_EQ(slots->l_oSaveSlots.size(), 3u);
    EXPECT_EQ(slots->l_oSaveSlots[0].sPotName, "Pot_1");
    EXPECT_EQ(slots->l_oSaveSlots[1].sPotName, "Pot_2");
    EXPECT_EQ(slots->l_oSaveSlots[2].sPotName, "Pot_1");
    EXPECT_EQ(settings->iLastSaveSlot, 2);
    EXPECT_EQ(shown, 2);
    // Every slot has its own file, even those made within one second.
    EXPECT_NE(slots->l_oSaveSlots[0].GetPersistantFilePath(), slots->l_oSaveSlots[1].GetPersistantFilePath());
    EXPECT_NE(slots->l_oSaveSlots[1].GetPersistantFilePath(), slots->l_oSaveSlots[2].GetPersistantFilePath());
    slots->ShowSlot(0);
    EXPECT_EQ(settings->iLastSaveSlot, 0);
    EXPECT_EQ(Shown(), "Pot_1");
}

TEST_F(StartUpTest, ASlotWhoseFileVanishedIsRepointedEvenWhenItIsNotTheLastUsed) {
    OpenGame();
    slots->ShowSlot(1);
    const std::string vanished = slots->l_oSaveSlots[0].GetPersistantFilePath();
    const std::string other = slots->l_oSaveSlots[1].GetPersistantFilePath();
    files.Delete(vanished);
    clock.AdvanceSeconds(5);
    slots->LoadSlot(0, false);
    EXPECT_NE(slots->l_oSaveSlots[0].GetPersistantFilePath(), vanished);
    EXPECT_EQ(slots->l_oSaveSlots[1].GetPersistantFilePath(), other);
    EXPECT_TRUE(files.Exists(slots->l_oSaveSlots[0].GetPersistantFilePath()));
    EXPECT_EQ(settings->iLastSaveSlot, 1);
}

TEST_F(StartUpTest, AMissingPotTemplateShowsTheFirstPotAndStillOpensTheTree) {
    OpenGame();
    slots->ShowSlot(1);
    ASSERT_EQ(Shown(), "Pot_2");
    slots->ChangePot(0, "Pot_9");
    slots->LoadSlot(0, true);
    EXPECT_EQ(Shown(), "Pot_1");
    EXPECT_EQ(slots->l_oSaveSlots[0].sPotName, "Pot_9"); // opening a slot never rewrites its pot
    EXPECT_EQ(Branches().size(), 1u);
    EXPECT_TRUE(log.Contains("No pot template named Pot_9"));
}

} // namespace
