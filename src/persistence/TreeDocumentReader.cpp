/*
 * Turns XML bytes into a checked TreeDocument, or into an error text, without touching the scene.
 * ParseXml builds the pugixml tree; Read hands it to a one-use Reader, which indexes the
 * document-wide elements once and then reads header, extras, date, details and branches in that
 * order. The header comes first because its build number decides how decorations and the tree name
 * are read. Required parts report through Fail, and the false result travels up to reject the
 * document, while optional parts leave their field empty or at its default.
 */
#include "persistence/TreeDocumentReader.h"

#include <cstring>
#include <vector>

#include "engine/serial/NetNumberFormat.h"
#include "persistence/TreeDocumentNames.h"
#include "persistence/WriterForm.h"

namespace Verdane {
namespace {

using N = TreeDocumentNames;

constexpr float kDefaultDecorationScale = 0.5f;

// The first element of each name the reader looks up anywhere in the document, found in one pass in
// document order. Iterative, so a deep document cannot exhaust the stack. Node lists are not entered:
// they are nearly all of a grown tree's elements and hold nothing looked up here.
class DocumentIndex {
public:
    explicit DocumentIndex(const pugi::xml_node& a_root) {
        pugi::xml_node node = a_root.first_child();
        while (node) {
            const bool element = node.type() == pugi::node_element;
            if (element) Note(node);
            // Goes down unless this is a NodeList, whose own siblings are still visited.
            if (node.first_child() && !(element && std::strcmp(node.name(), N::sNodeListName) == 0)) {
                node = node.first_child();
                continue;
            }
            while (node && !node.next_sibling() && node != a_root) node = node.parent();
            // The climb stops at a node with an unvisited sibling; reaching the root or running
            // out of parents means the walk is done.
            if (!node || node == a_root) break;
            node = node.next_sibling();
        }
    }

    // Gives a null node, which callers test as false, when the name was not met. A name outside
    // kWanted is never found, even if the document has it.
    pugi::xml_node Find(const char* a_sName) const {
        for (const auto& [name, node] : found_)
            if (std::strcmp(name, a_sName) == 0) return node;
        return {};
    }

private:
    void Note(const pugi::xml_node& a_node) {
        const char* name = a_node.name();
        // Most elements are coordinates and node fields; their first letters match no wanted name.
        if (std::strchr("BDWUTS", name[0]) == nullptr || name[0] == '\0') return;
        for (const char* wanted : kWanted) {
            if (std::strcmp(name, wanted) != 0) continue;
            // A later element of the same name is ignored. Comparing pointers is enough, since
            // both come from kWanted.
            for (const auto& entry : found_)
                if (entry.first == wanted) return;
            found_.emplace_back(wanted, a_node);
            return;
        }
    }

    static constexpr const char* kWanted[] = {N::sBuildVersionName, N::sDecorationName, N::sWeedName, N::sWaterLevelName,
                                              N::sDateName, N::sUsersTreeName, N::sTreeStartDateName, N::sTreeAgeName,
                                              N::sTreeTypeName, N::sTreeColName, N::sTreeName, N::sSaveLockedName};
    std::vector<std::pair<const char*, pugi::xml_node>> found_;
};

// An element's whole text, as the .NET readers' InnerText gives it: every text and CDATA piece below
// it in document order, so a comment or CDATA section inside a hand-edited value does not cut it
// short. A single text child, the writer's own form, is returned without a copy.
std::string_view WholeText(const pugi::xml_node& a_element, std::string& a_scratch) {
    const pugi::xml_node first = a_element.first_child();
    if (!first) return {};
    const bool text = first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata;
    if (text && !first.next_sibling()) return first.value();
    a_scratch.clear();
    pugi::xml_node node = first;
    while (node && node != a_element) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) a_scratch += node.value();
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != a_element && !node.next_sibling()) node = node.parent();
        // Once the climb is back at a_element the walk is over; stepping on from there would stray
        // into its siblings.
        if (node != a_element) node = node.next_sibling();
    }
    return a_scratch;
}

