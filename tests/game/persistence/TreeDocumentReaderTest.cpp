// The reader takes nodes laid out as the writer lays them out straight from the file's text: that
// must read exactly what reading the parsed elements reads, for the writer's layout and for near
// misses of it.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "persistence/TreeDocumentReader.h"

namespace {

// Wraps the nodes in a small document with one trunk and no whitespace between elements.
// Everything around the node list is fixed, so two documents made here differ in their nodes
// alone.
std::string Document(const std::string& a_sNodes) {
    return "<BonsaiSave><BuildVersion>1.4</BuildVersion><Date>2019-07-03-18-05-09</Date><Decorations /><Weeds />"
           "<Tree><TreeType>Oak</TreeType><Branch><TreeObjectID>Branch1</TreeObjectID><ParentNode>0</ParentNode>"
           "<GrowthDirection><x>0</x><y>1</y><z>0</z></GrowthDirection><NodeList>" +
           a_sNodes + "</NodeList><SubSegment /></Branch></Tree></BonsaiSave>";
}

// The arguments go in as raw text, with nothing escaped or reformatted. That lets a case hand the
// reader a character reference or a number such as 1.50 exactly as typed.
std::string Node(const std::string& a_sPosition, const std::string& a_sFinal, const std::string& a_sRadius = "0.5",
                 const std::string& a_sReached = "True") {
    return "<Node><Position>" + a_sPosition + "</Position><FinalPosition>" + a_sFinal + "</FinalPosition><Radius>" +
           a_sRadius + "</Radius><ReachedFinalLength>" + a_sReached + "</ReachedFinalLength></Node>";
}

std::string Xyz(const char* a_x, const char* a_y, const char* a_z) {
    return std::string("<x>") + a_x + "</x><y>" + a_y + "</y><z>" + a_z + "</z>";
}

// The document as the game's files hold it: indented by pugixml, as the writer saves.
std::string Indented(const std::string& a_sCompact) {
    // Parsing and saving again puts line breaks and indents between the elements. pugixml's
    // default parse also drops comments and expands character references, so those two cases keep
    // their odd form in the compact text, while here they turn into plain nodes.
    pugi::xml_document doc;
    doc.load_string(a_sCompact.c_str());
    struct Writer final : pugi::xml_writer {
        std::string text;
        void write(const void* a_data, size_t a_size) override { text.append(static_cast<const char*>(a_data), a_size); }
    } writer;
    doc.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
    return writer.text;
}

// The document is parsed from a_sText in both modes; the flag decides whether Read is also given
// that text as its source. Background growth is off in both, so the two results can be compared
// directly. A failed read is reported and yields an empty branch, because front() on an empty list
// would be undefined.
Verdane::SavedBranch ReadTrunk(const std::string& a_sText, bool a_bFromText) {
    pugi::xml_document doc;
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(a_sText.data()), a_sText.size());
    EXPECT_TRUE(Verdane::TreeDocumentReader::ParseXml(bytes, doc));
    Verdane::TreeReadOptions options;
    options.bCalculateBackgroundGrowth = false;
    if (a_bFromText) options.source = a_sText;
    std::optional<Verdane::TreeDocument> read = Verdane::TreeDocumentReader::Read(doc, options);
    EXPECT_TRUE(read && !read->roots.empty());
    return read && !read->roots.empty() ? read->roots.front() : Verdane::SavedBranch{};
}

TEST(TreeDocumentReader, NodesReadFromTheTextAsFromTheParsedElements) {
    const std::string reached = Node(Xyz("1", "2", "3"), Xyz("1", "2", "3"));
    // Positions 1 2 3 and 4 5 6 give texts of equal length, so length alone cannot show that the
    // final position differs. Several lists put the odd node after a plain one, so the form
    // changes in the middle of a list. In the last case substr(6) cuts off the opening Node tag,
    // which is written again with the comment behind it.
    const std::vector<std::pair<const char*, std::string>> lists = {
        {"reached nodes", reached + reached},
        {"a final position of the same length", reached + Node(Xyz("1", "2", "3"), Xyz("4", "5", "6"), "0.25", "False")},
        {"a final position of another length", Node(Xyz("-1.5", "2", "3"), Xyz("-1.25", "2.5", "3.125"))},
        {"exponent forms", Node(Xyz("1E-05", "-2.5E+08", "0"), Xyz("1E-05", "-2.5E+08", "0"), "3.402823E+38")},
        {"a number in another form", reached + Node(Xyz("1.50", "2", "3"), Xyz("1.5", "2", "3")) + reached},
        {"a character reference", reached + Node(Xyz("&#49;", "2", "3"), Xyz("1", "2", "3"))},
        {"a flag in another case", reached + Node(Xyz("1", "2", "3"), Xyz("1", "2", "3"), "0.5", "true")},
        {"a comment inside", reached + "<Node><!-- x -->" + reached.substr(6)},
    };
    for (const auto& [what, nodes] : lists) {
        for (const std::string& text : {Document(nodes), Indented(Document(nodes))}) {
            const Verdane::SavedBranch elements = ReadTrunk(text, false), fromText = ReadTrunk(text, true);
            ASSERT_EQ(fromText.nodes.size(), elements.nodes.size()) << what;
            EXPECT_EQ(fromText.iWriterFormNodes, elements.iWriterFormNodes) << what;
            for (size_t i = 0; i < elements.nodes.size(); ++i) {
                const Verdane::SavedNode &a = elements.nodes[i], &b = fromText.nodes[i];
                const float va[] = {a.vPosition.x, a.vPosition.y, a.vPosition.z, a.vFinalPosition.x, a.vFinalPosition.y, a.vFinalPosition.z, a.fRadius};
                const float vb[] = {b.vPosition.x, b.vPosition.y, b.vPosition.z, b.vFinalPosition.x, b.vFinalPosition.y, b.vFinalPosition.z, b.fRadius};
                // Comparing bytes is stricter than comparing floats: 0 and -0 are equal as numbers
                // but fail here, so both ways of reading must arrive at the same bits.
                EXPECT_EQ(std::memcmp(va, vb, sizeof va), 0) << what << ", node " << i;
                EXPECT_EQ(a.bHasReachedFinalLength, b.bHasReachedFinalLength) << what << ", node " << i;
            }
        }
    }
}

} // namespace
