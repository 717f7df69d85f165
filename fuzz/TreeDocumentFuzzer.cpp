// Feeds arbitrary bytes to the tree document reader. Whatever it accepts must be a tree the loader
// can build without a further check: every child branch grows from a node its parent really has.
#include <cstdlib>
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
        for (const SavedBranch& root : doc->roots) CheckBranch(root, nullptr, 1);
        for (const SavedDecoration& decoration : doc->decorations)
            if (decoration.sPack.empty()) std::abort();
    }
    return 0;
}
