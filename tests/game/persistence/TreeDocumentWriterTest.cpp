// The written tree document: its layout, its number forms, the end-of-frame save queue and the
// names of new files.
#include <fstream>
#include <sstream>

#include <pugixml.hpp>

#include "TreeDocumentText.h"
#include "TreeWorld.h"
#include "ambience/TrailerScript.h"
#include "engine/serial/NetNumberFormat.h"
#include "persistence/TreeDocumentWriter.h"

using namespace Verdane;

namespace {

// Keeps document order and repeated names, so comparing the result with a list checks which
// elements exist, how many there are and their order in one step.
std::vector<std::string> ChildNames(const pugi::xml_node& a_node) {
    std::vector<std::string> names;
    for (const pugi::xml_node child : a_node.children()) names.emplace_back(child.name());
    return names;
}

// Tests act through the saver and then look at the stored text. Save with a path writes before it
// returns, so its result can be read on the next line; SaveToSaveSlot only queues a request, so
// those tests must run a frame first.
class TreeDocumentWriterTest : public ::testing::Test, public persistence_test::TreeWorld {
protected:
    // The start-up made slot 0 with a fresh two-node tree; the tests choose their own slots.
    void SetUp() override { slots->l_oSaveSlots.clear(); }
    // Parses the stored text afresh, so a file that is not well-formed fails the test here. The
    // nodes taken from the result are handles into it, so a test that keeps nodes must keep the
    // document as well.
    pugi::xml_document Written(const std::string& a_sPath) {
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_string(Text(a_sPath).c_str()));
        return doc;
    }
};

TEST_F(TreeDocumentWriterTest, DocumentHasEveryElementInOrderWithEmptyContainers) {
    ASSERT_TRUE(saver->Save("Saves/tree.xml"));
    const pugi::xml_document doc = Written("Saves/tree.xml");
    const pugi::xml_node root = doc.child("BonsaiSave");
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"SaveVersion", "BuildVersion", "Date", "TreeStartDate",
                                                           "TreeAgeHours", "UsersTreeName", "Decorations", "Weeds",
                                                           "Tree", "Watering"}));
    EXPECT_STREQ(root.child_value("SaveVersion"), "9");
    EXPECT_STREQ(root.child_value("BuildVersion"), "1.4");
    // The date inside the document uses the 24-hour clock, unlike the names of new files further
    // down.
    EXPECT_STREQ(root.child_value("Date"), "2019-07-04-18-05-09");
    EXPECT_FALSE(root.child("Decorations").first_child());
    EXPECT_FALSE(root.child("Weeds").first_child());
    EXPECT_EQ(ChildNames(root.child("Watering")), (std::vector<std::string>{"LastWatered", "WaterLevel"}));
    EXPECT_STREQ(root.child("Watering").child_value("WaterLevel"), "1");

    const pugi::xml_node tree = root.child("Tree");
    EXPECT_EQ(ChildNames(tree), (std::vector<std::string>{"TreeType", "Branch"}));
    const pugi::xml_node trunk = tree.child("Branch");
    EXPECT_EQ(ChildNames(trunk), (std::vector<std::string>{"TreeObjectID", "ParentNode", "GrowthDirection", "NodeList",
                                                           "Leaf", "SubSegment"}));
    EXPECT_STREQ(trunk.child_value("ParentNode"), "0");
    // The element itself has to be tested first: a missing node also reports no first child, so
    // the second half alone would pass if SubSegment were absent.
    EXPECT_TRUE(trunk.child("SubSegment") && !trunk.child("SubSegment").first_child());
    const pugi::xml_node node = trunk.child("NodeList").child("Node");
    EXPECT_EQ(ChildNames(node), (std::vector<std::string>{"Position", "FinalPosition", "Radius", "ReachedFinalLength"}));
    EXPECT_EQ(ChildNames(node.child("Position")), (std::vector<std::string>{"x", "y", "z"}));
    const std::string reached = node.child_value("ReachedFinalLength");
    EXPECT_TRUE(reached == "True" || reached == "False") << reached;
    EXPECT_FALSE(root.child("SAVELOCKED"));
}

