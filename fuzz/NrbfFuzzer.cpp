// Feeds arbitrary bytes to the binary record reader. Whatever it accepts as a class record with plain
// members must survive being written and read again unchanged.
#include "engine/serial/Nrbf.h"

#include <cstdlib>
#include <cstring>

using namespace engine::nrbf;

namespace {

// The writer handles members holding null, primitives and strings; references are turned back into
// the strings they name, as the writer would share them again.
std::optional<ClassValue> WritableCopy(const Document& doc, const ClassObject& root) {
    ClassValue copy{root.name, {}};
    for (const Member& member : root.members) {
        Member plain = member;
        if (std::holds_alternative<Reference>(member.value)) {
            const std::optional<std::string> text = doc.AsString(member.value);
            if (!text || member.type.binaryType != BinaryType::String)
                return std::nullopt;
            plain.value = *text;
        }
        const bool stringType = member.type.binaryType == BinaryType::String;
        const bool primitiveType = member.type.binaryType == BinaryType::Primitive;
        if (!stringType && !primitiveType)
            return std::nullopt;
        copy.members.push_back(std::move(plain));
    }
    return copy;
}

bool SameValue(const Value& a, const Value& b) {
    // NaN payloads compare unequal as floats; compare their bits through the writer's form instead.
    if (const auto* fa = std::get_if<float>(&a)) {
        const auto* fb = std::get_if<float>(&b);
        return fb && std::memcmp(fa, fb, sizeof(float)) == 0;
    }
    if (const auto* da = std::get_if<double>(&a)) {
        const auto* db = std::get_if<double>(&b);
        return db && std::memcmp(da, db, sizeof(double)) == 0;
    }
    return a == b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const std::optional<Document> doc = Read(std::span(data, size), &error);
    if (!doc) {
        if (error.empty())
            std::abort();
        return 0;
    }
    const ClassObject* root = doc->RootClass();
    if (!root)
        return 0;
    const std::optional<ClassValue> copy = WritableCopy(*doc, *root);
    if (!copy)
        return 0;
    const std::optional<Document> again = Read(Writer("fuzz").WriteObject(*copy));
    if (!again || !again->RootClass())
        std::abort();
    const ClassObject& back = *again->RootClass();
    if (back.name != root->name || back.members.size() != root->members.size())
        std::abort();
    for (size_t i = 0; i < back.members.size(); ++i) {
        const Member& m = back.members[i];
        if (m.name != copy->members[i].name || !(m.type == copy->members[i].type))
            std::abort();
        const Value resolved =
            std::holds_alternative<Reference>(m.value) ? Value(*again->AsString(m.value)) : m.value;
        if (!SameValue(resolved, copy->members[i].value))
            std::abort();
    }
    return 0;
}
