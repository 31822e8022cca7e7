/*
 * Checks PropertyList mostly by writing a value as XML, parsing that text and comparing the result
 * with the original, which tests writer and reader against each other. Fixed input covers what the
 * round trip cannot: the binary form, and malformed bytes that must give no value at all.
 */
#include "engine/io/PropertyList.hpp"

#include <gtest/gtest.h>

#include <limits>

using engine::PropertyList;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// A failed parse becomes a null Value, which shows up as a mismatch in the caller's comparison
// instead of needing a check here.
Value roundTrip(const Value& value) {
    return PropertyList::parse(PropertyList::toXml(value)).value_or(Value());
}

} // namespace

TEST(PropertyList, EveryKindSurvivesARoundTrip) {
    // The entries below aim at the edges of each kind: both ends of the 64-bit range, empty
    // strings, keys and containers, markup characters, and a string with a NUL and a control byte,
    // which XML text cannot hold as they are.
    ValueMap square{{"val", 12}, {"init", 12}, {"type", 0}, {"angle", 90}, {"broken", false}};
    ValueMap save{
        {"startBallX", 640.25},
        {"level", 37},
        {"double", -0.5},
        {"trajectory", 0.1},
        {"huge", static_cast<long long>(std::numeric_limits<int64_t>::max())},
        {"lowest", static_cast<long long>(std::numeric_limits<int64_t>::min())},
        {"negative", -42},
        {"zero", 0},
        {"on", true},
        {"off", false},
        {"name", "Orb <&> \"quoted\" 'single' é ✓"},
        {"empty", ""},
        {"", "empty key"},
        {"lines", "one\ntwo\tthree"},
        {"controls", std::string("a\0b\x01", 4)},
        {"square", ValueVector{Value(square), Value(square)}},
        {"ballItem", ValueVector{}},
        {"doubleItem", ValueMap{{"r", 3}, {"c", 4}}},
        {"nested", ValueVector{Value(ValueVector{Value(1), Value("x")}), Value(ValueMap{})}},
    };
    Value back = roundTrip(Value(save));
    EXPECT_EQ(back, Value(save)) << PropertyList::toXml(Value(save));
    // Kinds stay kinds: a real that happens to be whole stays a real, a boolean a boolean.
    EXPECT_EQ(roundTrip(Value(ValueMap{{"r", 1.0}})).asValueMap().at("r").getType(), Value::Type::REAL);
    // The kind is checked by itself, so a boolean that came back as the number 1 would fail.
    EXPECT_EQ(roundTrip(Value(ValueMap{{"b", true}})).asValueMap().at("b").getType(), Value::Type::BOOLEAN);
}

TEST(PropertyList, ArrayRootAndNullsLeftOut) {
    // A null has no written form and is skipped, which closes the gap in a list: the map at index
    // 2 comes back at index 1.
    ValueVector list{Value(1), Value(), Value(ValueMap{{"gone", Value()}, {"kept", 2}})};
    ValueVector expected{Value(1), Value(ValueMap{{"kept", 2}})};
    EXPECT_EQ(roundTrip(Value(list)), Value(expected));
    // A null root still yields a readable document, with an empty map in it.
    EXPECT_EQ(roundTrip(Value()), Value(ValueMap{}));
}

TEST(PropertyList, KeysHoldingANulAreNotWrittenCut) {
    // Cut at its NUL, "a\0b" would come back as "a" and replace that entry.
    ValueMap map{{std::string("a\0b", 3), 1}, {"a", 2}, {std::string(1, '\0'), 3}};
    // The keys are built with explicit lengths, since a plain literal would end at its first NUL.
    // Of the three entries, just "a" is written, with its own value 2.
    EXPECT_EQ(roundTrip(Value(map)), Value(ValueMap{{"a", 2}}));
    EXPECT_TRUE(PropertyList::isWritableKey("a b"));
    EXPECT_FALSE(PropertyList::isWritableKey(std::string("a\0", 2)));
}

TEST(PropertyList, RealsKeepEveryBit) {
    // Compared with `==`, not within a tolerance. A double can need 17 significant digits to come
    // back exactly, and 5e-324 is the smallest one above zero.
    for (double d : {0.1, 1.0 / 3.0, 123.45678901234567, -1e-300, 1e300, 5e-324}) {
        Value back = roundTrip(Value(ValueMap{{"x", d}}));
        EXPECT_EQ(back.asValueMap().at("x").asDouble(), d);
    }
}

TEST(PropertyList, ReadsBinaryLists) {
    // {name: "orb", level: 7, ratio: 0.5, on: true, list: [1, -2]} in the binary form.
    const char bytes[] =
        "\x62\x70\x6c\x69\x73\x74\x30\x30\xd5\x01\x03\x05\x07\x09\x02\x04\x06\x08\x0a\x54\x6e\x61\x6d\x65"
        "\x53\x6f\x72\x62\x55\x6c\x65\x76\x65\x6c\x10\x07\x55\x72\x61\x74\x69\x6f\x22\x3f\x00\x00\x00\x52"
        "\x6f\x6e\x09\x54\x6c\x69\x73\x74\xa2\x0b\x0c\x10\x01\x13\xff\xff\xff\xff\xff\xff\xff\xfe\x08\x13"
        "\x18\x1c\x22\x24\x2a\x2f\x32\x33\x38\x3b\x3d\x00\x00\x00\x00\x00\x00\x01\x01\x00\x00\x00\x00\x00"
        "\x00\x00\x0d\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x46";
    // The bytes contain NULs, so the length comes from the array's size, less the terminator that
    // the literal adds.
    std::optional<Value> root = PropertyList::parse(std::string_view(bytes, sizeof bytes - 1));
    ASSERT_TRUE(root);
    ValueMap expected{{"name", "orb"}, {"level", 7}, {"ratio", 0.5}, {"on", true},
                      {"list", ValueVector{Value(1), Value(-2)}}};
    EXPECT_EQ(*root, Value(expected));
}

TEST(PropertyList, BadBytesGiveNothing) {
    std::string tooDeep = "<plist>";
    // Opens MAX_DEPTH + 2 arrays and closes each of them, so the text is well formed and its depth
    // is the one reason to refuse it.
    for (int i = 0; i <= PropertyList::MAX_DEPTH + 1; ++i) tooDeep += "<array>";
    for (int i = 0; i <= PropertyList::MAX_DEPTH + 1; ++i) tooDeep += "</array>";
    tooDeep += "</plist>";
    const std::string cases[] = {
        "",
        "not a list at all",
        "<?xml version=\"1.0\"?><plist><dict><key>a</key>",
        "<plist><dict><key>a</key><integer>1</inte",
        "<plist><array><integer>1</integer></dict></plist>",
        std::string("bplist00\xd1\x01\x02", 11),
        std::string("\0\0\0\0", 4),
        tooDeep,
    };
    for (const std::string& bytes : cases) {
        // Shows no more than 60 bytes, as the deeply nested case would flood the message.
        EXPECT_FALSE(PropertyList::parse(bytes)) << bytes.substr(0, 60);
    }
}