// Text of whitespace alone gives an empty string, which ReadDecoration takes as no decoration.
std::string Trimmed(std::string a_sText) {
    const char* ws = " \t\r\n\v\f";
    const size_t first = a_sText.find_first_not_of(ws);
    if (first == std::string::npos) return {};
    const size_t last = a_sText.find_last_not_of(ws);
    return a_sText.substr(first, last - first + 1);
}

// Results and the first error gather in members and Read moves the result out, so a Reader serves
// a single call. It keeps a reference to the options, which must outlive it.
class Reader {
public:
    explicit Reader(const TreeReadOptions& a_options) : options_(a_options), plainSource_(IsPlainText(a_options.source)) {}

    std::optional<TreeDocument> Read(const pugi::xml_document& a_xml) {
        const DocumentIndex index(a_xml);
        ReadHeader(index);
        // ReadWeeds runs only if ReadDecorations succeeded, and either failure rejects the whole
        // document. Without bLoadExtras a document lacking both lists can still be accepted.
        if (options_.bLoadExtras && !(ReadDecorations(index) && ReadWeeds(index))) return std::nullopt;
        if (options_.bLoadExtras) ReadWater(index);
        // The date is required just for background growth; otherwise it is not looked up and
        // dtSaved stays empty.
        if (options_.bCalculateBackgroundGrowth && !ReadSaveDate(index)) return std::nullopt;
        ReadTreeDetails(index);
        if (!ReadTree(index)) return std::nullopt;
        doc_.bSaveLocked = static_cast<bool>(index.Find(N::sSaveLockedName));
        return std::move(doc_);
    }

    const std::string& error() const { return error_; }

private:
    // The calls share one scratch string, so a returned view must be parsed or copied before Text
    // is called again.
    std::string_view Text(const pugi::xml_node& a_element) { return WholeText(a_element, scratch_); }

    // Returns false so that a caller can fail and report in one statement. The first message is
    // kept, as it is nearest the cause.
    bool Fail(std::string a_sWhy) {
        if (error_.empty()) error_ = std::move(a_sWhy);
        return false;
    }

    bool Child(const pugi::xml_node& a_parent, const char* a_sName, pugi::xml_node& a_out) {
        a_out = a_parent.child(a_sName);
        if (a_out) return true;
        return Fail(std::string("<") + a_parent.name() + "> has no <" + a_sName + ">");
    }

    bool Number(const pugi::xml_node& a_parent, const char* a_sName, float& a_out) {
        pugi::xml_node node;
        if (!Child(a_parent, a_sName, node)) return false;
        const std::optional<float> value = engine::ParseFloat(Text(node));
        if (!value) return Fail(std::string("<") + a_sName + "> is not a number: \"" + std::string(Text(node)) + "\"");
        a_out = *value;
        return true;
    }

    // Stops at the first coordinate that fails, so a_out may be half filled when this returns
    // false.
    bool Vector(const pugi::xml_node& a_parent, const char* a_sName, engine::Vector3& a_out) {
        pugi::xml_node node;
        return Child(a_parent, a_sName, node) && Number(node, N::sVec3XName, a_out.x) &&
               Number(node, N::sVec3YName, a_out.y) && Number(node, N::sVec3ZName, a_out.z);
    }

    void ReadHeader(const DocumentIndex& a_index) {
        const pugi::xml_node build = a_index.Find(N::sBuildVersionName);
        // A missing number and an unreadable one both leave 0, so the legacy rules apply; the
        // unreadable one is also noted in the warnings.
        if (!build) return;
        if (const std::optional<float> number = engine::ParseFloat(Text(build))) {
            doc_.fBuildNumber = *number;
            return;
        }
        doc_.warnings.emplace_back("BAD BAD THE BUILD VERSION FOR THIS SAVE IS NOT A FLOAT STICK TO THE CONVENTION "
                                   "CHANGE IT PLEASE THIS WILL BREAK STUFF (change in playersettings)");
    }

