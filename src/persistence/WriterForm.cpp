#include "persistence/WriterForm.h"

#include <cstdint>
#include <cstring>

#include "engine/serial/NetNumberFormat.h"
#include "persistence/TreeDocumentNames.h"

namespace Verdane::WriterForm {
namespace {

using N = TreeDocumentNames;

// The single text child of a plain element, or nullptr when it holds anything else.
const char* OnlyText(const pugi::xml_node& a_element) {
    if (a_element.first_attribute()) return nullptr;
    const pugi::xml_node text = a_element.first_child();
    if (text.type() != pugi::node_pcdata || text.next_sibling().type() != pugi::node_null) return nullptr;
    return text.value();
}

bool Number(const pugi::xml_node& a_element, float& a_fOut) {
    const char* text = OnlyText(a_element);
    return text && engine::ParseGeneralFloat(text, a_fOut);
}

// Walks a_element's children, which must be elements named as listed, one each, in order, and
// a_element must have no attributes. The children's own attributes are checked as each child is
// looked at in turn (a pugixml call each: a node holds eleven elements, and a grown tree thousands).
template <size_t Count>
bool ChildrenAre(const pugi::xml_node& a_element, const char* const (&a_names)[Count], pugi::xml_node (&a_out)[Count]) {
    if (a_element.first_attribute()) return false;
    pugi::xml_node child = a_element.first_child();
    for (size_t i = 0; i < Count; ++i, child = child.next_sibling()) {
        // A missing child has the null type.
        if (child.type() != pugi::node_element || !SameName(child.name(), a_names[i])) return false;
        a_out[i] = child;
    }
    return child.type() == pugi::node_null;
}

bool Vector(const pugi::xml_node& a_element, engine::Vector3& a_out) {
    static const char* const kNames[] = {N::sVec3XName, N::sVec3YName, N::sVec3ZName};
    pugi::xml_node xyz[3];
    return ChildrenAre(a_element, kNames, xyz) && Number(xyz[0], a_out.x) && Number(xyz[1], a_out.y) &&
           Number(xyz[2], a_out.z);
}

// Reads markup in a fixed layout from a source text, stopping at the first thing out of place.
class MarkupScanner {
public:
    MarkupScanner(std::string_view a_sSource, size_t a_iAt) : text_(a_sSource), at_(a_iAt) {}

    bool ok() const { return ok_; }
    /// Exactly a_sPart next (after white space when a_bSpaceBefore).
    MarkupScanner& Expect(std::string_view a_sPart, bool a_bSpaceBefore = true) {
        if (a_bSpaceBefore) SkipSpace();
        ok_ = ok_ && a_sPart.size() <= text_.size() - at_ && Same(text_.data() + at_, a_sPart);
        if (ok_) at_ += a_sPart.size();
        return *this;
    }
    /// "<name>" NUMBER "</name>", the number in its general form.
    MarkupScanner& Number(std::string_view a_sOpen, std::string_view a_sClose, float& a_fOut) {
        Expect(a_sOpen);
        const std::string_view number = Until('<');
        ok_ = ok_ && engine::ParseGeneralFloat(number, a_fOut);
        return Expect(a_sClose, false);
    }
    MarkupScanner& Vector(std::string_view a_sOpen, std::string_view a_sClose, engine::Vector3& a_out) {
        Expect(a_sOpen);
        const size_t start = at_;
        // The writer's coordinate names are single letters.
        Number("<x>", "</x>", a_out.x).Number("<y>", "</y>", a_out.y).Number("<z>", "</z>", a_out.z).SkipSpace();
        last_ = ok_ ? text_.substr(start, at_ - start) : std::string_view();
        return Expect(a_sClose, false);
    }
    /// A vector whose content is byte for byte that of the last one read (a node that reached its
    /// final position, nearly every node of a grown tree) takes its values without reading them again.
    MarkupScanner& VectorLike(std::string_view a_sOpen, std::string_view a_sClose, const engine::Vector3& a_last,
                              engine::Vector3& a_out) {
        Expect(a_sOpen);
        if (ok_ && !last_.empty() && last_.size() <= text_.size() - at_ && text_.compare(at_, last_.size(), last_) == 0 &&
            text_.compare(at_ + last_.size(), a_sClose.size(), a_sClose) == 0) {
            a_out = a_last;
            at_ += last_.size() + a_sClose.size();
            return *this;
        }
        at_ -= ok_ ? a_sOpen.size() : 0;
        return Vector(a_sOpen, a_sClose, a_out);
    }
    /// The text up to the next a_c (not taken).
    std::string_view Until(char a_c) {
        if (!ok_) return {};
        const size_t end = text_.find(a_c, at_);
        if (end == std::string_view::npos) {
            ok_ = false;
            return {};
        }
        const std::string_view part = text_.substr(at_, end - at_);
        at_ = end;
        return part;
    }

private:
    // Tags are short: a plain loop beats a library call.
    static bool Same(const char* a_p, std::string_view a_sPart) {
        for (const char c : a_sPart)
            if (*a_p++ != c) return false;
        return true;
    }
    // The writer indents with spaces, eight at a time here, so the indentation of a deep branch
    // costs a few steps.
    MarkupScanner& SkipSpace() {
        constexpr uint64_t kEightSpaces = 0x2020202020202020ull;
        while (at_ < text_.size()) {
            uint64_t word;
            if (text_.size() - at_ >= sizeof word) {
                std::memcpy(&word, text_.data() + at_, sizeof word);
                if (word == kEightSpaces) {
                    at_ += sizeof word;
                    continue;
                }
            }
            const char c = text_[at_];
            if (c != ' ' && c != '\n' && c != '\t' && c != '\r') return *this;
            ++at_;
        }
        return *this;
    }

