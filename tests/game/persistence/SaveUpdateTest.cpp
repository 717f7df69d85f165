// A save brings the document of the last save, or of the file opened, up to date in place. Whatever
// that document held and whatever changed since, the text must be exactly what a new one gives.
#include <functional>

#include "TreeDocumentText.h"
#include "TreeWorld.h"
#include "engine/platform/FileSystem.h"
#include "persistence/TreeDocumentWriter.h"
#include "simulation/Node.h"

using namespace Verdane;
using persistence_test::DocSpec;
using persistence_test::MakeDocument;

namespace {

constexpr float kDay = 86400.0f;

class SaveUpdateTest : public ::testing::Test, public persistence_test::TreeWorld {
protected:
    void SetUp() override { files.CreateDirectory("Saves"); }

    // Days played back as fast growth, one at a time, watered each morning.
    void GrowDays(int a_iDays) {
        for (int day = 0; day < a_iDays; ++day) {
            water->SetWaterLevel(1.0f);
            clock.AdvanceSeconds(static_cast<int64_t>(kDay));
            time->PassTime(kDay);
            time->UI_StartFastGrowthButton();
            for (int frame = 0; frame < 300 && time->oGrowthMode != GrowthMode::Normal; ++frame) Frames(1);
            ASSERT_EQ(time->oGrowthMode, GrowthMode::Normal);
        }
    }

    // The save's text against a document built afresh from the same tree, line by line so a
    // difference is reported where it is.
    void ExpectSaveAsNewDocument(const std::string& a_sWhat) {
        ASSERT_TRUE(saver->Save("Saves/check.xml")) << a_sWhat;
        std::string fresh;
        TreeDocumentWriter::ToText(*saver->BuildDocument(), fresh);
        const std::vector<std::string> saved = engine::SplitLines(Text("Saves/check.xml"));
        const std::vector<std::string> expected = engine::SplitLines(fresh);
        for (size_t i = 0; i < std::min(saved.size(), expected.size()); ++i)
            ASSERT_EQ(saved[i], expected[i]) << a_sWhat << ", line " << i + 1;
        ASSERT_EQ(saved.size(), expected.size()) << a_sWhat;
    }

    // Cut at its first node, the branch goes whole.
    void CutOffLastBranch() {
        const size_t count = Branches().size();
        Branch* branch = Branches().back();
        branch->BrokenNodes.push_back(branch->nNodes.front().get());
        Frames(3);
        ASSERT_EQ(Branches().size(), count - 1);
    }

    Node& TrunkNode(size_t a_iIndex) { return *Branches().front()->nNodes.at(a_iIndex); }
};

TEST_F(SaveUpdateTest, EveryChangeBetweenSavesIsWrittenAsANewDocumentWouldBe) {
    time->ResetTime();
    time->oGrowthMode = GrowthMode::Normal;
    GrowDays(8);
    ASSERT_GT(Branches().size(), 2u);
    ASSERT_GT(Branches().front()->NodeCount(), 10);
    scene->time().timeScale = 0.0f; // only the changes below may happen between saves
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"nothing", [] {}},
        {"a radius", [&] { TrunkNode(3).fRadius += 0.25f; }},
        {"a position", [&] { TrunkNode(5).vPosition.x = -0.001234f; }},
        {"minus zero, written as 0", [&] { TrunkNode(5).vFinalPosition.z = -0.0f; }},
        {"a longer number", [&] { TrunkNode(2).fRadius = 1.234567e-7f; }},
        {"a shorter number", [&] { TrunkNode(2).fRadius = 2.0f; }},
        {"the reached flag", [&] { TrunkNode(1).bHasReachedFinalLength = !TrunkNode(1).bHasReachedFinalLength; }},
        {"weeds", [&] { weeds->SpawnWeedsTimer(2.0f * kDay); }},
        {"a weed pulled", [&] {
             ASSERT_FALSE(weeds->LiveWeeds().empty());
             weeds->RemoveWeed(weeds->LiveWeeds().front());
             Frames(1);
         }},
        {"a decoration", [&] { decorations->placed.push_back({"Lantern", 0.75f, {1, 2, 3}, {0, 90, 0}}); }},
        {"the name", [&] { tree->SetTreeName("Old\x01 Pine"); }},
        {"a week of growth", [&] {
             scene->time().timeScale = 1.0f;
             GrowDays(7);
             scene->time().timeScale = 0.0f;
         }},
        {"a branch cut", [&] { CutOffLastBranch(); }},
        {"the trunk's tip cut short", [&] {
             Branch& trunk = *Branches().front();
             ASSERT_FALSE(trunk.nNodes.back()->bHasChildBranch);
             trunk.nNodes.pop_back();
         }},
        {"an undo", [&] {
             saver->StoreStep();
             CutOffLastBranch();
             saver->Undo();
             Frames(1);
         }},
        {"no weeds or decorations", [&] {
             weeds->DestroyAllWeeds();
             decorations->placed.clear();
             Frames(1);
         }},
    };
    ExpectSaveAsNewDocument("first save");
    for (const auto& [what, change] : changes) {
        change();
        ExpectSaveAsNewDocument(what);
    }
}