    bool ReadDecorations(const DocumentIndex& a_index) {
        const pugi::xml_node list = a_index.Find(N::sDecorationName);
        if (!list) return Fail("the document has no <Decorations>");
        for (const pugi::xml_node slot : list.children(N::sDecSlotName))
            if (!ReadDecoration(slot)) return false;
        return true;
    }

    bool ReadDecoration(const pugi::xml_node& a_slot) {
        pugi::xml_node pack;
        if (!Child(a_slot, N::sDecorationPackName, pack)) return false;
        SavedDecoration decoration;
        decoration.sPack = Trimmed(std::string(Text(pack)));
        // An empty pack is no error: the slot is passed over before its position and rotation are
        // asked for.
        if (decoration.sPack.empty()) return true;
        decoration.fScaleMultiplier = kDefaultDecorationScale;
        const pugi::xml_node scale = a_slot.child(N::sDecorationScaleMultiplierName);
        // Legacy documents keep 0.5 even if the element exists. In numbered ones a missing element
        // also gives 0.5, but an unreadable one gives 0.
        if (doc_.fBuildNumber != 0.0f && scale)
            decoration.fScaleMultiplier = engine::ParseFloat(Text(scale)).value_or(0.0f);
        // Checked before the vectors are read, so a decoration the callback rejects cannot fail
        // the document by lacking a position. With no callback set, every pack is accepted.
        if (options_.decorationExists && !options_.decorationExists(decoration.sPack)) return true;
        if (!Vector(a_slot, N::sDecorationPositionName, decoration.vPosition) ||
            !Vector(a_slot, N::sDecorationRotationName, decoration.vRotation))
            return false;
        doc_.decorations.push_back(std::move(decoration));
        return true;
    }

    bool ReadWeeds(const DocumentIndex& a_index) {
        const pugi::xml_node list = a_index.Find(N::sWeedName);
        if (!list) return Fail("the document has no <Weeds>");
        for (const pugi::xml_node slot : list.children(N::sWeedSlotName)) {
            SavedWeed weed;
            pugi::xml_node type;
            // Unlike a decoration slot with an empty pack, an incomplete weed fails the whole
            // document.
            if (!Child(slot, N::sWeedType, type) || !Vector(slot, N::sWeedPosition, weed.vPosition) ||
                !Vector(slot, N::sWeedRotation, weed.vRotation) || !Vector(slot, N::sWeedScale, weed.vScale))
                return false;
            weed.sType = Text(type);
            doc_.weeds.push_back(std::move(weed));
        }
        return true;
    }

    void ReadWater(const DocumentIndex& a_index) {
        // An unreadable level ends up empty, the same as a missing one.
        if (const pugi::xml_node level = a_index.Find(N::sWaterLevelName))
            doc_.fWaterLevel = engine::ParseFloat(Text(level));
    }

    bool ReadSaveDate(const DocumentIndex& a_index) {
        const pugi::xml_node date = a_index.Find(N::sDateName);
        if (!date) return Fail("the document has no <Date>");
        // A date that is present but unreadable does not fail the document; dtSaved is then empty.
        doc_.dtSaved = engine::ParseDate(Text(date), N::sDateFormat);
        return true;
    }

    void ReadTreeDetails(const DocumentIndex& a_index) {
        if (doc_.fBuildNumber > 0.0f) {
            const pugi::xml_node name = a_index.Find(N::sUsersTreeName);
            doc_.sTreeName = name ? std::string(Text(name)) : std::string();
        }
        if (const pugi::xml_node start = a_index.Find(N::sTreeStartDateName))
            doc_.dtTreeStart = engine::ParseDate(Text(start), N::sDateFormat);
        if (const pugi::xml_node age = a_index.Find(N::sTreeAgeName))
            doc_.fTreeAgeHours = engine::ParseFloat(Text(age));
        // TreeColIndex is read just when there is no TreeType, so at most one of the two fields is
        // set.
        if (const pugi::xml_node type = a_index.Find(N::sTreeTypeName)) {
            doc_.sTreeType = Text(type);
        } else if (const pugi::xml_node index = a_index.Find(N::sTreeColName)) {
            if (const std::optional<int32_t> value = engine::ParseInt(Text(index))) doc_.iTreeColIndex = *value;
        }
    }