TEST_F(TreeDocumentWriterTest, DecorationsAndWeedsAreWrittenInListOrder) {
    // The two entries differ in pack name, and the second is reached as the next sibling of the
    // first, so a reversed order would fail.
    decorations->placed = {{"Gnome", 0.75f, {1.5f, 0, -2}, {0, 90, 0}}, {"Lantern", 1.0f, {3, 0, 4}, {0, 270, 0}}};
    weeds->LoadWeed("Clover", {40, 0, 40}, {0, 45, 0}, {2, 2, 2});
    saver->Save("Saves/tree.xml");
    const pugi::xml_document doc = Written("Saves/tree.xml");
    const pugi::xml_node root = doc.child("BonsaiSave");
    const pugi::xml_node first = root.child("Decorations").child("DecorationSlot");
    EXPECT_EQ(ChildNames(first), (std::vector<std::string>{"DecorationPack", "DecorationScaleMultipler",
                                                            "DecorationPosition", "DecorationRotation"}));
    EXPECT_STREQ(first.child_value("DecorationPack"), "Gnome");
    EXPECT_STREQ(first.child_value("DecorationScaleMultipler"), "0.75");
    EXPECT_STREQ(first.child("DecorationPosition").child_value("x"), "1.5");
    EXPECT_STREQ(first.next_sibling().child_value("DecorationPack"), "Lantern");
    const pugi::xml_node weed = root.child("Weeds").child("WeedSlot");
    EXPECT_EQ(ChildNames(weed), (std::vector<std::string>{"WeedType", "WeedPosition", "WeedRotation", "WeedScale",
                                                           "MaxScale", "TimeToMax"}));
    EXPECT_STREQ(weed.child_value("WeedType"), "Clover");
    EXPECT_STREQ(weed.child("WeedPosition").child_value("z"), "40");
}

// The lock stays set through both saves and only the global flag changes between them, so the flag
// alone accounts for the element appearing in the second file.
TEST_F(TreeDocumentWriterTest, SaveLockAppearsOnlyInTrailerModeWithTheLockSet) {
    auto* trailer = scene->CreateObject("Trailer")->AddComponent<TrailerScript>();
    trailer->bSaveLocked = true;
    BonsaiGlobal::bTrailerMode = false; // a lock left in a scene without the trailer's flag
    saver->Save("Saves/a.xml");
    EXPECT_FALSE(Written("Saves/a.xml").child("BonsaiSave").child("SAVELOCKED"));
    BonsaiGlobal::bTrailerMode = true;
    saver->Save("Saves/b.xml");
    EXPECT_STREQ(Written("Saves/b.xml").child("BonsaiSave").child_value("SAVELOCKED"), "VDYWVWCHXLFHLSXYAXIUIUMTH");
}

TEST_F(TreeDocumentWriterTest, ChildBranchesNestInSubSegmentsAndBadObjectNamesStayReadable) {
    persistence_test::DocSpec spec;
    // The children are called Twig in the input and are both written as Branch, so the element
    // name is not carried over from the loaded file. They also share one TreeObjectID, and still
    // load as two separate branches beside the trunk.
    const std::string child = "<Twig><TreeObjectID>Branch2</TreeObjectID><ParentNode>3</ParentNode>" +
                              persistence_test::Vec("GrowthDirection", 1, 0, 0) + persistence_test::Nodes(2, 1.0f) +
                              "<SubSegment /></Twig>";
    spec.trunkChildren = child + child;
    files.WriteAllText("Saves/in.xml", persistence_test::MakeDocument(spec));
    saver->Load("Saves/in.xml");
    ASSERT_EQ(Branches().size(), 3u);
    Branches()[1]->gameObject()->SetName("odd name(Clone)");
    saver->Save("Saves/tree.xml");
    const pugi::xml_document doc = Written("Saves/tree.xml");
    const pugi::xml_node sub = doc.child("BonsaiSave").child("Tree").child("Branch").child("SubSegment");
    ASSERT_EQ(ChildNames(sub), (std::vector<std::string>{"Branch", "Branch"}));
    EXPECT_STREQ(sub.child("Branch").child_value("ParentNode"), "3");
    EXPECT_STREQ(sub.child("Branch").child_value("TreeObjectID"), "Branch2");
    // Repeated (Clone) endings are all removed, and what is left is used if it can name an
    // element: Twig_2 can. The name set above leaves "odd name", whose space is not allowed in an
    // element name, and a bare (Clone) leaves nothing, so both fall back to Branch.
    EXPECT_EQ(TreeDocumentWriter::BranchElementName("Branch(Clone)(Clone)"), "Branch");
    EXPECT_EQ(TreeDocumentWriter::BranchElementName("Twig_2(Clone)"), "Twig_2");
    EXPECT_EQ(TreeDocumentWriter::BranchElementName("(Clone)"), "Branch");
}