TEST_F(SaveUpdateTest, AMuchUpdatedDocumentIsBuiltAnewInAFrameWithoutASave) {
    scene->time().timeScale = 0.0f;
    for (int i = 0; i < SaveLoadTree::kUpdatesPerFreshDocument; ++i) {
        TrunkNode(0).fRadius += 0.001f;
        ASSERT_TRUE(saver->Save("Saves/check.xml"));
    }
    ASSERT_GE(saver->SavedDocumentUpdates(), SaveLoadTree::kUpdatesPerFreshDocument);
    // A frame that saves writes into the old document still; the next one, without a save, renews it.
    saver->SaveToSaveSlot(0);
    Frames(1);
    EXPECT_GT(saver->SavedDocumentUpdates(), SaveLoadTree::kUpdatesPerFreshDocument);
    Frames(1);
    EXPECT_EQ(saver->SavedDocumentUpdates(), 0);
    TrunkNode(1).fRadius += 0.5f;
    ExpectSaveAsNewDocument("after the renewal");
}

// Files written by hand or by older builds, opened and saved again: the writer's own form comes
// back however the file put things.
TEST_F(SaveUpdateTest, AnOpenedFileIsSavedInTheWritersFormWhateverItsOwn) {
    const std::string node = "<Node><Position><x>0</x><y>1</y><z>0</z></Position><FinalPosition><x>0</x><y>1</y><z>0</z>"
                             "</FinalPosition><Radius>0.5</Radius><ReachedFinalLength>True</ReachedFinalLength></Node>";
    const auto withNode = [&](const std::string& a_sNode) {
        DocSpec spec;
        spec.trunkNodes = 11;
        std::string doc = MakeDocument(spec);
        const size_t at = doc.find("</NodeList>");
        return doc.insert(at, a_sNode);
    };
    const std::vector<std::pair<std::string, std::string>> documents = {
        {"numbers in other forms", MakeDocument(DocSpec{})}, // "1.000000", as printf writes them
        {"a node in the writer's form", withNode(node)},
        {"attributes", withNode(R"(<Node kind="a"><Position at="1"><x>0</x><y>1</y><z>0</z></Position><FinalPosition><x>0</x><y>1</y><z>0</z></FinalPosition><Radius>0.5</Radius><ReachedFinalLength>True</ReachedFinalLength></Node>)")},
        {"comments and white space", withNode("\n  <!-- a note -->\n  " + node + "\n  ")},
        {"character data", withNode("<Node><Position><x>0</x><y>1</y><z>0</z></Position><FinalPosition><x>0</x><y>1</y><z>0</z>"
                                     "</FinalPosition><Radius><![CDATA[0.5]]></Radius><ReachedFinalLength>True</ReachedFinalLength></Node>")},
        {"padded values", withNode("<Node><Position><x> 0</x><y>1 </y><z>0</z></Position><FinalPosition><x>0</x><y>1</y><z>0</z>"
                                    "</FinalPosition><Radius>0.50</Radius><ReachedFinalLength>true</ReachedFinalLength></Node>")},
        {"children in another order", withNode("<Node><FinalPosition><x>0</x><y>1</y><z>0</z></FinalPosition><Position><x>0</x>"
                                                "<y>1</y><z>0</z></Position><ReachedFinalLength>True</ReachedFinalLength><Radius>0.5</Radius></Node>")},
        // Read through the parsed elements, as the text is not laid out as the writer lays it out.
        {"entities, spaces in tags, line ends", withNode("<Node>\r\n\t<Position ><x>&#48;</x><y>1</y><z>0</z></Position>"
                                                          "<FinalPosition><x>0</x><y>1</y><z>0</z></FinalPosition >\r\n"
                                                          "<Radius>0.5</Radius><ReachedFinalLength>True</ReachedFinalLength></Node>")},
        {"unknown elements", withNode("<Extra/>" + node.substr(0, node.size() - 7) + "<Colour>red</Colour></Node><Stray>1</Stray>")},
        {"legacy type index and leftovers", [] {
             DocSpec spec;
             spec.treeHeader = "<TreeColIndex>2</TreeColIndex>";
             spec.extra = "<SAVELOCKED>x</SAVELOCKED><Notes>kept by an old build</Notes>";
             return MakeDocument(spec);
         }()},
    };
    for (const auto& [what, text] : documents) {
        files.WriteAllText("Saves/tree.xml", text);
        saver->Load("Saves/tree.xml");
        Frames(1);
        ASSERT_GE(Branches().front()->NodeCount(), 11) << what << " did not open";
        ExpectSaveAsNewDocument(what);
        // And once more, now from the document that save left.
        TrunkNode(0).fRadius += 1.0f;
        ExpectSaveAsNewDocument(what + ", saved again");
    }
    // The writer's own file, reopened: its nodes are taken as written, and a change still shows.
    saver->Load("Saves/check.xml");
    Frames(1);
    TrunkNode(4).vPosition.y = 17.5f;
    TrunkNode(6).bHasReachedFinalLength = false;
    ExpectSaveAsNewDocument("the writer's own file, changed");
}

} // namespace
