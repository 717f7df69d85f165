// MS-NRBF writer. Ids follow the formatter's order: the root is 1, the library 2, then every object in
// the order it is first met; equal strings share one object.
#include "engine/serial/Nrbf.h"

#include <cassert>
#include <cstring>

namespace engine::nrbf {
namespace {

// Header() names this id as the message's root, so the outermost record, whether class or array,
// must carry the same number.
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;

class Output {
  public:
    void Byte(uint8_t b) { bytes_.push_back(b); }
    // Goes through unsigned so that a negative number keeps its two's complement bytes: -1 becomes
    // FF FF FF FF.
    void Int32(int32_t v) { Raw(static_cast<uint32_t>(v), 4); }
    // Low byte first whatever the host's byte order: Raw(0x0102, 4) appends 02 01 00 00. The size
    // must not exceed 8, the width of v.
    void Raw(uint64_t v, int size) {
        for (int k = 0; k < size; ++k)
            bytes_.push_back(static_cast<uint8_t>(v >> (8 * k)));
    }
    // The length prefix counts bytes, not characters, in groups of seven bits, low group first,
    // with the high bit set while more follow. A length of 300 gives AC 02. The loop tests at its
    // end so that an empty string still writes its single 0 byte.
    void String(std::string_view text) {
        uint32_t length = static_cast<uint32_t>(text.size());
        do {
            const uint8_t group = length & 0x7F;
            length >>= 7;
            Byte(length ? group | 0x80 : group);
        } while (length);
        bytes_.insert(bytes_.end(), text.begin(), text.end());
    }
    // Moves the buffer out, so it must be the last call on this object.
    Bytes Take() { return std::move(bytes_); }

  private:
    Bytes bytes_;
};

class MessageWriter {
  public:
    explicit MessageWriter(const std::string& library) : library_(library) {}

    void Header() {
        out_.Byte(0);
        out_.Int32(kRootId);
        out_.Int32(-1);
        out_.Int32(1);
        out_.Int32(0);
    }
    void Library() {
        out_.Byte(12);
        out_.Int32(kLibraryId);
        out_.String(library_);
    }
    // Ids follow call order, so moving a call to this changes the numbers of the objects after it.
    int32_t NewId() { return nextId_++; }
    void Class(int32_t id, const ClassValue& object);
    void ClassArray(const std::string& elementClass, const std::vector<std::optional<ClassValue>>& elements);
    Bytes Finish() {
        out_.Byte(11);
        return out_.Take();
    }

  private:
    void MemberTypes(const std::vector<Member>& members);
    void MemberValue(const Member& member);
    void Primitive(const Value& value, PrimitiveType type);
    void StringValue(const std::string& text);

    // A reference, so the library name must outlive the writer.
    const std::string& library_;
    Output out_;
    int32_t nextId_ = kLibraryId + 1;
    std::map<std::string, int32_t, std::less<>> strings_;
    std::map<std::string, int32_t, std::less<>> classes_; // class name -> id of its first object
};

// Two passes, because the format wants the type bytes of all members together before the details
// some of them need. An int followed by a class member gives both type bytes, then the int's
// primitive code, then the class name and library id.
void MessageWriter::MemberTypes(const std::vector<Member>& members) {
    for (const Member& m : members)
        out_.Byte(static_cast<uint8_t>(m.type.binaryType));
    for (const Member& m : members) {
        if (m.type.binaryType == BinaryType::Primitive || m.type.binaryType == BinaryType::PrimitiveArray)
            out_.Byte(static_cast<uint8_t>(m.type.primitive));
        if (m.type.binaryType == BinaryType::SystemClass || m.type.binaryType == BinaryType::Class)
            out_.String(m.type.className);
        if (m.type.binaryType == BinaryType::Class)
            out_.Int32(m.type.libraryId);
    }
}

// The number of bytes comes from the C++ type the variant holds, so that type must match the
// primitive code MemberTypes declared, or a reader loses its place.
void MessageWriter::Primitive(const Value& value, PrimitiveType type) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, float>) {
                uint32_t bits = 0;
                std::memcpy(&bits, &v, sizeof bits);
                out_.Raw(bits, 4);
            } else if constexpr (std::is_same_v<T, double>) {
                uint64_t bits = 0;
                std::memcpy(&bits, &v, sizeof bits);
                out_.Raw(bits, 8);
            } else if constexpr (std::is_integral_v<T>) {
                // Widening may extend the sign, but Raw keeps just the low sizeof(T) bytes: an
                // int16_t of -2 becomes FE FF.
                out_.Raw(static_cast<uint64_t>(v), static_cast<int>(sizeof(T)));
            } else {
                assert(false && "primitive member holds a non-primitive value");
                (void)type;
            }
        },
        value);
}