    bool ReadTree(const DocumentIndex& a_index) {
        const pugi::xml_node tree = a_index.Find(N::sTreeName);
        if (!tree) return Fail("the document has no <Tree>");
        for (const pugi::xml_node child : tree.children()) {
            if (child.type() != pugi::node_element) continue;
            // These two may sit directly under Tree beside the branches. Any other element there
            // is read as a root branch, whatever its name.
            if (std::strcmp(child.name(), N::sTreeColName) == 0 || std::strcmp(child.name(), N::sTreeTypeName) == 0)
                continue;
            SavedBranch root;
            // Roots have no parent, so their ParentNode must be an integer but is not
            // range-checked.
            if (!ReadBranch(child, nullptr, 1, root)) return false;
            doc_.roots.push_back(std::move(root));
        }
        // No save writes a tree without a trunk, and opening one would leave an empty pot for good.
        if (doc_.roots.empty()) return Fail("<Tree> holds no branch");
        return true;
    }

    bool ReadBranch(const pugi::xml_node& a_element, const SavedBranch* a_parent, int a_iDepth, SavedBranch& a_out) {
        // Bounds the recursion, so a deeply nested document is refused instead of exhausting the
        // stack.
        if (a_iDepth > TreeDocumentReader::kMaxBranchDepth) return Fail("branches nest too deeply");
        pugi::xml_node parentNode, id, nodes;
        if (!Child(a_element, N::sParentNodeName, parentNode)) return false;
        const std::optional<int32_t> index = engine::ParseInt(Text(parentNode));
        if (!index) return Fail(std::string("<ParentNode> is not an integer: \"") + std::string(Text(parentNode)) + "\"");
        // A parent with 5 nodes accepts 0 to 4. The check relies on a branch reading its own nodes
        // before its children.
        if (a_parent && (*index < 0 || *index >= static_cast<int>(a_parent->nodes.size())))
            return Fail("<ParentNode> " + std::to_string(*index) + " lies outside its parent branch");
        a_out.iParentNode = *index;
        if (!Vector(a_element, N::sGrowthDirectionNodeName, a_out.vGrowthDirection) ||
            !Child(a_element, N::sTreeObjectName, id) || !Child(a_element, N::sNodeListName, nodes))
            return false;
        a_out.sBranchID = Text(id);
        if (!ReadNodes(nodes, a_out)) return false;
        if (const pugi::xml_node leaf = a_element.child(N::sLeafName)) {
            SavedLeaf saved;
            if (!Vector(leaf, N::sLeafScaleName, saved.vScale) || !Vector(leaf, N::sLeafRotName, saved.vRotation))
                return false;
            a_out.leaf = saved;
        }
        const pugi::xml_node sub = a_element.child(N::sSubSegmentName);
        for (const pugi::xml_node child : sub.children()) {
            if (child.type() != pugi::node_element) continue;
            // The child is built in place. The recursion grows the child's own list and not
            // a_out.children, so both the new reference and the pointer to a_out stay valid.
            if (!ReadBranch(child, &a_out, a_iDepth + 1, a_out.children.emplace_back())) return false;
        }
        return true;
    }