TEST_F(TreeDocumentWriterTest, TextThatXmlCannotHoldIsDroppedSoTheFileStaysReadable) {
    // Character 1 is not allowed in XML 1.0 even as a reference, so it has to be dropped. The
    // ampersand and angle brackets can be escaped, and come back unchanged.
    tree->SetTreeName(std::string("Ma\x01ple & <Oak>"));
    saver->Save("Saves/tree.xml");
    EXPECT_STREQ(Written("Saves/tree.xml").child("BonsaiSave").child_value("UsersTreeName"), "Maple & <Oak>");
}

TEST_F(TreeDocumentWriterTest, EveryReferenceNumberFormIsWrittenAndReadBack) {
    std::ifstream in(std::string(VERDANE_TESTDATA_DIR) + "/float_g7_shared.tsv");
    std::string line;
    int rows = 0;
    pugi::xml_document doc;
    FloatTextCache numbers;
    TreeDocumentWriter writer(numbers);
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const size_t tab = line.find('\t');
        // The first column holds the float's bits in hexadecimal and the second the expected text.
        // Starting from bits gives exactly the intended value, with no decimal parsing that could
        // round it first.
        const uint32_t bits = static_cast<uint32_t>(std::stoul(line.substr(0, tab), nullptr, 16));
        float value;
        std::memcpy(&value, &bits, sizeof value);
        const std::string expected = line.substr(tab + 1);
        pugi::xml_node vector = doc.append_child("v");
        writer.SaveVector3(vector, {value, -value, 0.0f});
        EXPECT_EQ(std::string(vector.child_value("x")), expected) << line;
        // What the writer wrote reads back as the nearest float to the written digits.
        const std::optional<float> back = engine::ParseFloat(vector.child_value("x"));
        ASSERT_TRUE(back) << expected;
        // Formatting the parsed value must give the same digits again, so a number does not drift
        // when a tree is loaded and saved repeatedly.
        EXPECT_EQ(engine::FormatFloat(*back), expected);
        ++rows;
    }
    // The loop runs zero times if the data file cannot be opened, and the test would then pass
    // without checking anything; the row count rules that out.
    EXPECT_EQ(rows, 600);
    pugi::xml_document small;
    // With seven significant digits, 0.1f loses its binary tail and prints as 0.1. The exponent
    // form starts at 1E-05 on the small side and at eight integer digits on the large side, which
    // is why 20000000 becomes 2E+07.
    writer.SaveVector3(small.append_child("v"), {0.1f, 0.00001f, 20000000.0f});
    EXPECT_STREQ(small.child("v").child_value("x"), "0.1");
    EXPECT_STREQ(small.child("v").child_value("y"), "1E-05");
    EXPECT_STREQ(small.child("v").child_value("z"), "2E+07");
}

