// The exact form the tree document writer gives what it writes, shared by the writer and by the
// reader, which takes node elements in that form in the same pass that reads them (so an opened
// file's first save can skip every node it would write as it is).
#pragma once

#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "persistence/TreeDocument.h"

namespace Verdane::WriterForm {

/// Element names and values are short; a plain loop beats a library call that prepares for long strings.
inline bool SameName(const char* a_a, const char* a_b) {
    while (*a_a && *a_a == *a_b) ++a_a, ++a_b;
    return *a_a == *a_b;
}

/// Whether the NUL-terminated a_sOld is a_sText (which holds no NUL).
inline bool SameText(const char* a_sOld, std::string_view a_sText) {
    for (const char c : a_sText)
        if (*a_sOld++ != c) return false;
    return *a_sOld == '\0';
}

/// "True" or "False", as the writer writes the reached flag.
const std::string& ReachedText(bool a_bReached);

/// Reads a node element written exactly as the writer writes one (element for element, no
/// attributes, every number in its general form, the flag as "True" or "False"); false for an
/// element in any other form, which a_out is then not to be used for.
bool ReadNode(const pugi::xml_node& a_element, SavedNode& a_out);

/// The same from the text the document was parsed from, a_sSource, where the element's name starts
/// at a_iAt: the markup as the writer lays it out, with only white space between tags. It reads a
/// grown tree's nodes a few times faster than through the parsed elements; an element whose text is
/// laid out any other way gives false, and is then read through its elements.
bool ReadNodeText(std::string_view a_sSource, size_t a_iAt, SavedNode& a_out);

} // namespace Verdane::WriterForm
