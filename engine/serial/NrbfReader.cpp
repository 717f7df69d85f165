// MS-NRBF reader. Input is untrusted (a file anyone can edit), so every count is checked against the
// bytes left and against an overall budget before anything is allocated, nesting is bounded, and the
// first problem ends the parse with a reason.
#include "engine/serial/Nrbf.h"

#include <cstring>

namespace engine::nrbf {
namespace {

// Decodes a message in one forward pass, with a shared read position that the Parser methods
// advance. Run reads the header and then top-level records until the end record; classes and
// arrays recurse through ReadValue and ReadRecordValue for what they contain. Finished objects go
// into one flat map by id, and a nested object is left in its parent as a Reference. Class
// descriptions are kept by id so that later records can reuse them, and references are checked
// once the whole message has been read. A method that returns false ends the parse.
enum Record : uint8_t {
    kHeader = 0,
    kClassWithId = 1,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kObjectString = 6,
    kBinaryArray = 7,
    kMemberPrimitiveTyped = 8,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kLibrary = 12,
    kObjectNullMultiple256 = 13,
    kObjectNullMultiple = 14,
    kArraySinglePrimitive = 15,
    kArraySingleObject = 16,
    kArraySingleString = 17,
};

// A top-level object is at depth 0 and each nested one is a level deeper. Depth 32 is still
// accepted and 33 fails, which bounds the recursion and so the stack used.
constexpr int kMaxDepth = 32;
// Members plus array elements in one message; the game's records hold a handful.
constexpr size_t kMaxItems = size_t{1} << 16;

// Gives the width in bytes of a primitive in the data. The 0 returned for codes outside the list
// is how ReadPrimitiveType recognises an unsupported type.
int PrimitiveSize(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
        return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
        return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
        return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
        return 8;
    }
    return 0;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte tell how many continuation bytes follow. A stray
        // continuation byte (10xxxxxx) or a lead byte of 0xF8 and above matches no pattern and
        // gives -1.
        const int extra = c < 0x80           ? 0
                          : (c >> 5) == 0x6  ? 1
                          : (c >> 4) == 0xE  ? 2
                          : (c >> 3) == 0x1E ? 3
                                             : -1;
        // The lead byte and its continuation bytes must all fit, so a sequence cut off by the end
        // of the text is rejected before the inner loop indexes past it.
        if (extra < 0 || text.size() - i <= static_cast<size_t>(extra))
            return false;
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
        // three continuation bytes. For E2 82 AC the code starts as 2, becomes 0x82 after the
        // second byte and 0x20AC after the third.
        uint32_t code = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Smallest code point that needs each sequence length, indexed by extra. C0 80 decodes to
        // 0, below 0x80, and is refused as overlong.
        static constexpr uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        if (code < kMinimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

// The shape of a class without its values. names and types run in parallel and have the same
// length, which ReadClass relies on when it indexes both.
struct ClassMetadata {
    std::string name;
    std::optional<int32_t> libraryId;
    std::vector<std::string> names;
    std::vector<MemberType> types;
};

// Holds the state of one parse. Run moves the document out at the end, so an instance serves for a
// single message.
class Parser {
  public:
    explicit Parser(std::span<const uint8_t> data) : data_(data) {}

    std::optional<Document> Run(std::string* error);

  private:
    // Keeps only the first reason, so a more general message from a caller further up cannot
    // replace the specific one. It returns false so that a check can end with "return Fail(...)".
    bool Fail(const char* why) {
        if (error_.empty())
            error_ = why;
        return false;
    }
    // Cannot wrap, because pos_ is advanced only after a check that the bytes are there and so
    // never passes the end of data_.
    size_t Remaining() const { return data_.size() - pos_; }
    bool ReadByte(uint8_t& out);
    bool ReadInt32(int32_t& out);
    bool ReadRaw(int size, uint64_t& out);
    bool ReadString(std::string& out);
    bool ReadPrimitiveType(PrimitiveType& out);
    bool ReadPrimitive(PrimitiveType type, Value& out);
    bool ReadCount(int32_t& out, size_t minimumBytesEach);
    bool Spend(size_t items);
    bool Register(int32_t id, Object object);
    bool ReadLibrary();
    bool ReadHeader();
    bool ReadMemberTypes(size_t count, std::vector<MemberType>& types);
    bool ReadClass(uint8_t record, int depth, int32_t& id);
    bool ReadObjectString(std::string& text, int32_t& id);
    bool ReadArray(uint8_t record, int depth, int32_t& id);
    bool ReadElements(ArrayObject& array, int32_t length, int depth);
    bool ReadValue(const MemberType& type, int depth, Value& out);
    bool ReadRecordValue(uint8_t record, const MemberType& type, int depth, Value& out);
    bool ReadObjectRecord(uint8_t record, int depth, int32_t& id);

    std::span<const uint8_t> data_;
    size_t pos_ = 0;
    // Members and elements counted so far against kMaxItems; Spend is the only place that raises
    // it.
    size_t items_ = 0;
    Document doc_;
    // Keyed by the id of the object whose record carried the class description. Objects read from
    // kClassWithId records add no entry.
    std::map<int32_t, ClassMetadata> metadata_;
    std::vector<std::pair<int32_t, bool>> references_; // id, must be a string
    std::string error_;
};

bool Parser::ReadByte(uint8_t& out) {
    if (Remaining() < 1)
        return Fail("unexpected end of data");
    out = data_[pos_++];
    return true;
}

// Assembles a little-endian value of up to 8 bytes: 2C 01 00 00 gives 0x2C + (0x01 << 8) = 300.
// The result is not sign-extended; callers narrow it to the type they need. On failure the
// position does not move.
bool Parser::ReadRaw(int size, uint64_t& out) {
    if (Remaining() < static_cast<size_t>(size))
        return Fail("unexpected end of data");
    out = 0;
    for (int k = 0; k < size; ++k)
        out |= static_cast<uint64_t>(data_[pos_ + static_cast<size_t>(k)]) << (8 * k);
    pos_ += static_cast<size_t>(size);
    return true;
}

bool Parser::ReadInt32(int32_t& out) {
    uint64_t raw = 0;
    if (!ReadRaw(4, raw))
        return false;
    out = static_cast<int32_t>(static_cast<uint32_t>(raw));
    return true;
}

// A length of up to five 7-bit groups, low group first; the fifth may only carry the top bits.
bool Parser::ReadString(std::string& out) {
    uint32_t length = 0;
    for (int group = 0;; ++group) {
        uint8_t b = 0;
        if (!ReadByte(b))
            return false;
        // Four groups supply 28 bits, so the fifth may add three more, for a 31-bit length. The
        // test also refuses a set continuation bit here, which guarantees that the loop ends and
        // the shift stays below 32. As an example, AC 02 reads as 44 + (2 << 7) = 300.
        if (group == 4 && b > 0x07)
            return Fail("string length out of range");
        length |= static_cast<uint32_t>(b & 0x7F) << (7 * group);
        if (!(b & 0x80))
            break;
    }
    // Checked before assign, so a false length can neither cause a large allocation nor read past
    // the data.
    if (length > Remaining())
        return Fail("string longer than the data");
    out.assign(reinterpret_cast<const char*>(data_.data() + pos_), length);
    pos_ += length;
    if (!IsValidUtf8(out))
        return Fail("string is not valid UTF-8");
    return true;
}

bool Parser::ReadPrimitiveType(PrimitiveType& out) {
    uint8_t code = 0;
    if (!ReadByte(code))
        return false;
    // The enum has a fixed uint8_t base, so a byte of any value can be cast first and tested
    // afterwards through PrimitiveSize.
    out = static_cast<PrimitiveType>(code);
    return PrimitiveSize(out) > 0 || Fail("unsupported primitive type");
}

// The type must have passed ReadPrimitiveType, since a size of 0 would read nothing and leave out
// unchanged. Each cast picks the alternative of Value that is stored, and narrowing restores the
// sign: a raw 0xFF becomes -1 as SByte but 255 as Byte.
bool Parser::ReadPrimitive(PrimitiveType type, Value& out) {
    uint64_t raw = 0;
    if (!ReadRaw(PrimitiveSize(type), raw))
        return false;
    switch (type) {
    case PrimitiveType::Boolean:
        out = raw != 0;
        break;
    case PrimitiveType::Byte:
        out = static_cast<uint8_t>(raw);
        break;
    case PrimitiveType::SByte:
        out = static_cast<int8_t>(raw);
        break;
    case PrimitiveType::Int16:
        out = static_cast<int16_t>(raw);
        break;
    case PrimitiveType::UInt16:
        out = static_cast<uint16_t>(raw);
        break;
    case PrimitiveType::Int32:
        out = static_cast<int32_t>(raw);
        break;
    case PrimitiveType::UInt32:
        out = static_cast<uint32_t>(raw);
        break;
    case PrimitiveType::Int64:
        out = static_cast<int64_t>(raw);
        break;
    case PrimitiveType::UInt64:
        out = raw;
        break;
    case PrimitiveType::Single: {
        float f = 0;
        const auto bits = static_cast<uint32_t>(raw);
        // Copies the bit pattern; a plain conversion would turn the integer into a number of the
        // same magnitude.
        std::memcpy(&f, &bits, sizeof f);
        out = f;
        break;
    }
    case PrimitiveType::Double: {
        double d = 0;
        std::memcpy(&d, &raw, sizeof d);
        out = d;
        break;
    }
    }
    return true;
}

// A count read from the data, bounded by what the remaining bytes could possibly hold.
bool Parser::ReadCount(int32_t& out, size_t minimumBytesEach) {
    if (!ReadInt32(out))
        return false;
    if (out < 0)
        return Fail("negative count");
    if (minimumBytesEach > 0 && static_cast<size_t>(out) > Remaining() / minimumBytesEach)
        return Fail("count larger than the data");
    return Spend(static_cast<size_t>(out));
}

bool Parser::Spend(size_t items) {
    // items_ never exceeds kMaxItems, so the subtraction cannot wrap, whereas adding items first
    // could overflow for a huge count.
    if (items > kMaxItems - items_)
        return Fail("too many members or elements");
    items_ += items;
    return true;
}

// Takes ownership of the object. Strings, classes and arrays share one id space, so an id used by
// one kind cannot be used again by another.
bool Parser::Register(int32_t id, Object object) {
    if (id == 0)
        return Fail("object id 0");
    if (!doc_.objects.emplace(id, std::move(object)).second)
        return Fail("duplicate object id");
    return true;
}

// The root id is only stored here, as its object comes later in the data; Run checks that it
// exists. The second number is read to move past it and is not used.
bool Parser::ReadHeader() {
    uint8_t record = 0;
    int32_t root = 0, header = 0, major = 0, minor = 0;
    if (!ReadByte(record) || record != kHeader)
        return Fail("missing header record");
    if (!ReadInt32(root) || !ReadInt32(header) || !ReadInt32(major) || !ReadInt32(minor))
        return false;
    if (major != 1 || minor != 0)
        return Fail("unsupported format version");
    doc_.rootId = root;
    return true;
}

// A library has to be read before a class or member type that names it, because those check the id
// at once rather than at the end.
bool Parser::ReadLibrary() {
    int32_t id = 0;
    std::string name;
    if (!ReadInt32(id) || !ReadString(name))
        return false;
    if (!doc_.libraries.emplace(id, std::move(name)).second)
        return Fail("duplicate library id");
    return true;
}

// Two passes are needed because the data lists the type codes of all members first and their extra
// details afterwards. A string followed by an Int32 is stored as 1, 0, 8: two codes, then the
// primitive type of the second member. Merging the loops would misread the bytes.
bool Parser::ReadMemberTypes(size_t count, std::vector<MemberType>& types) {
    types.resize(count);
    for (MemberType& type : types) {
        uint8_t code = 0;
        if (!ReadByte(code))
            return false;
        if (code > static_cast<uint8_t>(BinaryType::PrimitiveArray))
            return Fail("unknown member type");
        type.binaryType = static_cast<BinaryType>(code);
    }
    for (MemberType& type : types) {
        switch (type.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            if (!ReadPrimitiveType(type.primitive))
                return false;
            break;
        case BinaryType::SystemClass:
            if (!ReadString(type.className))
                return false;
            break;
        case BinaryType::Class:
            if (!ReadString(type.className) || !ReadInt32(type.libraryId))
                return false;
            if (!doc_.libraries.contains(type.libraryId))
                return Fail("member type names an unknown library");
            break;
        default:
            break;
        }
    }
    return true;
}

// Reads the class description, or finds an earlier one, and then the member values in the same
// order. The object is registered last, after the objects nested in it.
bool Parser::ReadClass(uint8_t record, int depth, int32_t& id) {
    ClassObject object;
    const ClassMetadata* meta = nullptr;
    if (!ReadInt32(id))
        return false;
    if (record == kClassWithId) {
        int32_t metadataId = 0;
        if (!ReadInt32(metadataId))
            return false;
        const auto it = metadata_.find(metadataId);
        if (it == metadata_.end())
            return Fail("class refers to unknown metadata");
        meta = &it->second;
        // A record that reuses a description is only a few bytes long yet creates a full set of
        // members, so it has to be charged to the budget again.
        if (!Spend(meta->names.size()))
            return false;
    } else {
        ClassMetadata fresh;
        int32_t count = 0;
        // A member needs at least two bytes, one for the length of its name and one for its type
        // code.
        if (!ReadString(fresh.name) || !ReadCount(count, 2))
            return false;
        fresh.names.resize(static_cast<size_t>(count));
        for (std::string& name : fresh.names) {
            if (!ReadString(name))
                return false;
        }
        if (!ReadMemberTypes(fresh.names.size(), fresh.types))
            return false;
        if (record == kClassWithMembersAndTypes) {
            int32_t library = 0;
            if (!ReadInt32(library))
                return false;
            if (!doc_.libraries.contains(library))
                return Fail("class names an unknown library");
            fresh.libraryId = library;
        }
        // Without this test emplace would keep the older entry, and the members would be read with
        // another class's names and types.
        if (metadata_.contains(id))
            return Fail("duplicate object id");
        // Stored before the members are read so that a nested object of the same class can already
        // refer to it. The pointer stays valid while nested classes add entries, because std::map
        // does not move its elements on insertion.
        meta = &metadata_.emplace(id, std::move(fresh)).first->second;
    }
    object.id = id;
    object.name = meta->name;
    object.libraryId = meta->libraryId;
    object.members.resize(meta->names.size());
    for (size_t i = 0; i < meta->names.size(); ++i) {
        Member& member = object.members[i];
        member.name = meta->names[i];
        member.type = meta->types[i];
        if (!ReadValue(member.type, depth, member.value))
            return false;
    }
    return Register(id, std::move(object));
}

// Registers a copy and also hands the text back, so the place where the string stands gets its
// value while later references can find it by id.
bool Parser::ReadObjectString(std::string& text, int32_t& id) {
    if (!ReadInt32(id) || !ReadString(text))
        return false;
    return Register(id, text);
}

bool Parser::ReadElements(ArrayObject& array, int32_t length, int depth) {
    // The length has already been charged to the budget by ReadCount, so at most 65536 elements
    // are reserved.
    array.elements.reserve(static_cast<size_t>(length));
    while (array.elements.size() < static_cast<size_t>(length)) {
        // Primitive elements are packed one after another with no record byte in front.
        if (array.elementType.binaryType == BinaryType::Primitive) {
            Value value;
            if (!ReadPrimitive(array.elementType.primitive, value))
                return false;
            array.elements.push_back(std::move(value));
            continue;
        }
        uint8_t record = 0;
        if (!ReadByte(record))
            return false;
        if (record == kObjectNullMultiple256 || record == kObjectNullMultiple) {
            uint8_t small = 0;
            int32_t nulls = 0;
            if (record == kObjectNullMultiple256 ? !ReadByte(small) : !ReadInt32(nulls))
                return false;
            nulls = record == kObjectNullMultiple256 ? small : nulls;
            // A run must cover at least one slot and no more than are left: with length 5 and 2
            // elements read, 1 to 3 nulls are accepted. This keeps the array at exactly its
            // declared length.
            if (nulls < 1 || static_cast<size_t>(nulls) > static_cast<size_t>(length) - array.elements.size())
                return Fail("null run overruns the array");
            array.elements.resize(array.elements.size() + static_cast<size_t>(nulls), Null{});
            continue;
        }
        Value value;
        if (!ReadRecordValue(record, array.elementType, depth, value))
            return false;
        array.elements.push_back(std::move(value));
    }
    return true;
}

bool Parser::ReadArray(uint8_t record, int depth, int32_t& id) {
    ArrayObject array;
    int32_t length = 0;
    if (!ReadInt32(id))
        return false;
    // This form spells out its shape, rank and element type. The three single-array records imply
    // them, apart from the primitive type that follows the length in the primitive form.
    if (record == kBinaryArray) {
        uint8_t shape = 0;
        int32_t rank = 0;
        if (!ReadByte(shape) || !ReadInt32(rank))
            return false;
        if (shape != 0 || rank != 1)
            return Fail("only single-dimension arrays are supported");
        uint8_t elementCode = 0;
        if (!ReadCount(length, 0) || !ReadByte(elementCode))
            return false;
        if (elementCode > static_cast<uint8_t>(BinaryType::PrimitiveArray))
            return Fail("unknown element type");
        // The code byte was consumed for the range check above, but ReadMemberTypes expects to
        // start on it, so the position goes back by one.
        std::vector<MemberType> types(1);
        types[0].binaryType = static_cast<BinaryType>(elementCode);
        // The element type's extra information has the layout of a member's.
        pos_ -= 1;
        if (!ReadMemberTypes(1, types))
            return false;
        array.elementType = types[0];
    } else {
        if (!ReadCount(length, 0))
            return false;
        array.elementType.binaryType = record == kArraySingleString ? BinaryType::String : BinaryType::Object;
        if (record == kArraySinglePrimitive) {
            array.elementType.binaryType = BinaryType::Primitive;
            if (!ReadPrimitiveType(array.elementType.primitive))
                return false;
        }
    }
    // Every element takes at least one byte (a null run of 256 stands for at most 256 elements).
    const size_t bytesEach = array.elementType.binaryType == BinaryType::Primitive
                                 ? static_cast<size_t>(PrimitiveSize(array.elementType.primitive))
                                 : 0;
    // Only primitive elements have a fixed size that can be compared with the bytes left. In other
    // arrays one null-run record may stand for many elements, so their length is limited by the
    // item budget instead.
    if (bytesEach > 0 && static_cast<size_t>(length) > Remaining() / bytesEach)
        return Fail("array longer than the data");
    array.id = id;
    if (!ReadElements(array, length, depth))
        return false;
    return Register(id, std::move(array));
}

// Handles records that produce a class or an array, at top level or inside another object. The
// depth is tested here because all recursion passes through this method.
bool Parser::ReadObjectRecord(uint8_t record, int depth, int32_t& id) {
    if (depth > kMaxDepth)
        return Fail("objects nested too deeply");
    switch (record) {
    case kClassWithId:
    case kSystemClassWithMembersAndTypes:
    case kClassWithMembersAndTypes:
        return ReadClass(record, depth + 1, id);
    case kBinaryArray:
    case kArraySinglePrimitive:
    case kArraySingleObject:
    case kArraySingleString:
        return ReadArray(record, depth + 1, id);
    default:
        return Fail("unsupported record");
    }
}

// Reads a value whose record byte has already been consumed. The declared type is enforced only
// for strings; a member of another non-primitive type accepts whatever value record arrives.
bool Parser::ReadRecordValue(uint8_t record, const MemberType& type, int depth, Value& out) {
    // A library record may come just before the object that needs it, even in the middle of a
    // member list. It yields no value, so reading goes on to the next record.
    while (record == kLibrary) {
        if (!ReadLibrary() || !ReadByte(record))
            return false;
    }
    const bool stringOnly = type.binaryType == BinaryType::String;
    switch (record) {
    case kObjectNull:
        out = Null{};
        return true;
    case kMemberReference: {
        int32_t id = 0;
        if (!ReadInt32(id))
            return false;
        // The target may appear later in the message, so the id is noted with whether it must be a
        // string, and Run checks it at the end.
        references_.emplace_back(id, stringOnly);
        out = Reference{id};
        return true;
    }
    case kObjectString: {
        std::string text;
        int32_t id = 0;
        if (!ReadObjectString(text, id))
            return false;
        out = std::move(text);
        return true;
    }
    case kMemberPrimitiveTyped: {
        PrimitiveType primitive{};
        if (stringOnly)
            return Fail("primitive where a string belongs");
        return ReadPrimitiveType(primitive) && ReadPrimitive(primitive, out);
    }
    default: {
        if (stringOnly)
            return Fail("object where a string belongs");
        int32_t id = 0;
        if (!ReadObjectRecord(record, depth, id))
            return false;
        // The nested object was registered by the call above, so this reference needs no later
        // check.
        out = Reference{id};
        return true;
    }
    }
}

// Members declared primitive are stored as bare bytes; others begin with a record byte that says
// what follows.
bool Parser::ReadValue(const MemberType& type, int depth, Value& out) {
    if (type.binaryType == BinaryType::Primitive)
        return ReadPrimitive(type.primitive, out);
    uint8_t record = 0;
    return ReadByte(record) && ReadRecordValue(record, type, depth, out);
}

std::optional<Document> Parser::Run(std::string* error) {
    bool ok = ReadHeader();
    bool ended = false;
    while (ok && !ended) {
        uint8_t record = 0;
        ok = ReadByte(record);
        if (!ok)
            break;
        if (record == kMessageEnd) {
            ended = true;
        } else if (record == kLibrary) {
            ok = ReadLibrary();
        } else if (record == kObjectString) {
            std::string text;
            int32_t id = 0;
            ok = ReadObjectString(text, id);
        } else {
            int32_t id = 0;
            ok = ReadObjectRecord(record, 0, id);
        }
    }
    // These checks wait for the end record because only then are all the ids known. The root is
    // tested first, then the references in the order they were read, stopping at the first that
    // fails.
    if (ok && Remaining() != 0)
        ok = Fail("data after the end record");
    if (ok && !doc_.Find(doc_.rootId))
        ok = Fail("root object missing");
    for (size_t i = 0; ok && i < references_.size(); ++i) {
        const Object* target = doc_.Find(references_[i].first);
        if (!target)
            ok = Fail("reference to a missing object");
        else if (references_[i].second && !std::holds_alternative<std::string>(*target))
            ok = Fail("string member refers to an object");
    }
    if (!ok) {
        // The offset is where reading stopped, just past the offending bytes in many cases. For a
        // missing root or a bad reference it is the end of the data, not the place of the
        // reference.
        if (error)
            *error = error_.empty() ? "malformed data" : error_ + " at byte " + std::to_string(pos_);
        return std::nullopt;
    }
    return std::move(doc_);
}

} // namespace

// The data need only stay alive during the call, since the document owns copies of its strings. On
// success error is left untouched.
std::optional<Document> Read(std::span<const uint8_t> data, std::string* error) {
    return Parser(data).Run(error);
}

} // namespace engine::nrbf
