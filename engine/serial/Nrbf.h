// A reader and writer for the small records the game keeps in the .NET binary formatter's format
// (MS-NRBF): one object of a class with string and primitive members, or an array of such objects.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::nrbf {

using Bytes = std::vector<uint8_t>;

enum class PrimitiveType : uint8_t {
    Boolean = 1,
    Byte = 2,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

struct Null {
    bool operator==(const Null&) const = default;
};

/// A member or element that names another object of the document by id.
struct Reference {
    int32_t id = 0;
    bool operator==(const Reference&) const = default;
};

/// A member or array element. Strings written in place arrive as strings; objects written elsewhere
/// (including strings written once and referred to again) arrive as references.
using Value = std::variant<Null, bool, uint8_t, int8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t,
                           uint64_t, float, double, std::string, Reference>;

/// The declared type of a member or of an array's elements.
struct MemberType {
    BinaryType binaryType = BinaryType::String;
    PrimitiveType primitive = PrimitiveType::Int32; // for Primitive and PrimitiveArray
    std::string className;                          // for SystemClass and Class
    int32_t libraryId = 0;                          // for Class

    bool operator==(const MemberType&) const = default;
};

struct Member {
    std::string name;
    MemberType type;
    Value value;

    static Member String(std::string name, std::string value);
    static Member Boolean(std::string name, bool value);
    static Member Int32(std::string name, int32_t value);
    static Member Single(std::string name, float value);
};

struct ClassObject {
    int32_t id = 0;
    std::string name;
    std::optional<int32_t> libraryId; // none for a system class
    std::vector<Member> members;

    const Member* Find(std::string_view memberName) const;
};

struct ArrayObject {
    int32_t id = 0;
    MemberType elementType;
    std::vector<Value> elements;
};

using Object = std::variant<std::string, ClassObject, ArrayObject>;

/// A whole message: the root object and every object it reaches, by id.
struct Document {
    int32_t rootId = 0;
    std::map<int32_t, std::string> libraries;
    std::map<int32_t, Object> objects;

    const Object* Find(int32_t id) const;
    const ClassObject* RootClass() const;
    const ArrayObject* RootArray() const;
    /// A string value, following a reference; none for null or any other kind.
    std::optional<std::string> AsString(const Value& value) const;
    /// The object a value refers to; none for null, primitives and strings written in place.
    const ClassObject* AsClass(const Value& value) const;
    /// A string member of an object, following a reference.
    std::optional<std::string> StringMember(const ClassObject& object, std::string_view memberName) const;
};

/// Parses a complete message. Every length and count is checked against the input; unsupported
/// records, unresolved references, duplicate ids, invalid UTF-8 and bytes after the end record are
/// rejected with a reason in `error`.
std::optional<Document> Read(std::span<const uint8_t> data, std::string* error = nullptr);

/// A class object to write: its members hold null, primitives or strings.
struct ClassValue {
    std::string className;
    std::vector<Member> members;
};

/// Writes messages the way the .NET binary formatter does: header, one library record, the root, then
/// objects in the order the formatter assigns them ids. A string equal to one already written in the
/// message is written as a reference to it.
class Writer {
  public:
    explicit Writer(std::string libraryName) : libraryName_(std::move(libraryName)) {}

    Bytes WriteObject(const ClassValue& root) const;
    /// An array whose element type is `elementClassName`; elements may be of other classes (subclasses).
    Bytes WriteClassArray(const std::string& elementClassName,
                          const std::vector<std::optional<ClassValue>>& elements) const;

  private:
    std::string libraryName_;
};

} // namespace engine::nrbf
