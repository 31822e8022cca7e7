/*
 * Checks the binary property list reader with two kinds of input. Ordinary values go through the
 * engine's XML writer and libplist and must come back equal, while odd and damaged lists are put
 * together byte by byte. For those, small helpers encode one object each, and bplist joins them,
 * adds the offset table and trailer, and names object 0 as the top. Inserting an object therefore
 * shifts the references that containers use.
 */
#include "engine/io/BinaryPropertyList.hpp"
#include "engine/io/PropertyList.hpp"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstdlib>
#include <cstring>
#include <limits>

using engine::BinaryPropertyList;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// Encoded objects for hand-made lists; object i of a list gets reference i.
std::string big(uint64_t v, int size) {
    std::string out;
    // Most significant byte first: big(0x1234, 2) gives 12 34. Higher bytes that do not fit in
    // `size` are dropped without notice.
    for (int i = size - 1; i >= 0; --i) out += static_cast<char>((v >> (8 * i)) & 0xff);
    return out;
}
// The low four bits of the marker hold the length, so "date" starts with 0x54. It must stay below
// 15, which would announce a separate count.
std::string ascii(const std::string& text) { return static_cast<char>(0x50 | text.size()) + text; }
std::string integer(int64_t v) { return "\x13" + big(static_cast<uint64_t>(v), 8); }
std::string utf16(const std::vector<uint16_t>& units) {
    std::string out(1, static_cast<char>(0x60 | units.size()));
    for (uint16_t u : units) out += big(u, 2);
    return out;
}
std::string refs(uint8_t marker, const std::vector<uint8_t>& items) {
    std::string out(1, static_cast<char>(marker | items.size()));
    for (uint8_t r : items) out += static_cast<char>(r);
    return out;
}
std::string array(const std::vector<uint8_t>& items) { return refs(0xA0, items); }
std::string dict(const std::vector<uint8_t>& keysThenValues) {
    // The marker counts pairs, not references: dict({1, 3, 5, 2, 4, 6}) starts with 0xD3 and pairs
    // 1 with 2, 3 with 4 and 5 with 6.
    std::string out(1, static_cast<char>(0xD0 | (keysThenValues.size() / 2)));
    for (uint8_t r : keysThenValues) out += static_cast<char>(r);
    return out;
}

// A list of `objects` with 2-byte offsets and 1-byte references; `patch` may spoil the
// trailer fields (offset of the count, the top object, the table) before it is written.
struct Trailer {
    uint64_t count = 0, top = 0, table = 0;
};
std::string bplist(const std::vector<std::string>& objects, void (*patch)(Trailer&) = nullptr) {
    std::string out = "bplist00";
    std::vector<uint64_t> offsets;
    for (const std::string& object : objects) {
        // Offsets count from the first byte of the list, so object 0 sits at 8, right after the
        // magic. Two bytes each limit a hand-made list to 64 KiB.
        offsets.push_back(out.size());
        out += object;
    }
    Trailer trailer{objects.size(), 0, out.size()};
    for (uint64_t offset : offsets) out += big(offset, 2);
    // Runs after the table is written, so it changes what the trailer claims and not the bytes it
    // describes.
    if (patch) patch(trailer);
    out += std::string(6, '\0') + '\x02' + '\x01' + big(trailer.count, 8) + big(trailer.top, 8) + big(trailer.table, 8);
    return out;
}

// `value` written as a binary list by libplist, the reference writer.
std::string libplistBinary(const Value& value) {
    std::string xml = engine::PropertyList::toXml(value);
    plist_t root = nullptr;
    plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &root);
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    // Copied by length, since binary lists contain NULs, and before the buffer and the tree are
    // released below.
    std::string out(bytes, length);
    std::free(bytes);
    plist_free(root);
    return out;
}

} // namespace

TEST(BinaryPropertyList, ReadsWhatTheReferenceWriterWrites) {
    ValueVector squares;
    // This makes more than 255 distinct objects, so references need two bytes, unlike those of the
    // hand-made lists.
    for (int i = 0; i < 300; ++i) {
        squares.push_back(Value(ValueMap{{"val", i * 1000}, {"broken", i % 2 == 0}, {"angle", i * 0.5}}));
    }
    // 255, 65535 and 4294967295 fill one, two and four unsigned bytes, where a reader that extends
    // the sign would give -1. The 70000 characters need a count wider than two bytes.
    ValueMap save{
        {"small", 7},
        {"byte", 255},
        {"short", 65535},
        {"word", 4294967295LL},
        {"negative", -2},
        {"lowest", static_cast<long long>(std::numeric_limits<int64_t>::min())},
        {"highest", static_cast<long long>(std::numeric_limits<int64_t>::max())},
        {"third", 1.0 / 3.0},
        {"on", true},
        {"off", false},
        {"name", "Orbolo"},
        {"accents", "Zoë, ✓, 𝄞"},
        {"long", std::string(70000, 'x')},
        {"empty", ""},
        {"square", squares},
        {"nested", ValueVector{Value(ValueVector{}), Value(ValueMap{{"r", 1}})}},
    };
    EXPECT_EQ(BinaryPropertyList::parse(libplistBinary(Value(save))), Value(save));
    EXPECT_EQ(engine::PropertyList::parse(libplistBinary(Value(squares))), Value(squares));
}