    std::string_view text_;
    size_t at_;
    bool ok_ = true;
    std::string_view last_; // the content of the last vector read
};

} // namespace

const std::string& ReachedText(bool a_bReached) {
    static const std::string kTrue = engine::FormatBool(true), kFalse = engine::FormatBool(false);
    return a_bReached ? kTrue : kFalse;
}

bool ReadNode(const pugi::xml_node& a_element, SavedNode& a_out) {
    static const char* const kNames[] = {N::sNodePositionName, N::sNodeFinalPositionName, N::sNodeRadiusName,
                                         N::sFinalLengthActive};
    pugi::xml_node parts[4];
    if (a_element.type() != pugi::node_element || !SameName(a_element.name(), N::sNodeName) ||
        !ChildrenAre(a_element, kNames, parts))
        return false;
    if (!Vector(parts[0], a_out.vPosition) || !Vector(parts[1], a_out.vFinalPosition) || !Number(parts[2], a_out.fRadius))
        return false;
    const char* reached = OnlyText(parts[3]);
    if (!reached) return false;
    if (SameText(reached, ReachedText(true))) a_out.bHasReachedFinalLength = true;
    else if (SameText(reached, ReachedText(false))) a_out.bHasReachedFinalLength = false;
    else return false;
    return true;
}

} // namespace Verdane::WriterForm

namespace Verdane::WriterForm {

namespace {

// The writer's tags of a node element, made once from the document's names.
struct NodeTags {
    static std::string Open(const char* a_sName) { return std::string("<") + a_sName + ">"; }
    static std::string Close(const char* a_sName) { return std::string("</") + a_sName + ">"; }
    const std::string nodeName = std::string(N::sNodeName) + ">", nodeClose = Close(N::sNodeName);
    const std::string position = Open(N::sNodePositionName), positionClose = Close(N::sNodePositionName);
    const std::string finalPosition = Open(N::sNodeFinalPositionName), finalPositionClose = Close(N::sNodeFinalPositionName);
    const std::string radius = Open(N::sNodeRadiusName), radiusClose = Close(N::sNodeRadiusName);
    const std::string reached = Open(N::sFinalLengthActive), reachedClose = Close(N::sFinalLengthActive);
};

} // namespace

bool ReadNodeText(std::string_view a_sSource, size_t a_iAt, SavedNode& a_out) {
    static const NodeTags tags;
    MarkupScanner scan(a_sSource, a_iAt);
    scan.Expect(tags.nodeName, false)
        .Vector(tags.position, tags.positionClose, a_out.vPosition)
        .VectorLike(tags.finalPosition, tags.finalPositionClose, a_out.vPosition, a_out.vFinalPosition)
        .Number(tags.radius, tags.radiusClose, a_out.fRadius)
        .Expect(tags.reached);
    const std::string_view reached = scan.Until('<');
    scan.Expect(tags.reachedClose, false).Expect(tags.nodeClose);
    if (!scan.ok()) return false;
    if (reached == ReachedText(true)) a_out.bHasReachedFinalLength = true;
    else if (reached == ReachedText(false)) a_out.bHasReachedFinalLength = false;
    else return false;
    return true;
}

} // namespace Verdane::WriterForm
