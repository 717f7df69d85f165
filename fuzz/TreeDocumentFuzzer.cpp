// Feeds arbitrary bytes to the tree document reader. Whatever it accepts must be a tree the loader
// can build without a further check: every child branch grows from a node its parent really has.
// Reading the nodes from the bytes' text must give exactly what reading the parsed elements gives.
#include <cstdlib>
#include <cstring>
#include <span>

#include "persistence/TreeDocumentReader.h"

using namespace Verdane;

namespace {

void CheckBranch(const SavedBranch& a_branch, const SavedBranch* a_parent, int a_iDepth) {
    if (a_iDepth > TreeDocumentReader::kMaxBranchDepth) std::abort();
    if (a_parent && (a_branch.iParentNode < 0 || a_branch.iParentNode >= static_cast<int>(a_parent->nodes.size())))
        std::abort();
    for (const SavedBranch& child : a_branch.children) CheckBranch(child, &a_branch, a_iDepth + 1);
}

// The same branches, nodes bit for bit, and the same count of nodes in the writer's form.
void CheckSame(const SavedBranch& a_a, const SavedBranch& a_b) {
    if (a_a.nodes.size() != a_b.nodes.size() || a_a.children.size() != a_b.children.size() ||
        a_a.iWriterFormNodes != a_b.iWriterFormNodes)
        std::abort();
    for (size_t i = 0; i < a_a.nodes.size(); ++i) {
        const SavedNode &x = a_a.nodes[i], &y = a_b.nodes[i];
        if (std::memcmp(&x.vPosition, &y.vPosition, sizeof x.vPosition) != 0 ||
            std::memcmp(&x.vFinalPosition, &y.vFinalPosition, sizeof x.vFinalPosition) != 0 ||
            std::memcmp(&x.fRadius, &y.fRadius, sizeof x.fRadius) != 0 || x.bHasReachedFinalLength != y.bHasReachedFinalLength)
            std::abort();
    }
    for (size_t i = 0; i < a_a.children.size(); ++i) CheckSame(a_a.children[i], a_b.children[i]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pugi::xml_document xml;
    if (!TreeDocumentReader::ParseXml(std::span<const uint8_t>(data, size), xml)) return 0;
    for (const bool full : {true, false}) {
        TreeReadOptions options;
        options.bLoadExtras = full;
        options.bCalculateBackgroundGrowth = full;
        // Half the packs "exist", so both the skipping and the reading paths run.
        options.decorationExists = [](const std::string& a_sPack) { return a_sPack.size() % 2 == 0; };
        std::string error;
        const std::optional<TreeDocument> doc = TreeDocumentReader::Read(xml, options, &error);
        if (!doc) {
            if (error.empty()) std::abort();
            continue;
        }
        if (doc->roots.empty()) std::abort(); // an empty pot for good
        for (const SavedBranch& root : doc->roots) CheckBranch(root, nullptr, 1);
        options.source = std::string_view(reinterpret_cast<const char*>(data), size);
        const std::optional<TreeDocument> fromText = TreeDocumentReader::Read(xml, options, &error);
        if (!fromText || fromText->roots.size() != doc->roots.size()) std::abort();
        for (size_t i = 0; i < doc->roots.size(); ++i) CheckSame(doc->roots[i], fromText->roots[i]);
        for (const SavedDecoration& decoration : doc->decorations)
            if (decoration.sPack.empty()) std::abort();
    }
    return 0;
}