TEST(BinaryPropertyList, DecodesUtf16AndLeavesOutOtherKinds) {
    // {"k": "é𝄞?", "date": <date>, "n": null}, where ? is an unpaired surrogate.
    std::string list = bplist({
        dict({1, 3, 5, 2, 4, 6}),
        ascii("k"),
        utf16({0x00E9, 0xD834, 0xDD1E, 0xD800}),
        ascii("date"),
        "\x33" + big(0, 8),
        ascii("n"),
        std::string(1, '\0'),
    });
    // D834 DD1E joins to 0x10000 + (0x34 << 10) + 0x11E = U+1D11E. The lone D800 becomes U+FFFD,
    // and the date and the null go together with their keys.
    EXPECT_EQ(BinaryPropertyList::parse(list), Value(ValueMap{{"k", "é𝄞\xEF\xBF\xBD"}}));
}

TEST(BinaryPropertyList, BrokenListsGiveNothing) {
    std::vector<std::string> exponential;
    // Array i holds array i + 1 twice, so nothing contains itself, yet the last integer would be
    // reached 2^60 times. Detecting cycles is not enough; the amount expanded must be bounded too.
    for (uint8_t i = 0; i < 60; ++i) exponential.push_back(array({static_cast<uint8_t>(i + 1), static_cast<uint8_t>(i + 1)}));
    exponential.push_back(integer(1));

    struct Case {
        const char* what;
        std::string bytes;
    };
    // The string past the end claims 255 characters and has three; its literal is split because
    // the \xff escape would otherwise swallow "abc". With the largest count, count times offset
    // size overflows 64 bits, so a range check cannot rest on that product.
    const Case cases[] = {
        {"magic only", "bplist00"},
        {"short trailer", "bplist00" + std::string(20, '\0')},
        {"array holding itself", bplist({array({0})})},
        {"reference out of range", bplist({array({1, 7}), integer(1)})},
        {"top out of range", bplist({integer(1)}, [](Trailer& t) { t.top = 5; })},
        {"no objects", bplist({integer(1)}, [](Trailer& t) { t.count = 0; })},
        {"table past the end", bplist({integer(1)}, [](Trailer& t) { t.table += 1000; })},
        {"table inside the header", bplist({integer(1)}, [](Trailer& t) { t.table = 3; })},
        {"too many objects", bplist({integer(1)}, [](Trailer& t) { t.count = std::numeric_limits<uint64_t>::max(); })},
        {"string past the end", bplist({"\x5f\x10\xff" "abc"})},
        {"count without an integer", bplist({"\xaf\x50" "x"})},
        {"integer key", bplist({dict({1, 1}), integer(3)})},
        {"cut integer", bplist({"\x13\x01\x02"})},
        {"odd real", bplist({"\x21\x00\x01"})},
        {"unknown marker", bplist({"\x70"})},
        {"shared objects expanding without end", bplist(exponential)},
    };
    for (const Case& c : cases) EXPECT_FALSE(BinaryPropertyList::parse(c.bytes)) << c.what;
}

TEST(BinaryPropertyList, KeyPointingAtAUsedObjectIsRead) {
    // The key of the second pair is the string used as the first value: libplist 2.2 aborts on
    // lists like this one; ours reads it.
    std::string list = bplist({dict({1, 2, 2, 3}), ascii("a"), ascii("b"), integer(4)});
    EXPECT_EQ(BinaryPropertyList::parse(list), Value(ValueMap{{"a", "b"}, {"b", 4}}));
}

TEST(BinaryPropertyList, KeysHoldingANulAreLeftOut) {
    // {"a\0b": 1, "a": 2, "\0" (UTF-16): 3}: XML cannot carry such keys, and written cut at the
    // NUL the first would replace "a".
    std::string list = bplist({
        dict({1, 2, 3, 4, 5, 6}),
        ascii(std::string("a\0b", 3)),
        ascii("a"),
        utf16({0x0000}),
        integer(1),
        integer(2),
        integer(3),
    });
    EXPECT_EQ(BinaryPropertyList::parse(list), Value(ValueMap{{"a", 2}}));
}
