// Builds the tree document from the live tree: every number in the invariant general form, every
// element in the order the reader and older builds expect. It can also bring a previous document up
// to date in place (see ChildCursor), which is most of what makes a save of a grown tree cheap.
#pragma once

#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

#include "engine/math/Vector3.h"
#include "engine/serial/DateFormat.h"
#include "persistence/FloatTextCache.h"
#include "persistence/PersistenceInterfaces.h"
#include "persistence/TreeDocument.h"

namespace Verdane {

class Branch;
class LeafGrowth;
class Node;
class TreeManager;
class WeedSpawning;

/// Everything the document records that does not live in the branches.
struct TreeDocumentSources {
    int iSaveVersion = 9;
    std::string sBuildVersion;
    engine::DateTime dtNow;
    /// The document's date: how far the tree has been simulated. dtNow when none is given.
    std::optional<engine::DateTime> dtGrownUntil;
    engine::DateTime dtTreeStart;
    double fTreeAgeHours = 0.0;
    std::string sTreeName;
    std::vector<DecorationRecord> decorations;
    const WeedSpawning* oWeeds = nullptr;
    std::string sTreeType;
    const Branch* oTrunk = nullptr;
    float fWaterLevel = 1.0f;
    bool bSaveLocked = false;
};

/// Fills one element's children in order. A child that a previous document left in the same place
/// with the same name is reused, its text replaced only when it differs; anything else is created
/// there, and whatever is left over when the cursor closes goes. So the result is always exactly
/// the freshly built document, whatever the element held before (nothing, an older save, a legacy
/// file as parsed), and an unchanged tree costs a walk over its elements instead of tens of
/// thousands of allocations.
class ChildCursor {
public:
    explicit ChildCursor(pugi::xml_node a_parent) : parent_(a_parent), next_(a_parent.first_child()) {}
    ~ChildCursor();
    ChildCursor(const ChildCursor&) = delete;
    ChildCursor& operator=(const ChildCursor&) = delete;

    /// The next child element, named a_sName, with no attributes; its content is the caller's.
    pugi::xml_node Element(const char* a_sName);
    /// Whether every child the element had before has been taken.
    bool AtEnd() const { return !next_; }
    /// The next child when it is an element named a_sName (taking it), else a null node.
    pugi::xml_node ReuseNext(const char* a_sName);
    /// The next child element holding exactly a_sText (no children at all when it is empty).
    pugi::xml_node TextElement(const char* a_sName, std::string_view a_sText);
    /// Makes a_element hold exactly a_sText.
    static void SetText(pugi::xml_node a_element, std::string_view a_sText);

private:
    /// Removes the next child, which no later call wants.
    void DropNext();

    pugi::xml_node parent_;
    pugi::xml_node next_;
};

/// The values each node list of a document was last written with. Saving into the same document
/// again, a node whose values are unchanged is left as it is without visiting the eighteen nodes
/// under its element; on a grown tree that is nearly all of them.
class WrittenNodeLists {
public:
    struct NodeValues {
        float values[7];
        bool bReached;
        static NodeValues Of(const Node& a_node);
        /// Bit for bit, as that is what decides the text.
        bool SameAs(const NodeValues& a_other) const {
            return bReached == a_other.bReached && std::memcmp(values, a_other.values, sizeof values) == 0;
        }
    };
    /// For a document the writer has not written last (a new one, a file opened).
    void Forget() {
        before_.clear();
        document_ = nullptr;
    }
    /// Takes an opened document as if the writer had written it: each node list's leading nodes
    /// that the reader found exactly in the writer's form (element for element, every number in its
    /// general form; see TreeDocumentReader) are remembered, so the first save after opening
    /// touches only what changed. a_read is what the reader made of a_doc.
    void LearnFrom(const pugi::xml_document& a_doc, const TreeDocument& a_read);

private:
    friend class TreeDocumentWriter;
    using Lists = std::unordered_map<const void*, std::vector<NodeValues>>;
    Lists before_;
    Lists after_;
    const void* document_ = nullptr;
};

class TreeDocumentWriter {
public:
    /// Numbers are formatted through the cache, which may be shared by many saves. With a_oWritten,
    /// saves into one document remember what they wrote (see WrittenNodeLists).
    explicit TreeDocumentWriter(FloatTextCache& a_oNumbers, WrittenNodeLists* a_oWritten = nullptr)
        : oNumbers(a_oNumbers), oWritten(a_oWritten) {}

    /// Makes a_doc the document of a_sources: built into an empty document, or updated in place from
    /// whatever it held (the text is the same either way).
    void SaveTree(pugi::xml_document& a_doc, const TreeDocumentSources& a_sources);
    /// The document as indented UTF-8 text, into a_sText (whose storage is reused: a save's text is
    /// about a megabyte, and fresh memory that size costs more to touch than to fill).
    static void ToText(const pugi::xml_document& a_doc, std::string& a_sText);

    void SaveDecorativeObjects(ChildCursor& a_root, const std::vector<DecorationRecord>& a_decorations);
    void SaveWeeds(ChildCursor& a_root, const WeedSpawning* a_oWeeds);
    void SaveBranches(ChildCursor& a_parent, const Branch& a_branch);
    void SaveNode(ChildCursor& a_parent, const Node& a_node);
    void SaveLeaf(ChildCursor& a_parent, const LeafGrowth& a_leaf);
    void SaveWateringDetails(ChildCursor& a_root, const engine::DateTime& a_dtNow, float a_fWaterLevel);
    /// Makes a_element hold exactly x, y and z.
    void SaveVector3(pugi::xml_node a_element, engine::Vector3 a_v);
    void SaveNumber(const char* a_sNodeName, float a_fValue, ChildCursor& a_parent);
    /// A branch element's name: the object's name without "(Clone)", or "Branch" when that is no
    /// valid element name (the reader ignores it, but a bad name would make the file unreadable).
    static std::string BranchElementName(const std::string& a_sObjectName);

private:
    void SaveRoot(pugi::xml_document& a_doc, const TreeDocumentSources& a_sources);
    void SaveNodeList(pugi::xml_node a_list, const Branch& a_branch);
    /// Appends the elements of a_branch's nodes from a_iFrom on as parsed text; false (adding
    /// nothing) if pugixml cannot take it.
    bool AppendNodes(pugi::xml_node a_list, const Branch& a_branch, size_t a_iFrom);
    /// Makes a_element the element of a_node.
    void FillNode(pugi::xml_node a_element, const Node& a_node);
    /// Brings a_element, written from a_before, up to a_now, touching only what changed.
    void UpdateNode(pugi::xml_node a_element, const WrittenNodeLists::NodeValues& a_before,
                    const WrittenNodeLists::NodeValues& a_now, const Node& a_node);

    FloatTextCache& oNumbers;
    WrittenNodeLists* oWritten;
    /// The node elements being appended, as text; kept so later branches reuse its storage.
    std::string sNodeText;
};

} // namespace Verdane