TEST_F(TreeDocumentWriterTest, RequestsInOneFrameWriteOnceToTheLastSlot) {
    slots->l_oSaveSlots = {SaveSlot("Pot_1", "/d/Saves/a.xml"), SaveSlot("Pot_2", "/d/Saves/b.xml"),
                           SaveSlot("Pot_1", "/d/Saves/c.xml")};
    Frames(1);
    // One request is held at a time, so asking for slot 2 replaces slot 1 before the frame ends
    // and b.xml is not written. The two further frames below show that the request is cleared once
    // served, not repeated.
    saver->SaveToSaveSlot(1);
    saver->SaveToSaveSlot(2);
    Frames(1);
    EXPECT_EQ(files.WriteCount("Saves/b.xml"), 0);
    EXPECT_EQ(files.WriteCount("Saves/c.xml"), 1);
    Frames(2);
    EXPECT_EQ(files.WriteCount("Saves/c.xml"), 1);
    EXPECT_FALSE(saver->bQueuedSave);
}

TEST_F(TreeDocumentWriterTest, ARequestForAnUnknownSlotStaysPendingUntilTheSlotExists) {
    Frames(1);
    const int writes = files.WriteCount();
    saver->SaveToSaveSlot(-1);
    Frames(3);
    EXPECT_TRUE(saver->bQueuedSave);
    EXPECT_EQ(files.WriteCount(), writes);
    // The slot list is empty after SetUp, so index 0 is as unknown as -1 was. The request outlives
    // that frame and is served in the first frame after the slot is added.
    saver->SaveToSaveSlot(0);
    Frames(1);
    EXPECT_TRUE(saver->bQueuedSave);
    slots->l_oSaveSlots.emplace_back("Pot_1", "/d/Saves/a.xml");
    Frames(1);
    EXPECT_FALSE(saver->bQueuedSave);
    EXPECT_EQ(files.WriteCount("Saves/a.xml"), 1);
}

TEST_F(TreeDocumentWriterTest, NewFilesAreNamedByTwelveHourTimeAndFrameAndNeverReplaceAnother) {
    clock.Set({2019, 7, 4, 18, 15, 9});
    // The last part of the name is the frame number's final two digits, so 537 gives 37, and 5
    // stays 5 without padding. The second save has the same time and frame, so its name would
    // clash and gets _2 added.
    scene->time().frameCount = 537;
    const std::string first = saver->SaveNew();
    EXPECT_EQ(first, files.FullPath("Saves/190704_061509_37.xml"));
    const std::string firstText = Text("Saves/190704_061509_37.xml");
    tree->SetTreeName("Second");
    const std::string second = saver->SaveNew();
    EXPECT_EQ(second, files.FullPath("Saves/190704_061509_37_2.xml"));
    EXPECT_EQ(Text("Saves/190704_061509_37.xml"), firstText);
    // Six in the morning gives the same digits as six in the evening, so the time part alone
    // cannot tell the two apart. Midnight counts as 12, which turns 00:01:02 into 120102.
    clock.Set({2019, 7, 4, 6, 15, 9});
    scene->time().frameCount = 5;
    EXPECT_EQ(saver->NewFileName(), "190704_061509_5.xml");
    clock.Set({2019, 7, 4, 0, 1, 2});
    EXPECT_EQ(saver->NewFileName(), "190704_120102_5.xml");
}

TEST_F(TreeDocumentWriterTest, ASaveWithoutATrunkLeavesTheFileAlone) {
    saver->Save("Saves/tree.xml");
    const std::string before = Text("Saves/tree.xml");
    // With the tree gone there is no trunk to write. Save must report false before it touches the
    // file, or the last good copy would be lost.
    saver->DestroyCurrentTree(false);
    EXPECT_FALSE(saver->Save("Saves/tree.xml"));
    EXPECT_EQ(Text("Saves/tree.xml"), before);
}

TEST_F(TreeDocumentWriterTest, EachSaveKeepsThePreviousFileAsBackup) {
    saver->Save("Saves/tree.xml");
    const std::string first = Text("Saves/tree.xml");
    // Moving the clock changes the date written in the document. Without it the two saves could be
    // identical, and the check that the file changed would prove nothing.
    clock.AdvanceSeconds(60);
    saver->Save("Saves/tree.xml");
    EXPECT_EQ(Text("Saves/tree.xml.bak"), first);
    EXPECT_NE(Text("Saves/tree.xml"), first);
}

} // namespace
