// Reads and checks a tree document without touching the scene. Every element a load needs is
// checked here, so a damaged document is refused whole instead of leaving a half-built tree.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "persistence/TreeDocument.h"

namespace Verdane {

struct TreeReadOptions {
    bool bLoadExtras = true;
    bool bCalculateBackgroundGrowth = true;
    /// Whether a decoration template exists for a pack name; a slot without one is skipped and needs
    /// no position or rotation. None: every pack exists.
    std::function<bool(const std::string&)> decorationExists;
    /// The bytes the document was parsed from, if the caller has them: node elements laid out as the
    /// writer lays them out are then read from the text, a few times faster than through pugixml.
    std::string_view source;
};

class TreeDocumentReader {
public:
    /// Branches nest no deeper than this; a real tree stays far below it.
    static constexpr int kMaxBranchDepth = 256;

    /// Parses XML text (with or without a declaration, any indentation); false when not well-formed.
    static bool ParseXml(std::span<const uint8_t> a_data, pugi::xml_document& a_doc, std::string* a_error = nullptr);
    /// The document's content, or none (with the reason) when an element every load needs is missing
    /// or unreadable.
    static std::optional<TreeDocument> Read(const pugi::xml_document& a_doc, const TreeReadOptions& a_options,
                                            std::string* a_error = nullptr);
};

} // namespace Verdane