    // The leading nodes in the writer's exact form are taken in one quick pass over each (nearly
    // every node of a file the game wrote); from the first in any other form on, the checked reader
    // reads every "Node" element.
    bool ReadNodes(const pugi::xml_node& a_list, SavedBranch& a_out) {
        a_out.pNodeList = a_list.internal_object();
        pugi::xml_node node = a_list.first_child();
        SavedNode saved;
        // Stops at the first node in another form without passing it, so the loop below starts
        // from that same node.
        for (; node && WriterFormNode(node, saved); node = node.next_sibling()) a_out.nodes.push_back(saved);
        // With nodes 0 to 2 in the writer's form and node 3 edited, the count is 3 even if node 4
        // is in that form again.
        a_out.iWriterFormNodes = a_out.nodes.size();
        for (; node; node = node.next_sibling()) {
            if (node.type() != pugi::node_element || std::strcmp(node.name(), N::sNodeName) != 0) continue;
            if (!ReadNode(node, a_out.nodes.emplace_back())) return false;
        }
        return true;
    }

    // The node's text where the source is known to be the parsed bytes (plain UTF-8: pugixml's
    // offsets are then the source's), else its elements.
    bool WriterFormNode(const pugi::xml_node& a_node, SavedNode& a_out) const {
        if (plainSource_) {
            // offset_debug gives a negative value when pugixml has no offset for the node; the
            // element form is then tried instead.
            const ptrdiff_t at = a_node.offset_debug();
            if (at > 0 && WriterForm::ReadNodeText(options_.source, static_cast<size_t>(at), a_out)) return true;
        }
        return WriterForm::ReadNode(a_node, a_out);
    }

    bool ReadNode(const pugi::xml_node& a_node, SavedNode& a_out) {
        pugi::xml_node reached;
        if (!Vector(a_node, N::sNodePositionName, a_out.vPosition) ||
            !Vector(a_node, N::sNodeFinalPositionName, a_out.vFinalPosition) ||
            !Number(a_node, N::sNodeRadiusName, a_out.fRadius) || !Child(a_node, N::sFinalLengthActive, reached))
            return false;
        const std::optional<bool> value = engine::ParseBool(Text(reached));
        if (!value) return Fail(std::string("<ReachedFinalLength> is not a boolean: \"") + std::string(Text(reached)) + "\"");
        a_out.bHasReachedFinalLength = *value;
        return true;
    }

    // Text pugixml parses as it is: no byte order mark and no UTF-16 or UTF-32 (whose NUL bytes show
    // in the first four).
    static bool IsPlainText(std::string_view a_sText) {
        if (a_sText.size() < 4 || a_sText.substr(0, 3) == "\xEF\xBB\xBF") return false;
        return a_sText.substr(0, 4).find('\0') == std::string_view::npos;
    }

    const TreeReadOptions& options_;
    const bool plainSource_;
    TreeDocument doc_;
    std::string error_;
    std::string scratch_;
};

} // namespace

bool TreeDocumentReader::ParseXml(std::span<const uint8_t> a_data, pugi::xml_document& a_doc, std::string* a_error) {
    // load_buffer parses its own copy, so a_data need not outlive the call. The default flags
    // resolve entities and keep CDATA; the added one keeps whitespace that is an element's entire
    // content, while whitespace between elements is dropped.
    const pugi::xml_parse_result result = a_doc.load_buffer(a_data.data(), a_data.size(),
                                                            pugi::parse_default | pugi::parse_ws_pcdata_single,
                                                            pugi::encoding_auto);
    if (result && a_doc.document_element()) return true;
    if (a_error)
        *a_error = result ? std::string("the document has no root element")
                          : std::string("not well-formed XML: ") + result.description() + " at byte " +
                                std::to_string(result.offset);
    return false;
}

std::optional<TreeDocument> TreeDocumentReader::Read(const pugi::xml_document& a_doc, const TreeReadOptions& a_options,
                                                     std::string* a_error) {
    Reader reader(a_options);
    std::optional<TreeDocument> doc = reader.Read(a_doc);
    // Written on failure alone, so a caller's string is left as it was when the read succeeds.
    if (!doc && a_error) *a_error = reader.error();
    return doc;
}

} // namespace Verdane
