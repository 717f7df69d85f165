// Builds the tree document from the live tree: every number in the invariant general form, every
// element in the order the reader and older builds expect.
#pragma once

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/math/Vector3.h"
#include "engine/serial/DateFormat.h"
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
    /// Appends the root and all its children.
    static void SaveTree(pugi::xml_document& a_doc, const TreeDocumentSources& a_sources);
    /// The document as indented UTF-8 text.
    static std::string ToText(const pugi::xml_document& a_doc);

    static void SaveDecorativeObjects(pugi::xml_node a_root, const std::vector<DecorationRecord>& a_decorations);
    static void SaveWeeds(pugi::xml_node a_root, const WeedSpawning* a_oWeeds);
    static void SaveBranches(pugi::xml_node a_parent, const Branch& a_branch);
    static void SaveNode(pugi::xml_node a_parent, const Node& a_node);
    static void SaveLeaf(pugi::xml_node a_parent, const LeafGrowth& a_leaf);
    static void SaveWateringDetails(pugi::xml_node a_root, const engine::DateTime& a_dtNow, float a_fWaterLevel);
    static void SaveVector3(pugi::xml_node a_parent, engine::Vector3 a_v);
    static pugi::xml_node SaveNewNode(const char* a_sNodeName, const std::string& a_sInnerText, pugi::xml_node a_parent);
    /// A branch element's name: the object's name without "(Clone)", or "Branch" when that is no
    /// valid element name (the reader ignores it, but a bad name would make the file unreadable).
    static std::string BranchElementName(const std::string& a_sObjectName);
};

} // namespace Verdane
