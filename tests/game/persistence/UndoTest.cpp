// The undo history: captures of the whole tree before a cut, restored newest first.
#include "TreeDocumentText.h"
#include "TreeWorld.h"
#include "engine/ui/Button.h"
#include "ui/InGameMenu.h"

using namespace Verdane;

namespace {

// Starts each test on a loaded 20-node trunk, long enough to get no young-tree allowance, with a
// menu whose undo button can be watched.
class UndoTest : public ::testing::Test, public persistence_test::TreeWorld {
protected:
    void SetUp() override {
        files.CreateDirectory("Saves");
        menu = scene->CreateObject("UICanvas")->AddComponent<InGameMenu>();
        undo = scene->CreateObject("UndoButton")->AddComponent<engine::Button>();
        menu->oUndoButton = undo->gameObject();
        slots->l_oSaveSlots = {SaveSlot("Pot_1", "/old/Saves/tree.xml")};
        settings->SetLastSaveSlot(0);
        persistence_test::DocSpec spec;
        spec.trunkNodes = 20;
        // This is the file's first write; the write counts checked below include it.
        files.WriteAllText("Saves/tree.xml", persistence_test::MakeDocument(spec));
        saver->Load("Saves/tree.xml");
        time->ResetTime();
        Frames(1);
    }
    // Drops the trunk's top nodes, as a cut would.
    void Cut(int a_iKeep) {
        Branch* trunk = Branches().front();
        // Shrinking the list destroys the dropped nodes, so pointers to them are invalid
        // afterwards. a_iKeep must not exceed the current count, or resize would append empty
        // nodes.
        trunk->nNodes.resize(static_cast<size_t>(a_iKeep));
    }
    // An offered undo is read from the button being interactable, not from its object being
    // active.
    bool Shown() const { return undo->interactable; }
    InGameMenu* menu = nullptr;
    engine::Button* undo = nullptr;
};

// Equal captures must not be merged: three steps allow three undos. The button stays usable until
// the last step is spent.
TEST_F(UndoTest, ThreeIdenticalCapturesRestoreTheSameTreeThreeTimes) {
    const double age = time->GetTreeAge();
    for (int i = 0; i < 3; ++i) saver->StoreStep();
    EXPECT_TRUE(Shown());
    Cut(5);
    time->SetTreeAge(age + 10.0);
    for (int remaining = 2; remaining >= 0; --remaining) {
        saver->Undo();
        Frames(1);
        ASSERT_EQ(Branches().size(), 1u);
        EXPECT_EQ(Branches().front()->NodeCount(), 20);
        EXPECT_DOUBLE_EQ(time->GetTreeAge(), age);
        EXPECT_EQ(saver->l_oUndoSteps.size(), static_cast<size_t>(remaining));
        EXPECT_EQ(Shown(), remaining > 0);
        // One write from SetUp plus one for each undo so far: 2, 3, then 4.
        EXPECT_EQ(files.WriteCount("Saves/tree.xml"), 1 + (2 - remaining) + 1);
        // Cuts again so the next undo has something to restore. After the last pass it leaves the
        // 5 nodes that the undo on an empty history must not change.
        Cut(5);
    }
    saver->Undo(); // an empty history does nothing
    EXPECT_EQ(Branches().front()->NodeCount(), 5);
    saver->StoreStep();
    EXPECT_TRUE(Shown());
}

// A step is kept as the reader's document rather than the XML: undoing must still give back, node
// for node, the tree the save before the cut would have written.
TEST_F(UndoTest, AnUndoGivesBackTheDocumentOfTheTreeBeforeTheCut) {
    // Renders the live tree as document text without touching the file, so the states before and
    // after can be compared exactly.
    auto text = [this] {
        std::string out;
        TreeDocumentWriter::ToText(*saver->BuildDocument(), out);
        return out;
    };
    Branch* trunk = Branches().front();
    trunk->nNodes[7]->fRadius = 0.123456789f; // more digits than the document keeps
    trunk->nNodes[19]->bHasReachedFinalLength = false;
    const std::string before = text();
    saver->StoreStep();
    // Nodes 7 and 19, altered above, are both among those removed, so their values can only come
    // back from the stored step.
    Cut(6);
    saver->Undo();
    EXPECT_EQ(text(), before);
}

// The decoration, weed and water level are changed after the capture, and undo must not roll them
// back. It also reports no time away, since the trunk is too long for the allowance.
TEST_F(UndoTest, UndoKeepsDecorationsWeedsAndWaterAsTheyAreNow) {
    saver->StoreStep();
    decorations->placed.push_back({"Gnome", 0.7f, {1, 0, 1}, {0, 45, 0}});
    water->SetWaterLevel(0.2f);
    weeds->LoadWeed("Clover", {40, 0, 40}, {}, {1, 1, 1});
    const size_t weedCount = weeds->LiveWeeds().size();
    saver->Undo();
    EXPECT_EQ(decorations->placed.size(), 1u);
    EXPECT_FLOAT_EQ(water->CurrentWaterLevel(), 0.2f);
    EXPECT_EQ(weeds->LiveWeeds().size(), weedCount);
    EXPECT_FLOAT_EQ(saver->LastOfflineSeconds(), 0.0f);
}

// Four nodes are under the limit of ten, so restoring them grants the two days just as loading a
// file does.
TEST_F(UndoTest, UndoOnAYoungTrunkStillHandsTheAllowanceToTheClock) {
    Cut(4);
    saver->StoreStep();
    saver->Undo();
    EXPECT_FLOAT_EQ(saver->LastOfflineSeconds(), 172800.0f);
}

TEST_F(UndoTest, OpeningAnotherTreeDiscardsTheHistory) {
    saver->StoreStep();
    // Even reloading the same path counts as opening another tree, so its old steps cannot be
    // applied.
    saver->Load("Saves/tree.xml");
    EXPECT_TRUE(saver->l_oUndoSteps.empty());
    EXPECT_FALSE(Shown());
}

} // namespace
