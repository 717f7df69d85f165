/*
 * Brings a pugixml document into line with the live tree, walking the header values, decorations,
 * weeds, branches and watering in one fixed order. Each level opens a ChildCursor on its element,
 * asks for the children in order, and removes the leftovers when the cursor goes out of scope.
 * Branches recurse through the scene hierarchy. Node lists take a shorter path: values remembered
 * from the last save decide which node elements are skipped, patched or appended as parsed text.
 * SaveTree swaps that memory over once the whole document is written, so it must be the entry
 * point whenever WrittenNodeLists is in use.
 */
#include "persistence/TreeDocumentWriter.h"

#include <array>
#include <charconv>
#include <cstring>
#include <iterator>

#include "care/WeedGrowth.h"
#include "care/WeedSpawning.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/serial/NetNumberFormat.h"
#include "persistence/TreeDocumentNames.h"
#include "persistence/WriterForm.h"
#include "simulation/Branch.h"
#include "simulation/LeafGrowth.h"
#include "simulation/Node.h"

namespace Verdane {
namespace {

using N = TreeDocumentNames;
using WriterForm::ReachedText;
using WriterForm::SameName;
using WriterForm::SameText;

// The search resumes where the erased part began, so "(Clone)(Clone)" goes completely. a_sPart
// must not be empty: an empty part is found at every position, and the loop would never end.
void RemoveAll(std::string& a_sText, std::string_view a_sPart) {
    for (size_t at = a_sText.find(a_sPart); at != std::string::npos; at = a_sText.find(a_sPart, at))
        a_sText.erase(at, a_sPart.size());
}

// Control characters other than tab and line breaks cannot appear in an XML document at all; one in
// a tree name would make the whole file unreadable.
std::string XmlSafeText(const std::string& a_sText) {
    std::string out;
    out.reserve(a_sText.size());
    for (char c : a_sText) {
        const auto u = static_cast<unsigned char>(c);
        // The unsigned copy matters where char is signed: UTF-8 bytes from 0x80 up would be
        // negative there, compare below 0x20 and be dropped.
        if (u < 0x20 && c != '\t' && c != '\n' && c != '\r') continue;
        out.push_back(c);
    }
    return out;
}

// Bytes from 0x80 up are accepted without decoding, so names with non-ASCII UTF-8 letters pass.
bool IsNameStart(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || u >= 0x80;
}

bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// The empty check comes first because front() needs a character. "Branch 1" fails at its space and
// "2Branch" at its leading digit.
bool IsValidElementName(const std::string& a_sName) {
    if (a_sName.empty() || !IsNameStart(a_sName.front())) return false;
    for (char c : a_sName)
        if (!IsNameChar(c)) return false;
    return true;
}

// pugixml hands over the output in pieces, and each is appended. The string is held by reference
// and must outlive the writer.
struct StringWriter final : pugi::xml_writer {
    explicit StringWriter(std::string& a_sText) : text(a_sText) {}
    void write(const void* a_data, size_t a_size) override { text.append(static_cast<const char*>(a_data), a_size); }
    std::string& text;
};

} // namespace

// "Twig(Clone)" becomes "Twig", but "Twig (Clone)" leaves a trailing space, which no element name
// may hold, and so becomes "Branch".
std::string TreeDocumentWriter::BranchElementName(const std::string& a_sObjectName) {
    std::string name = a_sObjectName;
    RemoveAll(name, "(Clone)");
    return IsValidElementName(name) ? name : std::string("Branch");
}

// What was not taken by now is from an older state, such as the slots of removed decorations. The
// parent element must therefore still exist when its cursor closes.
ChildCursor::~ChildCursor() {
    while (next_) DropNext();
}

// next_ moves on before the removal, since the removed node's storage is no longer valid to step
// from.
void ChildCursor::DropNext() {
    const pugi::xml_node gone = next_;
    next_ = next_.next_sibling();
    parent_.remove_child(gone);
}

pugi::xml_node ChildCursor::Element(const char* a_sName) {
    // Text, comments and declarations between elements are nothing this writer makes.
    while (next_ && next_.type() != pugi::node_element) DropNext();
    // A child left in the way (a legacy element, a branch cut since) is skipped over rather than
    // costing every element after it, as long as the wanted one follows soon.
    constexpr int kLookAhead = 3;
    // The search moves only found, so nothing is lost if the name is absent. With Old, Radius
    // waiting and Radius wanted, Old is dropped and Radius reused; with Radius waiting and
    // Position wanted, Radius stays and Position is inserted before it.
    pugi::xml_node found = next_;
    for (int i = 0; found && i <= kLookAhead && !SameName(found.name(), a_sName); ++i) found = found.next_sibling();
    if (found && SameName(found.name(), a_sName)) {
        while (next_ != found) DropNext();
        // Stepping past the element marks it as taken; otherwise the next call or the destructor
        // could remove it.
        next_ = found.next_sibling();
        if (found.first_attribute()) found.remove_attributes();
        return found;
    }
    // next_ stays where it is: the new element lies before it, or next_ is null, so the cursor
    // never meets and drops its own work.
    return next_ ? parent_.insert_child_before(a_sName, next_) : parent_.append_child(a_sName);
}

// Stricter than Element: it does not look ahead, drop or create anything, and a miss leaves the
// cursor where it was. SaveNodeList relies on this to keep the nth child paired with the nth
// remembered values.
pugi::xml_node ChildCursor::ReuseNext(const char* a_sName) {
    if (!next_ || next_.type() != pugi::node_element || !SameName(next_.name(), a_sName)) return {};
    const pugi::xml_node found = next_;
    next_ = next_.next_sibling();
    return found;
}

pugi::xml_node ChildCursor::TextElement(const char* a_sName, std::string_view a_sText) {
    const pugi::xml_node element = Element(a_sName);
    SetText(element, a_sText);
    return element;
}

void ChildCursor::SetText(pugi::xml_node a_element, std::string_view a_sText) {
    pugi::xml_node first = a_element.first_child();
    // Only a single plain text child can be kept. Empty text, CDATA, or text mixed with other
    // nodes falls through to the loop below, which clears the element first.
    if (!a_sText.empty() && first && first.type() == pugi::node_pcdata && !first.next_sibling()) {
        // Most values are as the last save left them; comparing is far cheaper than replacing.
        if (!SameText(first.value(), a_sText)) first.set_value(a_sText.data(), a_sText.size());
        return;
    }
    while (first) {
        a_element.remove_child(first);
        first = a_element.first_child();
    }
    // The sized setter spares pugixml a strlen per value; a tree has tens of thousands of them.
    if (!a_sText.empty()) a_element.append_child(pugi::node_pcdata).set_value(a_sText.data(), a_sText.size());
}

void TreeDocumentWriter::SaveNumber(const char* a_sNodeName, float a_fValue, ChildCursor& a_parent) {
    a_parent.TextElement(a_sNodeName, oNumbers.Text(a_fValue));
}

void TreeDocumentWriter::SaveVector3(pugi::xml_node a_element, engine::Vector3 a_v) {
    ChildCursor c(a_element);
    SaveNumber(N::sVec3XName, a_v.x, c);
    SaveNumber(N::sVec3YName, a_v.y, c);
    SaveNumber(N::sVec3ZName, a_v.z, c);
}

// The order is fixed: position at 0 to 2, final position at 3 to 5, radius at 6. LearnFrom fills
// the same order by hand and UpdateNode compares by these offsets, so all three must change
// together.
WrittenNodeLists::NodeValues WrittenNodeLists::NodeValues::Of(const Node& a_node) {
    return {{a_node.vPosition.x, a_node.vPosition.y, a_node.vPosition.z, a_node.vFinalPosition.x, a_node.vFinalPosition.y,
             a_node.vFinalPosition.z, a_node.fRadius},
            a_node.bHasReachedFinalLength};
}

void WrittenNodeLists::LearnFrom(const pugi::xml_document& a_doc, const TreeDocument& a_read) {
    Forget();
    // An explicit stack replaces recursion. The visiting order does not matter, as every list is
    // stored under its own key.
    std::vector<const SavedBranch*> branches;
    for (const SavedBranch& root : a_read.roots) branches.push_back(&root);
    while (!branches.empty()) {
        // The reference is to the SavedBranch itself, not to the stack's slot, so it survives the
        // pop and the pushes that follow.
        const SavedBranch& branch = *branches.back();
        branches.pop_back();
        for (const SavedBranch& child : branch.children) branches.push_back(&child);
        // A branch without an entry costs only speed: SaveNodeList then goes through its elements
        // in full.
        if (!branch.pNodeList || branch.iWriterFormNodes == 0) continue;
        // pNodeList has to be the same pointer that internal_object() gives for the list element,
        // as SaveNodeList looks entries up by it.
        std::vector<NodeValues>& written = before_[branch.pNodeList];
        written.reserve(branch.iWriterFormNodes);
        for (size_t i = 0; i < branch.iWriterFormNodes; ++i) {
            const SavedNode& n = branch.nodes[i];
            written.push_back({{n.vPosition.x, n.vPosition.y, n.vPosition.z, n.vFinalPosition.x, n.vFinalPosition.y,
                                n.vFinalPosition.z, n.fRadius},
                               n.bHasReachedFinalLength});
        }
    }
    // Without this, SaveTree would take the document for a different one and clear everything just
    // learned.
    document_ = &a_doc;
}

void TreeDocumentWriter::SaveTree(pugi::xml_document& a_doc, const TreeDocumentSources& a_sources) {
    if (oWritten) {
        // What was remembered holds only for the document it was written into.
        if (oWritten->document_ != &a_doc) oWritten->before_.clear();
        oWritten->after_.clear();
    }
    SaveRoot(a_doc, a_sources);
    if (oWritten) {
        // after_ holds only lists visited by this save, so entries of branches that are gone
        // disappear with the old map.
        std::swap(oWritten->before_, oWritten->after_);
        oWritten->after_.clear();
        oWritten->document_ = &a_doc;
    }
}

// Cursors close in reverse order: root trims the root element's children first, then top removes
// whatever follows the root element in the document.
void TreeDocumentWriter::SaveRoot(pugi::xml_document& a_doc, const TreeDocumentSources& a_sources) {
    ChildCursor top(a_doc);
    ChildCursor root(top.Element(N::sRootName));
    root.TextElement(N::sSaveVersionName, engine::FormatInt(a_sources.iSaveVersion));
    root.TextElement(N::sBuildVersionName, XmlSafeText(a_sources.sBuildVersion));
    // This date falls back to dtNow only when no simulated time is given; the watering date
    // further down uses dtNow in either case.
    root.TextElement(N::sDateName, engine::FormatDate(a_sources.dtGrownUntil.value_or(a_sources.dtNow), N::sDateFormat));
    root.TextElement(N::sTreeStartDateName, engine::FormatDate(a_sources.dtTreeStart, N::sDateFormat));
    SaveNumber(N::sTreeAgeName, static_cast<float>(a_sources.fTreeAgeHours), root);
    root.TextElement(N::sUsersTreeName, XmlSafeText(a_sources.sTreeName));
    SaveDecorativeObjects(root, a_sources.decorations);
    SaveWeeds(root, a_sources.oWeeds);
    {
        ChildCursor tree(root.Element(N::sTreeName));
        tree.TextElement(N::sTreeTypeName, XmlSafeText(a_sources.sTreeType));
        if (a_sources.oTrunk) SaveBranches(tree, *a_sources.oTrunk);
    }
    SaveWateringDetails(root, a_sources.dtNow, a_sources.fWaterLevel);
    // When the save is not locked the element is simply not asked for, and one left by an earlier
    // locked save goes when root closes.
    if (a_sources.bSaveLocked) root.TextElement(N::sSaveLockedName, N::sSaveLockedText);
}

void TreeDocumentWriter::SaveDecorativeObjects(ChildCursor& a_root, const std::vector<DecorationRecord>& a_decorations) {
    // The list element is made even for no decorations, and closing the cursor then empties it of
    // old slots.
    ChildCursor list(a_root.Element(N::sDecorationName));
    for (const DecorationRecord& decoration : a_decorations) {
        ChildCursor slot(list.Element(N::sDecSlotName));
        slot.TextElement(N::sDecorationPackName, XmlSafeText(decoration.sPack));
        SaveNumber(N::sDecorationScaleMultiplierName, decoration.fScaleMultiplier, slot);
        SaveVector3(slot.Element(N::sDecorationPositionName), decoration.vPosition);
        SaveVector3(slot.Element(N::sDecorationRotationName), decoration.vRotation);
    }
}

void TreeDocumentWriter::SaveWeeds(ChildCursor& a_root, const WeedSpawning* a_oWeeds) {
    ChildCursor list(a_root.Element(N::sWeedName));
    // Returning here still leaves an empty weed element, since the cursor above has made it and
    // clears it on the way out.
    if (!a_oWeeds) return;
    for (const WeedGrowth* weed : a_oWeeds->LiveWeeds()) {
        const engine::Transform* t = weed->transform();
        // The type is what remains of the object's name once the template prefix and "(Clone)" are
        // taken out.
        std::string type = weed->gameObject()->name();
        RemoveAll(type, WeedSpawning::kTemplatePrefix);
        RemoveAll(type, "(Clone)");
        ChildCursor slot(list.Element(N::sWeedSlotName));
        slot.TextElement(N::sWeedType, XmlSafeText(type));
        SaveVector3(slot.Element(N::sWeedPosition), t->position());
        SaveVector3(slot.Element(N::sWeedRotation), weed->SavedRotation());
        SaveVector3(slot.Element(N::sWeedScale), t->localScale());
        SaveNumber(N::sWeedMaxScale, weed->fMaxScale, slot);
        SaveNumber(N::sWeedTimeToMax, weed->fTimeToMaxScale(), slot);
    }
}

void TreeDocumentWriter::SaveBranches(ChildCursor& a_parent, const Branch& a_branch) {
    // The temporary name string lives until the end of this statement, long enough for Element to
    // compare or copy it.
    ChildCursor element(a_parent.Element(BranchElementName(a_branch.gameObject()->name()).c_str()));
    element.TextElement(N::sTreeObjectName, XmlSafeText(a_branch.sBranchID));
    const Node* first = a_branch.nNodes.empty() ? nullptr : a_branch.nNodes.front().get();
    // The first node's own parent wins, then the branch's recorded parent node. With neither,
    // index 0 is written, the same text as for a branch attached to node 0.
    const Node* parentNode = first && first->nParentNode ? first->nParentNode : a_branch.nParentNode;
    element.TextElement(N::sParentNodeName, engine::FormatInt(parentNode ? parentNode->iIndex : 0));
    SaveVector3(element.Element(N::sGrowthDirectionNodeName), a_branch.vGrowthDirection);
    SaveNodeList(element.Element(N::sNodeListName), a_branch);

    std::vector<const Branch*> children;
    const engine::Transform* t = a_branch.transform();
    for (int i = 0; i < t->childCount(); ++i) {
        const engine::SceneObject* child = t->GetChild(i)->gameObject();
        // Scene children without a Branch component are passed over, and so are branches already
        // being destroyed, which still hang in the hierarchy but must not be saved.
        if (const Branch* branch = child->GetComponent<Branch>(); branch && !child->IsDestroying()) children.push_back(branch);
    }
    if (a_branch.oLeaf) SaveLeaf(element, *a_branch.oLeaf);
    // Made after the leaf to keep the element order, and made even without children, so that the
    // sub-branches of an earlier save are cleared.
    ChildCursor sub(element.Element(N::sSubSegmentName));
    for (const Branch* child : children) SaveBranches(sub, *child);
}

void TreeDocumentWriter::SaveNodeList(pugi::xml_node a_list, const Branch& a_branch) {
    using Values = WrittenNodeLists::NodeValues;
    const std::vector<Values>* before = nullptr;
    std::vector<Values>* after = nullptr;
    if (oWritten) {
        // Keyed by the element itself. A list created by this save has no children yet, so an entry
        // left by an element that went and whose storage it took over is never used.
        const void* key = a_list.internal_object();
        if (const auto found = oWritten->before_.find(key); found != oWritten->before_.end()) before = &found->second;
        // The pointer stays good for the whole call: an unordered_map does not move its elements
        // when others are added.
        after = &oWritten->after_[key];
        after->reserve(a_branch.nNodes.size());
    }
    ChildCursor nodes(a_list);
    size_t i = 0;
    for (const auto& node : a_branch.nNodes) {
        const Values now = Values::Of(*node);
        // The list's children are the nodes written last time, in order, until the first one that
        // had to be made here.
        pugi::xml_node element;
        // With 5 nodes remembered and 7 now, nodes 0 to 4 are updated here and 5 and 6 are
        // appended together below. With 8 remembered and 6 now, the loop ends early and the
        // closing cursor removes the last two.
        if (before && i < before->size() && (element = nodes.ReuseNext(N::sNodeName))) {
            UpdateNode(element, (*before)[i], now, *node);
        } else {
            before = nullptr;
            // Appending has to wait for AtEnd: the text lands at the end of the list, and a cursor
            // with old children still ahead would remove the new nodes along with them when it
            // closes.
            if (nodes.AtEnd() && AppendNodes(a_list, a_branch, i)) {
                if (after)
                    for (size_t k = i; k < a_branch.nNodes.size(); ++k) after->push_back(Values::Of(*a_branch.nNodes[k]));
                return;
            }
            SaveNode(nodes, *node);
        }
        // Recorded for reused and newly made nodes alike, so that entry i always describes child i
        // at the next save.
        if (after) after->push_back(now);
        ++i;
    }
}

// Nodes are most of a tree's elements, and creating them one by one costs a name and a value
// allocation each. Parsed from text, pugixml keeps names and values in the text's own buffer. The
// text holds nothing but numbers and True/False, so it needs no escaping, and the parse no entity
// or line-break handling.
bool TreeDocumentWriter::AppendNodes(pugi::xml_node a_list, const Branch& a_branch, size_t a_iFrom) {
    // The fixed markup between values, built once. Parts 0 to 6 each come before one of the seven
    // numbers, part 7 before True/False, and part 8 closes the node. Part 3, for example, ends the
    // position's z and the position, then opens the final position and its x. The element order
    // must match FillNode and UpdateNode.
    static const std::array<std::string, 9> kParts = [] {
        const auto open = [](const char* a_sName) { return std::string("<") + a_sName + ">"; };
        const auto close = [](const char* a_sName) { return std::string("</") + a_sName + ">"; };
        const std::string x = open(N::sVec3XName);
        const std::string y = close(N::sVec3XName) + open(N::sVec3YName);
        const std::string z = close(N::sVec3YName) + open(N::sVec3ZName);
        return std::array<std::string, 9>{
            open(N::sNodeName) + open(N::sNodePositionName) + x,
            y,
            z,
            close(N::sVec3ZName) + close(N::sNodePositionName) + open(N::sNodeFinalPositionName) + x,
            y,
            z,
            close(N::sVec3ZName) + close(N::sNodeFinalPositionName) + open(N::sNodeRadiusName),
            close(N::sNodeRadiusName) + open(N::sFinalLengthActive),
            close(N::sFinalLengthActive) + close(N::sNodeName)};
    }();
    sNodeText.clear();
    for (size_t i = a_iFrom; i < a_branch.nNodes.size(); ++i) {
        const Node& node = *a_branch.nNodes[i];
        const float numbers[] = {node.vPosition.x,      node.vPosition.y,      node.vPosition.z, node.vFinalPosition.x,
                                 node.vFinalPosition.y, node.vFinalPosition.z, node.fRadius};
        // Each text goes in as soon as it is looked up: the next lookup may reuse its cache slot.
        for (size_t k = 0; k < std::size(numbers); ++k) sNodeText.append(kParts[k]).append(oNumbers.Text(numbers[k]));
        sNodeText.append(kParts[7]).append(ReachedText(node.bHasReachedFinalLength)).append(kParts[8]);
    }
    if (sNodeText.empty()) return true;
    // Noted before the append so that a failure can tell old nodes from added ones; null means the
    // list was empty and everything in it is new.
    const pugi::xml_node last = a_list.last_child();
    if (a_list.append_buffer(sNodeText.data(), sNodeText.size(), pugi::parse_minimal, pugi::encoding_utf8)) return true;
    // Only running out of memory fails this parse; whatever it added goes, and the caller makes the
    // nodes one by one.
    for (pugi::xml_node added = last ? last.next_sibling() : a_list.first_child(); added;) {
        const pugi::xml_node next = added.next_sibling();
        a_list.remove_child(added);
        added = next;
    }
    return false;
}

void TreeDocumentWriter::UpdateNode(pugi::xml_node a_element, const WrittenNodeLists::NodeValues& a_before,
                                    const WrittenNodeLists::NodeValues& a_now, const Node& a_node) {
    if (a_before.SameAs(a_now)) return;
    // Children are found by place, not by name, in the order FillNode writes them. Stepping on
    // from a null pugixml node gives null again, so an element with too few children ends with
    // reached null.
    const pugi::xml_node position = a_element.first_child();
    const pugi::xml_node finalPosition = position.next_sibling();
    const pugi::xml_node radius = finalPosition.next_sibling();
    const pugi::xml_node reached = radius.next_sibling();
    // The element is as this writer made it, so this cannot happen; if it ever did, the whole
    // element is made over rather than written wrongly.
    if (!reached || reached.next_sibling()) return FillNode(a_element, a_node);
    // Comparing bytes instead of floats catches 0.0 turning into -0.0, and does not count an
    // unchanged NaN as a change.
    if (std::memcmp(a_before.values, a_now.values, 3 * sizeof(float)) != 0) SaveVector3(position, a_node.vPosition);
    if (std::memcmp(a_before.values + 3, a_now.values + 3, 3 * sizeof(float)) != 0)
        SaveVector3(finalPosition, a_node.vFinalPosition);
    if (std::memcmp(a_before.values + 6, a_now.values + 6, sizeof(float)) != 0)
        ChildCursor::SetText(radius, oNumbers.Text(a_node.fRadius));
    if (a_before.bReached != a_now.bReached) ChildCursor::SetText(reached, ReachedText(a_node.bHasReachedFinalLength));
}

void TreeDocumentWriter::SaveNode(ChildCursor& a_parent, const Node& a_node) { FillNode(a_parent.Element(N::sNodeName), a_node); }

// Works on new and used elements alike, since the cursor reuses what fits and removes the rest.
void TreeDocumentWriter::FillNode(pugi::xml_node a_element, const Node& a_node) {
    ChildCursor node(a_element);
    SaveVector3(node.Element(N::sNodePositionName), a_node.vPosition);
    SaveVector3(node.Element(N::sNodeFinalPositionName), a_node.vFinalPosition);
    SaveNumber(N::sNodeRadiusName, a_node.fRadius, node);
    node.TextElement(N::sFinalLengthActive, ReachedText(a_node.bHasReachedFinalLength));
}

void TreeDocumentWriter::SaveLeaf(ChildCursor& a_parent, const LeafGrowth& a_leaf) {
    ChildCursor leaf(a_parent.Element(N::sLeafName));
    SaveVector3(leaf.Element(N::sLeafRotName), a_leaf.Rotation());
    SaveVector3(leaf.Element(N::sLeafScaleName), a_leaf.transform()->localScale());
}

void TreeDocumentWriter::SaveWateringDetails(ChildCursor& a_root, const engine::DateTime& a_dtNow, float a_fWaterLevel) {
    ChildCursor watering(a_root.Element(N::sWateringName));
    watering.TextElement(N::sLastWateredName, engine::FormatDate(a_dtNow, N::sDateFormat));
    SaveNumber(N::sWaterLevelName, a_fWaterLevel, watering);
}

void TreeDocumentWriter::ToText(const pugi::xml_document& a_doc, std::string& a_sText) {
    // The writer only appends, so text from an earlier save has to go first.
    a_sText.clear();
    StringWriter writer(a_sText);
    // As format_no_declaration is not set, pugixml puts an XML declaration in front when the
    // document has none of its own.
    a_doc.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
}

} // namespace Verdane
