// Lookups over a parsed binary-formatter message.
#include "engine/serial/Nrbf.h"

namespace engine::nrbf {
namespace {

// Builds typed members and answers questions about a parsed document. A document is a flat map
// from id to object, so the lookups resolve an id through Document::Find and then test which kind
// of object they got. A missing id and an object of another kind give the same empty result, a
// null pointer or nullopt. Returned pointers point into the document or object searched and last
// only as long as it stays unchanged.
MemberType PrimitiveMember(PrimitiveType primitive) {
    MemberType type;
    type.binaryType = BinaryType::Primitive;
    type.primitive = primitive;
    return type;
}

} // namespace

// The default MemberType already has binaryType String, so no type fields need setting here.
Member Member::String(std::string name, std::string value) {
    return Member{std::move(name), MemberType{}, std::move(value)};
}

Member Member::Boolean(std::string name, bool value) {
    return Member{std::move(name), PrimitiveMember(PrimitiveType::Boolean), value};
}

Member Member::Int32(std::string name, int32_t value) {
    return Member{std::move(name), PrimitiveMember(PrimitiveType::Int32), value};
}

Member Member::Single(std::string name, float value) {
    return Member{std::move(name), PrimitiveMember(PrimitiveType::Single), value};
}

// Searches in order, so the first of several members with the same name wins; the comparison is
// case-sensitive.
const Member* ClassObject::Find(std::string_view memberName) const {
    for (const Member& member : members) {
        if (member.name == memberName)
            return &member;
    }
    return nullptr;
}

const Object* Document::Find(int32_t id) const {
    const auto it = objects.find(id);
    return it == objects.end() ? nullptr : &it->second;
}

const ClassObject* Document::RootClass() const {
    const Object* root = Find(rootId);
    return root ? std::get_if<ClassObject>(root) : nullptr;
}

const ArrayObject* Document::RootArray() const {
    const Object* root = Find(rootId);
    return root ? std::get_if<ArrayObject>(root) : nullptr;
}

// Text held in the value is copied directly. A reference is followed one step, and its target must
// itself be a string.
std::optional<std::string> Document::AsString(const Value& value) const {
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    const auto* reference = std::get_if<Reference>(&value);
    const Object* target = reference ? Find(reference->id) : nullptr;
    const auto* text = target ? std::get_if<std::string>(target) : nullptr;
    if (!text)
        return std::nullopt;
    return *text;
}

const ClassObject* Document::AsClass(const Value& value) const {
    const auto* reference = std::get_if<Reference>(&value);
    const Object* target = reference ? Find(reference->id) : nullptr;
    return target ? std::get_if<ClassObject>(target) : nullptr;
}

// An absent member and one that holds no string both give nullopt.
std::optional<std::string> Document::StringMember(const ClassObject& object,
                                                  std::string_view memberName) const {
    const Member* member = object.Find(memberName);
    return member ? AsString(member->value) : std::nullopt;
}

} // namespace engine::nrbf
