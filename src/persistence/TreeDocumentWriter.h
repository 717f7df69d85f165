// Builds the tree document from the live tree: every number in the invariant general form, every
// element in the order the reader and older builds expect.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/math/Vector3.h"
#include "engine/serial/DateFormat.h"
#include "persistence/FloatTextCache.h"
#include "persistence/PersistenceSeams.h"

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

class TreeDocumentWriter {
public:
    /// Numbers are formatted through the cache, which may be shared by many saves.
    explicit TreeDocumentWriter(FloatTextCache& a_oNumbers) : oNumbers(a_oNumbers) {}

    /// Appends the root and all its children.
    void SaveTree(pugi::xml_document& a_doc, const TreeDocumentSources& a_sources);
    /// The document as indented UTF-8 text; a_iSizeHint (say, the last save's size) spares regrowth.
    static std::string ToText(const pugi::xml_document& a_doc, size_t a_iSizeHint = 0);

    void SaveDecorativeObjects(pugi::xml_node a_root, const std::vector<DecorationRecord>& a_decorations);
    void SaveWeeds(pugi::xml_node a_root, const WeedSpawning* a_oWeeds);
    void SaveBranches(pugi::xml_node a_parent, const Branch& a_branch);
    void SaveNode(pugi::xml_node a_parent, const Node& a_node);
    void SaveLeaf(pugi::xml_node a_parent, const LeafGrowth& a_leaf);
    void SaveWateringDetails(pugi::xml_node a_root, const engine::DateTime& a_dtNow, float a_fWaterLevel);
    void SaveVector3(pugi::xml_node a_parent, engine::Vector3 a_v);
    void SaveNumber(const char* a_sNodeName, float a_fValue, pugi::xml_node a_parent);
    static pugi::xml_node SaveNewNode(const char* a_sNodeName, const std::string& a_sInnerText, pugi::xml_node a_parent);
    /// A branch element's name: the object's name without "(Clone)", or "Branch" when that is no
    /// valid element name (the reader ignores it, but a bad name would make the file unreadable).
    static std::string BranchElementName(const std::string& a_sObjectName);

private:
    FloatTextCache& oNumbers;
};

} // namespace Verdane
