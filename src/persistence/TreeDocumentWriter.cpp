#include "persistence/TreeDocumentWriter.h"

#include "care/WeedGrowth.h"
#include "care/WeedSpawning.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/serial/NetNumberFormat.h"
#include "persistence/TreeDocumentNames.h"
#include "simulation/Branch.h"
#include "simulation/LeafGrowth.h"
#include "simulation/Node.h"

namespace Verdane {
namespace {

using N = TreeDocumentNames;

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
        if (u < 0x20 && c != '\t' && c != '\n' && c != '\r') continue;
        out.push_back(c);
    }
    return out;
}

bool IsNameStart(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || u >= 0x80;
}

bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

bool IsValidElementName(const std::string& a_sName) {
    if (a_sName.empty() || !IsNameStart(a_sName.front())) return false;
    for (char c : a_sName)
        if (!IsNameChar(c)) return false;
    return true;
}

struct StringWriter final : pugi::xml_writer {
    void write(const void* a_data, size_t a_size) override { text.append(static_cast<const char*>(a_data), a_size); }
    std::string text;
};

} // namespace

std::string TreeDocumentWriter::BranchElementName(const std::string& a_sObjectName) {
    std::string name = a_sObjectName;
    RemoveAll(name, "(Clone)");
    return IsValidElementName(name) ? name : std::string("Branch");
}

pugi::xml_node TreeDocumentWriter::SaveNewNode(const char* a_sNodeName, const std::string& a_sInnerText,
                                               pugi::xml_node a_parent) {
    pugi::xml_node node = a_parent.append_child(a_sNodeName);
    // The sized setter spares pugixml a strlen per value; a tree has tens of thousands of them.
    if (!a_sInnerText.empty()) node.append_child(pugi::node_pcdata).set_value(a_sInnerText.data(), a_sInnerText.size());
    return node;
}

void TreeDocumentWriter::SaveNumber(const char* a_sNodeName, float a_fValue, pugi::xml_node a_parent) {
    SaveNewNode(a_sNodeName, oNumbers.Text(a_fValue), a_parent);
}

void TreeDocumentWriter::SaveVector3(pugi::xml_node a_parent, engine::Vector3 a_v) {
    SaveNumber(N::sVec3XName, a_v.x, a_parent);
    SaveNumber(N::sVec3YName, a_v.y, a_parent);
    SaveNumber(N::sVec3ZName, a_v.z, a_parent);
}

void TreeDocumentWriter::SaveTree(pugi::xml_document& a_doc, const TreeDocumentSources& a_sources) {
    pugi::xml_node root = a_doc.append_child(N::sRootName);
    SaveNewNode(N::sSaveVersionName, engine::FormatInt(a_sources.iSaveVersion), root);
    SaveNewNode(N::sBuildVersionName, XmlSafeText(a_sources.sBuildVersion), root);
    SaveNewNode(N::sDateName, engine::FormatDate(a_sources.dtGrownUntil.value_or(a_sources.dtNow), N::sDateFormat), root);
    SaveNewNode(N::sTreeStartDateName, engine::FormatDate(a_sources.dtTreeStart, N::sDateFormat), root);
    SaveNumber(N::sTreeAgeName, static_cast<float>(a_sources.fTreeAgeHours), root);
    SaveNewNode(N::sUsersTreeName, XmlSafeText(a_sources.sTreeName), root);
    SaveDecorativeObjects(root, a_sources.decorations);
    SaveWeeds(root, a_sources.oWeeds);
    pugi::xml_node tree = SaveNewNode(N::sTreeName, "", root);
    SaveNewNode(N::sTreeTypeName, XmlSafeText(a_sources.sTreeType), tree);
    if (a_sources.oTrunk) SaveBranches(tree, *a_sources.oTrunk);
    SaveWateringDetails(root, a_sources.dtNow, a_sources.fWaterLevel);
    if (a_sources.bSaveLocked) SaveNewNode(N::sSaveLockedName, N::sSaveLockedText, root);
}

void TreeDocumentWriter::SaveDecorativeObjects(pugi::xml_node a_root, const std::vector<DecorationRecord>& a_decorations) {
    pugi::xml_node list = SaveNewNode(N::sDecorationName, "", a_root);
    for (const DecorationRecord& decoration : a_decorations) {
        pugi::xml_node slot = SaveNewNode(N::sDecSlotName, "", list);
        SaveNewNode(N::sDecorationPackName, XmlSafeText(decoration.sPack), slot);
        SaveNumber(N::sDecorationScaleMultiplierName, decoration.fScaleMultiplier, slot);
        SaveVector3(SaveNewNode(N::sDecorationPositionName, "", slot), decoration.vPosition);
        SaveVector3(SaveNewNode(N::sDecorationRotationName, "", slot), decoration.vRotation);
    }
}