// The first use of a text writes it in full under a new id; later uses write a reference, which
// takes no id. With ids starting at 3, "a", "b", "a" become string 3, string 4 and a reference to
// 3.
void MessageWriter::StringValue(const std::string& text) {
    const auto known = strings_.find(text);
    if (known != strings_.end()) {
        out_.Byte(9);
        out_.Int32(known->second);
        return;
    }
    const int32_t id = NewId();
    strings_.emplace(text, id);
    out_.Byte(6);
    out_.Int32(id);
    out_.String(text);
}

void MessageWriter::MemberValue(const Member& member) {
    // Primitives go out bare, since the class's member types already describe them; other values
    // start with a record byte.
    if (member.type.binaryType == BinaryType::Primitive) {
        Primitive(member.value, member.type.primitive);
        return;
    }
    if (const auto* text = std::get_if<std::string>(&member.value)) {
        StringValue(*text);
        return;
    }
    // Members of the records we write hold strings or primitives; anything else is written as null.
    assert(std::holds_alternative<Null>(member.value));
    out_.Byte(10);
}

// The first object of a class carries names and types; later ones give their own id and that first
// object's id, then values alone. Objects sharing a className must therefore have the same members
// in the same order.
void MessageWriter::Class(int32_t id, const ClassValue& object) {
    const auto known = classes_.find(object.className);
    if (known != classes_.end()) {
        out_.Byte(1);
        out_.Int32(id);
        out_.Int32(known->second);
    } else {
        classes_.emplace(object.className, id);
        out_.Byte(5);
        out_.Int32(id);
        out_.String(object.className);
        out_.Int32(static_cast<int32_t>(object.members.size()));
        for (const Member& m : object.members)
            out_.String(m.name);
        MemberTypes(object.members);
        out_.Int32(kLibraryId);
    }
    for (const Member& m : object.members)
        MemberValue(m);
}

// Elements go out as references, and the objects follow the array, so element ids are all taken
// before any string's. For {A, null, null, B} the array holds a reference to 3, a run of two nulls
// and a reference to 4; the first string then gets 5.
void MessageWriter::ClassArray(const std::string& elementClass,
                               const std::vector<std::optional<ClassValue>>& elements) {
    out_.Byte(7);
    out_.Int32(kRootId);
    out_.Byte(0); // single dimension
    out_.Int32(1);
    out_.Int32(static_cast<int32_t>(elements.size()));
    out_.Byte(static_cast<uint8_t>(BinaryType::Class));
    out_.String(elementClass);
    out_.Int32(kLibraryId);
    // Points into elements, which must stay unchanged until the objects are written.
    std::vector<std::pair<int32_t, const ClassValue*>> pending;
    for (size_t i = 0; i < elements.size();) {
        size_t nulls = 0;
        while (i + nulls < elements.size() && !elements[i + nulls])
            ++nulls;
        // A lone null has its own record, runs of 2 to 255 use a one-byte count, and longer runs a
        // four-byte count.
        if (nulls == 1) {
            out_.Byte(10);
        } else if (nulls > 1 && nulls < 256) {
            out_.Byte(13);
            out_.Byte(static_cast<uint8_t>(nulls));
        } else if (nulls >= 256) {
            out_.Byte(14);
            out_.Int32(static_cast<int32_t>(nulls));
        }
        // Now i is at a present element or at the end, so the dereference below is valid and each
        // pass moves forward.
        i += nulls;
        if (i < elements.size()) {
            const int32_t id = NewId();
            out_.Byte(9);
            out_.Int32(id);
            pending.emplace_back(id, &*elements[i]);
            ++i;
        }
    }
    for (const auto& [id, object] : pending)
        Class(id, *object);
}

} // namespace

Bytes Writer::WriteObject(const ClassValue& root) const {
    // Each call starts with fresh id and string tables, so messages share nothing.
    MessageWriter writer(libraryName_);
    writer.Header();
    writer.Library();
    writer.Class(kRootId, root);
    return writer.Finish();
}

Bytes Writer::WriteClassArray(const std::string& elementClassName,
                              const std::vector<std::optional<ClassValue>>& elements) const {
    MessageWriter writer(libraryName_);
    writer.Header();
    writer.Library();
    writer.ClassArray(elementClassName, elements);
    return writer.Finish();
}

} // namespace engine::nrbf
