// Rebuilding a tree from its document: time away, the young-tree allowance, legacy documents,
// tolerated gaps, and damaged files that must survive for recovery.
#include "TreeDocumentText.h"
#include "TreeWorld.h"
#include "engine/serial/NetNumberFormat.h"
#include "simulation/LeafGrowth.h"

using namespace Verdane;
using persistence_test::DocSpec;
using persistence_test::MakeDocument;
using persistence_test::Vec;

namespace {

// Seconds in a day. The documents loaded here with the default date come out exactly this far
// behind the test clock, so it is the time away that a load should report before any allowance is
// added.
constexpr float kDay = 86400.0f;

// Each test starts on an open game: the TreeWorld constructor has already built the scene and run
// a frame before SetUp swaps in a known slot list. Tests then write a document, call Load and read
// the outcome from the managers that TreeWorld points to.
class TreeLoadingTest : public ::testing::Test, public persistence_test::TreeWorld {
protected:
    void SetUp() override {
        files.CreateDirectory("Saves");
        // The recorded path names a folder that does not exist here. The slot still resolves to
        // "Saves/tree.xml" in the data folder, which is the file the tests write.
        slots->l_oSaveSlots = {SaveSlot("Pot_1", "/old/Saves/tree.xml")};
        settings->SetLastSaveSlot(0);
        Frames(1);
    }
    // Overwrites the slot's file and loads it at once. No frame runs in between, so checks made
    // straight afterwards see the state the load itself left.
    void LoadText(const std::string& a_sText) {
        files.WriteAllText("Saves/tree.xml", a_sText);
        saver->Load("Saves/tree.xml");
    }
    // Registers a builder under a template path so that a decoration pack named in a document can
    // be found. A pack without such a registration counts as missing.
    void AddDecorationTemplate(const std::string& a_sPath) {
        scene->resources().AddTemplate(a_sPath, [](engine::Scene& s, engine::Transform* parent) {
            return s.CreateObject("Deco", parent);
        });
    }
};

// The cases sit on both sides of the young-trunk limit: 9 nodes still earn the extra two days, 10
// do not. For 9 nodes the clock receives 86400 + 172800 = 259200 seconds, for 10 and 40 just the
// 86400.
TEST_F(TreeLoadingTest, ADayAwayWaitsAsFastGrowthAndOnlyYoungTrunksGetTheAllowance) {
    const struct {
        int nodes;
        float seconds;
    } cases[] = {{9, kDay + 172800.0f}, {10, kDay}, {40, kDay}};
    for (const auto& c : cases) {
        DocSpec spec;
        spec.trunkNodes = c.nodes;
        LoadText(MakeDocument(spec));
        EXPECT_FLOAT_EQ(saver->LastOfflineSeconds(), c.seconds) << c.nodes;
        EXPECT_FLOAT_EQ(time->fRemainingSecondsToPass, c.seconds) << c.nodes;
        EXPECT_EQ(time->oGrowthMode, GrowthMode::Paused) << c.nodes;
        // Leaves Paused again, so that the Paused expected in the next case has to come from that
        // case's own load.
        time->oGrowthMode = GrowthMode::Normal;
        ASSERT_EQ(Branches().size(), 1u);
        EXPECT_EQ(Branches().front()->NodeCount(), c.nodes);
        Frames(1);
    }
}

// Loads one document with a value for each manager and checks that it arrives there. The age must
// be the document's 792.5 although a day has passed, because time away is handed to the clock to
// be grown through and is not added to the age by the load.
TEST_F(TreeLoadingTest, TheDocumentsValuesReachTheTreeClockWaterAndWeeds) {
    DocSpec spec;
    spec.weeds = "<WeedSlot><WeedType>Clover</WeedType>" + Vec("WeedPosition", 30, 0, 40) +
                 Vec("WeedRotation", 0, 45, 0) + Vec("WeedScale", 2, 2, 2) + "<MaxScale>1</MaxScale><TimeToMax>5</TimeToMax></WeedSlot>";
    spec.trunkLeaf = "<Leaf>" + Vec("LeafRot", 0, 120, 0) + Vec("LeafScale", 7, 7, 7) + "</Leaf>";
    LoadText(MakeDocument(spec));
    EXPECT_EQ(tree->GetTreeName(), "Saved name");
    EXPECT_EQ(time->GetTreeStartDate(), (engine::DateTime{2019, 6, 1, 10, 0, 0}));
    EXPECT_DOUBLE_EQ(time->GetTreeAge(), 792.5);
    EXPECT_EQ(types->CurrentTreeType(), "Oak");
    EXPECT_FLOAT_EQ(water->CurrentWaterLevel(), 0.5f);
    ASSERT_EQ(weeds->LiveWeeds().size(), 1u);
    EXPECT_EQ(weeds->LiveWeeds().front()->gameObject()->name(), "Weed_Clover(Clone)");
    Branch* trunk = Branches().front();
    EXPECT_EQ(trunk->sBranchID, "Branch1");
    EXPECT_EQ(trunk->gameObject()->name(), "Branch");
    // Parent links are rebuilt, not only node data: the trunk's first node hangs on the tree's
    // seed node, and later ones on the node before them in the list.
    EXPECT_EQ(trunk->nNodes.front()->nParentNode, tree->nSeedNode.get());
    EXPECT_EQ(trunk->nNodes[3]->nParentNode, trunk->nNodes[2].get());
    EXPECT_EQ(trunk->oLeaf->transform()->localScale(), engine::Vector3(7, 7, 7));
    EXPECT_FLOAT_EQ(trunk->oLeaf->Rotation().y, 120.0f);
}

// Loads a weed, saves it again and looks at the text of the angles. Each must be written in the
// range from 0 up to but not including 360: -30 becomes 330, 400 becomes 40, and 720 and -360 both
// become 0.
TEST_F(TreeLoadingTest, WeedAnglesOutsideOneTurnAreWrittenBackWithinIt) {
    const struct {
        float x, y, z;
        const char* written;
    } cases[] = {
        {0, -30, 0, "<x>0</x><y>330</y><z>0</z>"},
        {720, 400, -360, "<x>0</x><y>40</y><z>0</z>"},
        {0, -0.00001f, 0, "<x>0</x><y>0</y><z>0</z>"}, // 360 - 1e-5 rounds to 360 in float
        {0, 359.5f, 0, "<x>0</x><y>359.5</y><z>0</z>"},
    };
    for (const auto& c : cases) {
        DocSpec spec;
        // This slot has no MaxScale or TimeToMax, unlike the one in the values test, and the weed
        // must still load for its rotation to be written back.
        spec.weeds = "<WeedSlot><WeedType>Clover</WeedType>" + Vec("WeedPosition", 30, 0, 40) +
                     Vec("WeedRotation", c.x, c.y, c.z) + Vec("WeedScale", 2, 2, 2) + "</WeedSlot>";
        LoadText(MakeDocument(spec));
        ASSERT_TRUE(saver->Save("Saves/tree.xml"));
        std::string text = files.ReadAllText("Saves/tree.xml").value_or("");
        // Strips all whitespace so the search does not depend on the writer's indentation. The
        // cast matters because std::isspace is undefined for negative char values.
        std::erase_if(text, [](char ch) { return std::isspace(static_cast<unsigned char>(ch)); });
        EXPECT_NE(text.find(std::string("<WeedRotation>") + c.written + "</WeedRotation>"), std::string::npos)
            << c.y << "\n" << text.substr(text.find("<WeedRotation>"), 80);
    }
}

TEST_F(TreeLoadingTest, LegacyDocumentKeepsTheNameAndUsesLegacyScales) {
    AddDecorationTemplate("Prefabs/Decorations/Gnome");
    // The two packs live under different template folders, so the loader has to look in both to
    // place them.
    AddDecorationTemplate("Prefabs/TimedUnlockDecorations/Lantern");
    const std::string slot = [] {
        auto one = [](const char* pack) {
            // The spaces around the pack name are deliberate: the name must be trimmed before it
            // is looked up.
            return std::string("<DecorationSlot><DecorationPack> ") + pack + " </DecorationPack>" +
                   "<DecorationScaleMultipler>0.9</DecorationScaleMultipler>" + Vec("DecorationPosition", 1, 2, 3) +
                   Vec("DecorationRotation", 30, 90, 10) + "</DecorationSlot>";
        };
        // Four slots, of which two can be placed. A pack with no template and a blank pack name
        // are skipped without failing the load.
        return one("Gnome") + one("Lantern") + one("Missing") + "<DecorationSlot><DecorationPack>  </DecorationPack></DecorationSlot>";
    }();
    for (const char* build : {"", "1.4", "not a number"}) {
        // Set anew for each build, because the 1.4 pass replaces the name with the document's
        // empty one.
        tree->SetTreeName("Kept");
        DocSpec spec;
        if (*build) spec.build = build;
        else spec.build.reset();
        spec.decorations = slot;
        spec.name = "";
        spec.trunkNodes = 30;
        spec.trunkLeaf = "<Leaf>" + Vec("LeafRot", 0, 10, 0) + Vec("LeafScale", 7, 7, 7) + "</Leaf>";
        LoadText(MakeDocument(spec));
        const bool legacy = std::string(build) != "1.4";
        EXPECT_EQ(tree->GetTreeName(), legacy ? "Kept" : "") << build;
        // Still two on the second and third pass, so a load replaces the decorations already
        // standing instead of adding to them.
        ASSERT_EQ(decorations->placed.size(), 2u) << build;
        for (const DecorationRecord& placed : decorations->placed) {
            EXPECT_FLOAT_EQ(placed.fScaleMultiplier, legacy ? 0.5f : 0.9f) << build;
            // The document says (30, 90, 10); only the turn about the vertical axis survives
            // loading.
            EXPECT_EQ(placed.vRotation, engine::Vector3(0, 90, 0));
            EXPECT_EQ(placed.vPosition, engine::Vector3(1, 2, 3));
        }
        // Decorations restored by a load are placed silently. The counter is not reset between
        // passes, so zero here covers the loads so far.
        EXPECT_EQ(decorations->sounds, 0);
        // With 30 trunk nodes the curve is read at 30 / 300 = 0.1, then scaled by the largest leaf
        // size. A legacy document's own LeafScale of 7 is ignored in favour of this.
        const float c = tree->oLeafGrowthCurve.Evaluate(30.0f / 300.0f) * BonsaiGlobal::fLeafMaxScale;
        const engine::Vector3 expected = legacy ? engine::Vector3(c, c, c) : engine::Vector3(7, 7, 7);
        EXPECT_EQ(Branches().front()->oLeaf->transform()->localScale(), expected) << build;
    }
    EXPECT_TRUE(log.Contains("BAD BAD THE BUILD VERSION FOR THIS SAVE IS NOT A FLOAT"));
}

// The old index element sits among the tree's children, next to the branches, so the loader has to
// tell it apart or it would count a second branch.
TEST_F(TreeLoadingTest, LegacyTypeIndexSetsTheTypeAndIsNotTakenForABranch) {
    DocSpec spec;
    spec.treeHeader = "<TreeColIndex>3</TreeColIndex>";
    LoadText(MakeDocument(spec));
    EXPECT_EQ(types->CurrentTreeType(), "Willow");
    EXPECT_EQ(Branches().size(), 1u);
}

TEST_F(TreeLoadingTest, ToleratedGapsFallBackAsDocumented) {
    // A readable document without name, type, age or water, and with a date that does not parse.
    // These gaps are tolerated, unlike the structural damage tested further down.
    const std::string doc = "<BonsaiSave><BuildVersion>2</BuildVersion><Date>yesterday</Date><Decorations/><Weeds/>"
                            "<Tree>" + persistence_test::Trunk(DocSpec{}) + "</Tree></BonsaiSave>";
    // Type and water are set to recognisable values first, since a document that omits them must
    // leave them as they were. Name, start date and age are not kept: they become empty, now and
    // zero.
    types->SetType("Oak");
    water->SetWaterLevel(0.25f);
    clock.Set({2019, 7, 4, 18, 5, 9});
    LoadText(doc);
    EXPECT_EQ(tree->GetTreeName(), "");
    EXPECT_EQ(time->GetTreeStartDate(), clock.Now());
    EXPECT_DOUBLE_EQ(time->GetTreeAge(), 0.0);
    EXPECT_EQ(types->CurrentTreeType(), "Oak");
    EXPECT_FLOAT_EQ(water->CurrentWaterLevel(), 0.25f);
    EXPECT_FLOAT_EQ(saver->LastOfflineSeconds(), 0.0f);
}

// The document is dated 19:05:09 and the clock stands at 18:05:09, so the difference is an hour
// below zero. It must count as no time away, and the age must not fall below the recorded 792.5.
TEST_F(TreeLoadingTest, ASaveFromTheFutureCountsNoTimeAway) {
    DocSpec spec;
    spec.date = "2019-07-04-19-05-09";
    LoadText(MakeDocument(spec));
    EXPECT_FLOAT_EQ(saver->LastOfflineSeconds(), 0.0f);
    EXPECT_FLOAT_EQ(time->fRemainingSecondsToPass, 0.0f);
    EXPECT_GE(time->GetTreeAge(), 792.5);
    EXPECT_TRUE(log.Contains("seconds in the future"));
    // The young-trunk allowance does not depend on the time away: with 3 nodes the result is 0 +
    // 172800.
    spec.trunkNodes = 3;
    LoadText(MakeDocument(spec));
    EXPECT_FLOAT_EQ(saver->LastOfflineSeconds(), 172800.0f);
}

TEST_F(TreeLoadingTest, AMissingFileGivesAFreshTreeAndRepointsTheSlot) {
    // Only a backup is present and it holds no tree document, so it cannot be loaded either. It
    // must be set aside under a new name with its text intact.
    files.WriteAllText("Saves/tree.xml.bak", "an older tree");
    saver->Load(slots->l_oSaveSlots[0].GetPersistantFilePath());
    EXPECT_EQ(files.ReadAllText("Saves/tree.xml.bak.damaged"), "an older tree");
    EXPECT_TRUE(log.Contains("Save is fucked, starting again. Probably should tell the user this."));
    ASSERT_EQ(Branches().size(), 1u);
    // A copy of the slot's new file name, taken after the load. The slot must have moved off the
    // missing file, and the list on disk must carry the same name, or the fresh tree would be lost
    // at the next start.
    const std::string recorded = slots->l_oSaveSlots[0].sTreeFileName;
    EXPECT_NE(recorded, "/old/Saves/tree.xml");
    EXPECT_TRUE(files.Exists(slots->l_oSaveSlots[0].GetPersistantFilePath()));
    EXPECT_EQ(persistence_test::Lines(files, "saveslots.bns")[1], "Pot_1[B]" + recorded);
}

// A slot line that names a folder or one of the game's own files is a missing tree: nothing of what it
// names is moved or deleted, and the slot's fresh tree saves as any other.
TEST_F(TreeLoadingTest, ASlotNamingAFolderOrAGameFileGetsAFreshTreeAndTouchesNothing) {
    // A folder with a tree-like name: the extension alone would pass it as a document, so the
    // loader must also see that it is not a file.
    files.CreateDirectory("Saves/folder.xml");
    files.WriteAllText("Popups.data", "record");
    files.WriteAllText("Popups.data.bak", "older record");
    for (const char* recorded : {"/d/Saves", "/d/Saves/", "/d/settings.bns", "/d/saveslots.bns", "/d/Popups.data",
                                 "/d/Saves/folder.xml", "/d/Saves/.."}) {
        SCOPED_TRACE(recorded);
        const std::string settingsText = files.ReadAllText("settings.bns").value_or("");
        slots->l_oSaveSlots = {SaveSlot("Pot_1", recorded)};
        // Cleared for each path, so the message checked below has to come from this pass.
        log.lines.clear();
        slots->LoadSlot(0, true);
        EXPECT_TRUE(files.IsDirectory("Saves"));
        EXPECT_TRUE(files.IsDirectory("Saves/folder.xml"));
        EXPECT_EQ(files.ReadAllText("Popups.data"), "record");
        EXPECT_EQ(files.ReadAllText("Popups.data.bak"), "older record");
        EXPECT_EQ(files.ReadAllText("settings.bns"), settingsText);
        // Setting a damaged tree aside renames it with this ending. Finding it on a file in the
        // data folder would mean one of the game's own files had been moved.
        for (const std::string& name : files.ListFiles("") ) EXPECT_EQ(name.find(".damaged"), std::string::npos) << name;
        EXPECT_TRUE(log.Contains("which is no tree document")) << recorded;
        ASSERT_EQ(Branches().size(), 1u);
        const std::string fresh = slots->l_oSaveSlots[0].GetPersistantFilePath();
        EXPECT_TRUE(SaveSlot::IsTreePath(fresh)) << fresh;
        EXPECT_TRUE(files.IsFile(fresh));
        // Counts writes around one save request and one frame: exactly one more write shows that
        // the repointed slot saves normally.
        const int writes = files.WriteCount(fresh);
        saver->SaveToSaveSlot(0);
        Frames(1);
        EXPECT_EQ(files.WriteCount(fresh), writes + 1) << "the fresh tree saves";
        files.Delete(fresh);
        files.Delete(fresh + ".bak");
    }
    // The guard also holds in Save itself, for a game file and for a folder with an .xml name,
    // whichever slot is current.
    EXPECT_FALSE(saver->Save("settings.bns"));
    EXPECT_FALSE(saver->Save("Saves/folder.xml"));
}

TEST_F(TreeLoadingTest, DamagedDocumentsAreNeverOverwrittenAndKeptForRecovery) {
    const std::string good = MakeDocument(DocSpec{});
    // Builds a damaged variant by cutting the first occurrence of a part. If the part is not
    // found, erase throws out_of_range, so a change in MakeDocument's wording fails the test
    // instead of quietly loading an undamaged document. The helper below behaves the same way.
    auto without = [&](const std::string& part) {
        std::string text = good;
        text.erase(text.find(part), part.size());
        return text;
    };
    auto replaced = [&](const std::string& part, const std::string& by) {
        std::string text = good;
        text.replace(text.find(part), part.size(), by);
        return text;
    };
    const std::string damaged[] = {
        good.substr(0, good.size() / 2),
        "",
        without("<Decorations></Decorations>"),
        replaced("<Tree>", "<Trees>"),
        replaced("<Radius>1</Radius>", "<Radius>wide</Radius>"),
        replaced("<Radius>1</Radius>", ""),
        replaced("<ReachedFinalLength>True</ReachedFinalLength>", "<ReachedFinalLength>yes</ReachedFinalLength>"),
        replaced("<y>0.000000</y>", ""),
        replaced("<ParentNode>0</ParentNode>", "<ParentNode>zero</ParentNode>"),
        replaced(persistence_test::Trunk(DocSpec{}), ""),
        [&] {
            // The text is well formed but a child branch names parent node 12. The same kind of
            // branch loads with parent 11 in the split-text test below, as that is the last node
            // of the default trunk.
            DocSpec spec;
            spec.trunkChildren = "<Branch><TreeObjectID>B</TreeObjectID><ParentNode>12</ParentNode>" +
                                 Vec("GrowthDirection", 1, 0, 0) + persistence_test::Nodes(2) + "<SubSegment/></Branch>";
            return MakeDocument(spec);
        }(),
    };
    int index = 0;
    for (const std::string& text : damaged) {
        SCOPED_TRACE(index++);
        // The previous pass pointed the slot at a new file, so it is set back before the next one.
        slots->l_oSaveSlots = {SaveSlot("Pot_1", "/old/Saves/tree.xml")};
        // Empties the folder so that no earlier fresh tree, backup or set-aside file can affect
        // this pass.
        for (const std::string& f : files.ListFiles("Saves")) files.Delete("Saves/" + f);
        files.WriteAllText("Saves/tree.xml", text);
        saver->Load("Saves/tree.xml");
        EXPECT_EQ(files.ReadAllText("Saves/tree.xml.damaged"), text);
        EXPECT_EQ(Branches().size(), 1u);
        // The fresh tree gets a file of its own, so later saves cannot land on the damaged one's
        // path.
        EXPECT_NE(slots->l_oSaveSlots[0].GetPersistantFilePath(), "Saves/tree.xml");
        EXPECT_TRUE(log.Contains("is damaged"));
        Frames(1);
    }
}

// A hand-edited value may hold a comment or a CDATA section; the whole text counts, as it did for the
// readers the document was first written for.
TEST_F(TreeLoadingTest, TextSplitByCommentsOrCdataIsReadWhole) {
    DocSpec spec;
    // Text, CDATA, a comment and a character reference for a space must join up as "Saved name". A
    // reader that took just the first piece would return "Sa".
    spec.name = "Sa<![CDATA[ved]]><!-- hand -->&#32;name";
    spec.watering = "<Watering><WaterLevel>0.<!-- x -->25</WaterLevel></Watering>";
    // The parent joins to 11, the trunk's last node. Reading only the first piece would give node
    // 1, which is also valid, so the error would show only in the parent check below.
    spec.trunkChildren = "<Branch><TreeObjectID>B<!-- y -->2</TreeObjectID><ParentNode>1<![CDATA[1]]></ParentNode>" +
                         Vec("GrowthDirection", 1, 0, 0) + persistence_test::Nodes(2) + "<SubSegment/></Branch>";
    std::string text = MakeDocument(spec);
    // 18 is the length of the text being replaced. The first match is the trunk's first node,
    // which is why its radius is the one checked.
    text.replace(text.find("<Radius>1</Radius>"), 18, "<Radius>2<!-- z -->.5</Radius>");
    LoadText(text);
    EXPECT_EQ(tree->GetTreeName(), "Saved name");
    EXPECT_FLOAT_EQ(water->CurrentWaterLevel(), 0.25f);
    ASSERT_EQ(Branches().size(), 2u);
    EXPECT_FLOAT_EQ(Branches()[0]->nNodes[0]->fRadius, 2.5f);
    EXPECT_EQ(Branches()[1]->sBranchID, "B2");
    EXPECT_EQ(Branches()[1]->nParentNode, Branches()[0]->nNodes[11].get());
}

TEST_F(TreeLoadingTest, ADamagedFileFallsBackToItsBackup) {
    DocSpec older;
    older.name = "From backup";
    files.WriteAllText("Saves/tree.xml", MakeDocument(older));
    // Writing with keepBackup moves the good document to the backup, leaving the broken text as
    // the main file.
    files.WriteAllText("Saves/tree.xml", "<BonsaiSave><Tree>", {.keepBackup = true});
    saver->Load("Saves/tree.xml");
    EXPECT_EQ(tree->GetTreeName(), "From backup");
    EXPECT_EQ(files.ReadAllText("Saves/tree.xml.damaged"), "<BonsaiSave><Tree>");
    // The backup is put back as the main file, so the slot keeps its path, unlike a damaged file
    // with no usable backup.
    EXPECT_EQ(files.ReadAllText("Saves/tree.xml"), MakeDocument(older));
    EXPECT_EQ(slots->l_oSaveSlots[0].GetPersistantFilePath(), "Saves/tree.xml");
}

TEST_F(TreeLoadingTest, EmptyContainersAndAnyIndentationLoad) {
    std::string text = MakeDocument(DocSpec{});
    // Puts whitespace between adjoining tags, so an empty container now holds only blanks and must
    // still read as empty. The search resumes at + 4, inside the inserted text, so it cannot match
    // the same place twice.
    for (size_t at = text.find("><"); at != std::string::npos; at = text.find("><", at + 4)) text.replace(at, 2, ">\n\t  <");
    LoadText(text);
    EXPECT_EQ(Branches().size(), 1u);
    EXPECT_TRUE(decorations->placed.empty());
    EXPECT_EQ(tree->GetTreeName(), "Saved name");
}

TEST_F(TreeLoadingTest, LoadingTwiceInOneFrameLeavesOneTree) {
    LoadText(MakeDocument(DocSpec{}));
    // A second load before any frame has run: the first tree must not linger beside the second.
    saver->Load("Saves/tree.xml");
    Frames(1);
    EXPECT_EQ(Branches().size(), 1u);
    // Counts scene children as well as listed branches, which would reveal an old trunk dropped
    // from the list but still in the scene.
    EXPECT_EQ(tree->transform()->childCount(), 1);
}

// A reset clears the undo history at once, then grows a new two-node tree. It writes over the
// slot's existing file: the new text has a branch but no longer the old name.
TEST_F(TreeLoadingTest, ResetStartsAFreshTreeInTheCurrentSlot) {
    LoadText(MakeDocument(DocSpec{}));
    saver->StoreStep();
    saver->UI_ResetCurrentTree();
    EXPECT_TRUE(saver->l_oUndoSteps.empty());
    Frames(2);
    EXPECT_EQ(Branches().size(), 1u);
    EXPECT_EQ(Branches().front()->NodeCount(), 2);
    EXPECT_TRUE(weeds->LiveWeeds().empty());
    EXPECT_NE(files.ReadAllText("Saves/tree.xml")->find("<TreeObjectID>"), std::string::npos);
    EXPECT_EQ(files.ReadAllText("Saves/tree.xml")->find("Saved name"), std::string::npos);
}

} // namespace