void TreeDocumentWriter::SaveWeeds(pugi::xml_node a_root, const WeedSpawning* a_oWeeds) {
    pugi::xml_node list = SaveNewNode(N::sWeedName, "", a_root);
    if (!a_oWeeds) return;
    for (const WeedGrowth* weed : a_oWeeds->LiveWeeds()) {
        const engine::Transform* t = weed->transform();
        std::string type = weed->gameObject()->name();
        RemoveAll(type, WeedSpawning::kTemplatePrefix);
        RemoveAll(type, "(Clone)");
        pugi::xml_node slot = SaveNewNode(N::sWeedSlotName, "", list);
        SaveNewNode(N::sWeedType, XmlSafeText(type), slot);
        SaveVector3(SaveNewNode(N::sWeedPosition, "", slot), t->position());
        SaveVector3(SaveNewNode(N::sWeedRotation, "", slot), weed->SavedRotation());
        SaveVector3(SaveNewNode(N::sWeedScale, "", slot), t->localScale());
        SaveNumber(N::sWeedMaxScale, weed->fMaxScale, slot);
        SaveNumber(N::sWeedTimeToMax, weed->fTimeToMaxScale(), slot);
    }
}

void TreeDocumentWriter::SaveBranches(pugi::xml_node a_parent, const Branch& a_branch) {
    const std::string name = BranchElementName(a_branch.gameObject()->name());
    pugi::xml_node element = a_parent.append_child(name.c_str());
    SaveNewNode(N::sTreeObjectName, XmlSafeText(a_branch.sBranchID), element);
    const Node* first = a_branch.nNodes.empty() ? nullptr : a_branch.nNodes.front().get();
    const Node* parentNode = first && first->nParentNode ? first->nParentNode : a_branch.nParentNode;
    SaveNewNode(N::sParentNodeName, engine::FormatInt(parentNode ? parentNode->iIndex : 0), element);
    SaveVector3(SaveNewNode(N::sGrowthDirectionNodeName, "", element), a_branch.vGrowthDirection);
    pugi::xml_node nodes = SaveNewNode(N::sNodeListName, "", element);
    for (const auto& node : a_branch.nNodes) SaveNode(nodes, *node);

    std::vector<const Branch*> children;
    const engine::Transform* t = a_branch.transform();
    for (int i = 0; i < t->childCount(); ++i) {
        const engine::SceneObject* child = t->GetChild(i)->gameObject();
        if (const Branch* branch = child->GetComponent<Branch>(); branch && !child->IsDestroying()) children.push_back(branch);
    }
    if (a_branch.oLeaf) SaveLeaf(element, *a_branch.oLeaf);
    pugi::xml_node sub = SaveNewNode(N::sSubSegmentName, "", element);
    for (const Branch* child : children) SaveBranches(sub, *child);
}

void TreeDocumentWriter::SaveNode(pugi::xml_node a_parent, const Node& a_node) {
    pugi::xml_node node = SaveNewNode(N::sNodeName, "", a_parent);
    SaveVector3(SaveNewNode(N::sNodePositionName, "", node), a_node.vPosition);
    SaveVector3(SaveNewNode(N::sNodeFinalPositionName, "", node), a_node.vFinalPosition);
    SaveNumber(N::sNodeRadiusName, a_node.fRadius, node);
    SaveNewNode(N::sFinalLengthActive, engine::FormatBool(a_node.bHasReachedFinalLength), node);
}

void TreeDocumentWriter::SaveLeaf(pugi::xml_node a_parent, const LeafGrowth& a_leaf) {
    pugi::xml_node leaf = SaveNewNode(N::sLeafName, "", a_parent);
    SaveVector3(SaveNewNode(N::sLeafRotName, "", leaf), a_leaf.Rotation());
    SaveVector3(SaveNewNode(N::sLeafScaleName, "", leaf), a_leaf.transform()->localScale());
}

void TreeDocumentWriter::SaveWateringDetails(pugi::xml_node a_root, const engine::DateTime& a_dtNow, float a_fWaterLevel) {
    pugi::xml_node watering = SaveNewNode(N::sWateringName, "", a_root);
    SaveNewNode(N::sLastWateredName, engine::FormatDate(a_dtNow, N::sDateFormat), watering);
    SaveNumber(N::sWaterLevelName, a_fWaterLevel, watering);
}

std::string TreeDocumentWriter::ToText(const pugi::xml_document& a_doc, size_t a_iSizeHint) {
    StringWriter writer;
    writer.text.reserve(a_iSizeHint + a_iSizeHint / 8);
    a_doc.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
    return std::move(writer.text);
}

} // namespace Verdane
