// Binary records against files written by a real .NET runtime, and hostile input.
#include "engine/serial/Nrbf.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <numeric>
#include <iterator>

namespace engine::nrbf {
namespace {

// The reference files must name this library exactly, and the writer is built with it, so any
// change here breaks both the reading and the byte-for-byte test.
const std::string kLibrary = "nrbf, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
const std::string kClass = "TarnwickCore.PopupStoredData";

// Binary mode keeps the bytes untranslated. A file that can't be opened gives an empty result and
// no error, which is why the reading test asserts that the data isn't empty before it parses it.
Bytes ReadTestFile(const std::string& name) {
    std::ifstream in(std::string(VERDANE_TESTDATA_DIR) + "/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Builds the value that the writer must turn into the reference files. The comparison is made byte
// for byte, so the member names and their order are part of the expectation; the delimiter is the
// same in each file.
ClassValue Popups(std::string completed, std::string protectedCompleted) {
    return ClassValue{kClass,
                      {Member::String("delimiter", "[P]"),
                       Member::String("completedPopups", std::move(completed)),
                       Member::String("protectedCompletedPopups", std::move(protectedCompleted))}};
}

struct ReferenceFile {
    const char* name;
    std::string completed;
    std::string protectedCompleted;
};

// One table feeds both the reading and the writing test, so a new entry is checked in both
// directions. The last entry covers lengths and encoding: its first string is 5 + 200 + 3 = 208
// bytes, more than the 127 that fit in one seven-bit length group, and its second mixes one-, two-
// and four-byte UTF-8 characters.
const ReferenceFile kFiles[] = {
    {"popups_default.data", "", ""},
    {"popups_values.data", "RatingPrompt[P]Intro[P]", "Welcome[P]"},
    {"popups_long_unicode.data", "Popup" + std::string(200, 'x') + "[P]",
     "Bonsa\xC3\xAF \xF0\x9F\x8C\xB3[P]"},
};

TEST(Nrbf, ReadsTheReferenceFiles) {
    for (const ReferenceFile& file : kFiles) {
        const Bytes data = ReadTestFile(file.name);
        ASSERT_FALSE(data.empty()) << file.name;
        std::string error;
        const std::optional<Document> doc = Read(data, &error);
        ASSERT_TRUE(doc) << file.name << ": " << error;
        const ClassObject* root = doc->RootClass();
        ASSERT_TRUE(root);
        EXPECT_EQ(root->name, kClass);
        // The class holds only an id for its library; the name is looked up in the document. An id
        // the map doesn't have makes at() throw, which fails the test too.
        EXPECT_EQ(doc->libraries.at(*root->libraryId), kLibrary);
        ASSERT_EQ(root->members.size(), 3u);
        EXPECT_EQ(doc->StringMember(*root, "delimiter"), "[P]") << file.name;
        EXPECT_EQ(doc->StringMember(*root, "completedPopups"), file.completed) << file.name;
        EXPECT_EQ(doc->StringMember(*root, "protectedCompletedPopups"), file.protectedCompleted) << file.name;
    }
}

TEST(Nrbf, WriterReproducesTheReferenceFilesByteForByte) {
    const Writer writer(kLibrary);
    for (const ReferenceFile& file : kFiles)
        EXPECT_EQ(writer.WriteObject(Popups(file.completed, file.protectedCompleted)),
                  ReadTestFile(file.name))
            << file.name;
}

// The two equal strings are deliberate: the second must come back as a reference to the first, and
// StringMember must follow it. The null member must give no string at all, which differs from an
// empty one.
TEST(Nrbf, PrimitiveMembersAndSharedStringsRoundTrip) {
    const ClassValue record{"Game.Settings",
                            {Member::Boolean("muted", true), Member::Int32("slot", -7),
                             Member::Single("volume", 0.6f), Member::String("a", "same"),
                             Member::String("b", "same"), Member{"none", MemberType{}, Null{}}}};
    const Bytes data = Writer("game").WriteObject(record);
    const std::optional<Document> doc = Read(data);
    ASSERT_TRUE(doc);
    // This refers into the document, so doc has to stay alive for as long as root is used.
    const ClassObject& root = *doc->RootClass();
    EXPECT_EQ(root.Find("muted")->value, Value(true));
    // The comparison covers the stored type as well as the number, hence the explicit int32_t; a
    // slot read back as another integer type would not be equal.
    EXPECT_EQ(root.Find("slot")->value, Value(int32_t{-7}));
    EXPECT_EQ(root.Find("volume")->value, Value(0.6f));
    EXPECT_TRUE(std::holds_alternative<Reference>(root.Find("b")->value));
    EXPECT_EQ(doc->StringMember(root, "b"), "same");
    EXPECT_EQ(root.Find("none")->value, Value(Null{}));
    EXPECT_EQ(doc->StringMember(root, "none"), std::nullopt);
}

TEST(Nrbf, ClassArraysWithSubclassesAndNullRunsRoundTrip) {
    // The list has null runs of 1, 300 and 3. The run of 300 is more than a one-byte count can
    // hold, so it needs the wider form of the record. The indexes are: objects at 0 and 2, nulls
    // at 1 and 3 to 302, the labelled object at 303, nulls at 304 to 306, which makes 307 in all.
    std::vector<std::optional<ClassValue>> elements;
    elements.push_back(ClassValue{"TarnwickCore.AudioSettings", {}});
    elements.push_back(std::nullopt);
    // The same class a second time is the case where the format lets a record refer back to the
    // class description of an earlier object.
    elements.push_back(ClassValue{"TarnwickCore.AudioSettings", {}});
    elements.insert(elements.end(), 300, std::nullopt);
    elements.push_back(ClassValue{"TarnwickCore.SettingsElement", {Member::String("label", "x")}});
    elements.insert(elements.end(), 3, std::nullopt);
    const Bytes data = Writer("game").WriteClassArray("TarnwickCore.SettingsElement", elements);
    std::string error;
    const std::optional<Document> doc = Read(data, &error);
    ASSERT_TRUE(doc) << error;
    const ArrayObject* array = doc->RootArray();
    ASSERT_TRUE(array);
    EXPECT_EQ(array->elementType.className, "TarnwickCore.SettingsElement");
    // Stops the test on a wrong size, since the loop below indexes both lists by the same i.
    ASSERT_EQ(array->elements.size(), elements.size());
    for (size_t i = 0; i < elements.size(); ++i) {
        const ClassObject* object = doc->AsClass(array->elements[i]);
        // Checks position as well as count: a null run expanded one element short or long would
        // put an object where a null belongs.
        ASSERT_EQ(object != nullptr, elements[i].has_value()) << i;
        if (object) {
            EXPECT_EQ(object->name, elements[i]->className);
        }
    }
    EXPECT_EQ(doc->StringMember(*doc->AsClass(array->elements[303]), "label"), "x");
    // An array without elements must still be read as a root array, not as a message without a
    // root.
    const Bytes empty = Writer("game").WriteClassArray("TarnwickCore.SettingsElement", {});
    ASSERT_TRUE(Read(empty));
    EXPECT_TRUE(Read(empty)->RootArray()->elements.empty());
}

TEST(Nrbf, EveryTruncationIsRejected) {
    const Bytes data = ReadTestFile("popups_long_unicode.data");
    // Runs from no bytes at all up to the whole file less its last byte. The full length is left
    // out because that one must be accepted.
    for (size_t length = 0; length < data.size(); ++length)
        EXPECT_FALSE(Read(std::span(data).first(length))) << length;
}

// Every name and string of a message that reads as a class, in order; none for any other message.
std::optional<std::string> Texts(const Document& doc) {
    // Joins the texts into one string, such as "library|class|delimiter=[P]|completedPopups=...",
    // so that the damage test can compare two messages by length and by character. A root without
    // a library, or any member that isn't a string, gives no result.
    const ClassObject* root = doc.RootClass();
    if (!root || !root->libraryId) return std::nullopt;
    std::string out = doc.libraries.at(*root->libraryId) + "|" + root->name;
    for (const Member& member : root->members) {
        // Looks the member up by its name, as callers do, so the name and the value are checked
        // together.
        const std::optional<std::string> text = doc.StringMember(*root, member.name);
        if (!text) return std::nullopt;
        out += "|" + member.name + "=" + *text;
    }
    return out;
}

// Flipping any single byte must never crash or read out of bounds (the sanitizer build, scripts/test
// --sanitize, catches the latter). A damaged message is either refused with a reason, or it still
// reads as the same class with the same members and at most one character of a name or string
// changed: the damage never shifts what is read.
TEST(Nrbf, SingleByteDamageIsRefusedWithAReasonOrReadInPlace) {
    const Bytes original = ReadTestFile("popups_values.data");
    const std::optional<std::string> expected = Texts(*Read(original));
    ASSERT_TRUE(expected);
    int accepted = 0;
    for (size_t i = 0; i < original.size(); ++i) {
        // The four values are the two ends of the byte range and the two sides of the top bit,
        // which separates ASCII from multi-byte UTF-8 and marks a length that continues. Where the
        // byte already has the value the message is unchanged and must read with no difference.
        for (uint8_t value : {uint8_t{0x00}, uint8_t{0x7F}, uint8_t{0x80}, uint8_t{0xFF}}) {
            Bytes damaged = original;
            damaged[i] = value;
            std::string error;
            const std::optional<Document> doc = Read(damaged, &error);
            if (!doc) {
                EXPECT_FALSE(error.empty()) << i << " = " << int(value);
                continue;
            }
            ++accepted;
            const std::optional<std::string> texts = Texts(*doc);
            ASSERT_TRUE(texts) << i << " = " << int(value);
            // Must come before the character count, because inner_product walks the expected text
            // for as long as the read one and would run past its end if it were shorter.
            ASSERT_EQ(texts->size(), expected->size()) << i << " = " << int(value);
            // Uses inner_product as a counter: not_equal_to gives 1 for each position that differs
            // and plus adds them up. "Intro" read as "Int\x7Fo" counts 1, while a shift by one
            // place would give many.
            EXPECT_LE(std::inner_product(texts->begin(), texts->end(), expected->begin(), 0, std::plus<>(),
                                         std::not_equal_to<>()),
                      1)
                << i << " = " << int(value);
        }
    }
    EXPECT_GT(accepted, 0) << "damage inside a string still reads";
}

// A valid start for the handmade messages, so that a case fails for the reason it names and not
// for its header. The "version 2" case spells these bytes out again with just one of them changed,
// so the two must be kept in step.
Bytes Header() {
    return {0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0};
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(Nrbf, MalformedMessagesAreRejectedWithAReason) {
    // The id 2 here is the one classHead ends with. The "unknown library" case uses 9 in that
    // place, which no record has declared.
    const Bytes library = {0x0C, 2, 0, 0, 0, 1, 'L'};
    // A class with one string member, whose value record is appended by each case.
    const Bytes classHead = {0x05, 1, 0, 0, 0, 1, 'C', 1, 0, 0, 0, 1, 'm', 0x01, 2, 0, 0, 0};
    // Closes nearly all the cases, so that a missing end can't be what gets them refused. "no end"
    // leaves it out on purpose, and "trailing bytes" adds one byte after it.
    const Bytes end = {0x0B};
    // Each case differs from a readable message in the point its name gives. Several declare more
    // than they hold: a string of 0x7F = 127 bytes with a single letter after it, a null run of 3
    // in an array of 2, a member count of 2147483647. A reader that sized its storage by such a
    // count before checking it could run out of memory.
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"no header", Concat({library, end})},
        {"version 2", Concat({{0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 0, 0, 0, 0}, end})},
        {"root missing", Concat({Header(), end})},
        {"no end", Concat({Header(), library, classHead, {0x0A}})},
        {"trailing bytes", Concat({Header(), library, classHead, {0x0A}, end, {0x00}})},
        {"unknown record", Concat({Header(), {0x2A}, end})},
        {"class without members record",
         Concat({Header(), library, {0x03, 1, 0, 0, 0, 1, 'C', 0, 0, 0, 0}, end})},
        {"unknown library", Concat({Header(), {0x05, 1, 0, 0, 0, 1, 'C', 0, 0, 0, 0, 9, 0, 0, 0}, end})},
        {"dangling reference", Concat({Header(), library, classHead, {0x09, 7, 0, 0, 0}, end})},
        {"self-reference to a class as a string",
         Concat({Header(), library, classHead, {0x09, 1, 0, 0, 0}, end})},
        {"string longer than data",
         Concat({Header(), library, classHead, {0x06, 3, 0, 0, 0, 0x7F, 'a'}, end})},
        {"length of six groups",
         Concat({Header(), library, classHead, {0x06, 3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, end})},
        {"invalid UTF-8", Concat({Header(), library, classHead, {0x06, 3, 0, 0, 0, 2, 0xC0, 0x80}, end})},
        {"surrogate in UTF-8",
         Concat({Header(), library, classHead, {0x06, 3, 0, 0, 0, 3, 0xED, 0xA0, 0x80}, end})},
        {"duplicate id", Concat({Header(), library, classHead, {0x06, 1, 0, 0, 0, 1, 'x'}, end})},
        {"primitive as a string", Concat({Header(), library, classHead, {0x08, 8, 1, 0, 0, 0}, end})},
        {"huge member count",
         Concat({Header(), library, {0x05, 1, 0, 0, 0, 1, 'C', 0xFF, 0xFF, 0xFF, 0x7F}, end})},
        {"negative member count",
         Concat({Header(), library, {0x05, 1, 0, 0, 0, 1, 'C', 0xFF, 0xFF, 0xFF, 0xFF}, end})},
        {"huge primitive array", Concat({Header(), {0x0F, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x0F, 8}, end})},
        {"null run past the array", Concat({Header(), {0x10, 1, 0, 0, 0, 2, 0, 0, 0, 0x0D, 3}, end})},
        {"two-dimensional array",
         Concat({Header(), {0x07, 1, 0, 0, 0, 2, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 2}, end})},
        {"decimal primitive", Concat({Header(), {0x0F, 1, 0, 0, 0, 1, 0, 0, 0, 5, 1, '1'}, end})},
        {"class id metadata unknown", Concat({Header(), {0x01, 1, 0, 0, 0, 5, 0, 0, 0}, end})},
    };
    for (const auto& [name, data] : cases) {
        // A new string for each case, so that a reason left by the previous one can't satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(Read(data, &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

// Inline records nest (value types are written in place); a chain deeper than any real record is cut
// off instead of exhausting the stack.
TEST(Nrbf, DeepNestingIsBounded) {
    // Each record added below declares one member, and the next record stands where that member's
    // value belongs, so every level opens inside the one before it and none is ever closed.
    Bytes data = Concat({Header(), {0x0C, 2, 0, 0, 0, 1, 'L'}});
    const int depth = 100000;
    for (int i = 0; i < depth; ++i) {
        // Spreads the id over two bytes so that neighbouring levels don't repeat one: i = 0 gives
        // 1, i = 200 gives 1 + 256 = 257. The second byte wraps at i = 51200, so the depth limit
        // has to be reached before ids start to repeat.
        const auto id = static_cast<uint8_t>(i % 200 + 1);
        const Bytes nested = {
            0x05, id, static_cast<uint8_t>(i / 200), 0, 0, 1, 'C', 1, 0, 0, 0, 1, 'm', 0x02, 2, 0, 0, 0};
        data.insert(data.end(), nested.begin(), nested.end());
    }
    std::string error;
    EXPECT_FALSE(Read(data, &error));
    // Being refused is not enough, since the data also stops without an end and would be refused
    // for that. The word in the reason shows that the depth limit was what stopped the reader, so
    // rewording that message means changing this test.
    EXPECT_NE(error.find("deep"), std::string::npos) << error;
}

} // namespace
} // namespace engine::nrbf
