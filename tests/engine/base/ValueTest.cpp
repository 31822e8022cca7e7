/*
 * Exercises the conversions of a Value: reading one scalar kind as another, copying and comparing
 * nested containers, and reading a value as a kind it does not hold. The tests build their own
 * values and share no state, so they can run in any order. The last one covers the free helpers
 * that read a map entry and take a fallback for an absent key.
 */
#include "engine/base/Value.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

TEST(Value, ScalarConversions) {
    struct Case {
        Value value;
        int64_t asInt;
        double asReal;
        bool asBool;
        std::string asString;
    };
    const Case cases[] = {
        {Value(42), 42, 42.0, true, "42"},
        {Value(-7LL), -7, -7.0, true, "-7"},
        {Value(2.75), 2, 2.75, true, "2.75"},
        {Value(-2.75), -2, -2.75, true, "-2.75"},
        {Value(true), 1, 1.0, true, "true"},
        {Value(false), 0, 0.0, false, "false"},
        {Value("123abc"), 123, 123.0, true, "123abc"},
        {Value("words"), 0, 0.0, false, "words"},
        {Value(), 0, 0.0, false, ""},
    };
    for (const Case& c : cases) {
        // Reals lose their fraction toward zero as integers, so 2.75 gives 2 and -2.75 gives -2.
        // Text yields its leading number or 0.
        EXPECT_EQ(c.value.asInt64(), c.asInt) << c.asString;
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asReal) << c.asString;
        EXPECT_EQ(c.value.asBool(), c.asBool) << c.asString;
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

// A real outside the 64-bit range (from a broken file) reads as the nearest limit, not as
// whatever an out-of-range conversion happens to give.
TEST(Value, RealsBeyondTheIntegerRangeSaturate) {
    constexpr int64_t MAX = std::numeric_limits<int64_t>::max(), MIN = std::numeric_limits<int64_t>::min();
    // 9223372036854775808.0 is 2^63, one past MAX. 9223372036854774784 is 2^63 - 1024, the largest
    // double below it, and must convert exactly. Infinity and NaN give 0, not a limit.
    const std::pair<double, int64_t> cases[] = {
        {1e30, MAX},
        {9223372036854775808.0, MAX},
        {-1e30, MIN},
        {-9223372036854775808.0, MIN},
        {9223372036854774784.0, 9223372036854774784LL},
        {std::numeric_limits<double>::infinity(), 0},
        {std::nan(""), 0},
    };
    for (const auto& [real, expected] : cases) EXPECT_EQ(Value(real).asInt64(), expected) << real;
}

TEST(Value, NestedCopiesAreDeepAndCompareEqual) {
    ValueMap inner{{"val", 5}, {"broken", false}};
    Value original(ValueMap{{"blocks", ValueVector{Value(inner), Value(inner)}}, {"level", 3}});
    Value copy = original;
    EXPECT_EQ(copy, original);

    // A shallow copy would show the 4 in the original too.
    copy.asValueMap()["level"] = 4;
    EXPECT_NE(copy, original);
    EXPECT_EQ(original.asValueMap().at("level").asInt(), 3);
}

TEST(Value, WrongKindReadsAsEmptyAndMutableAccessConverts) {
    Value number(1);
    EXPECT_TRUE(number.asValueMap().empty());
    EXPECT_TRUE(number.asValueVector().empty());

    // Nothing of the old 1 survives: the 9 lands at index 0.
    number.asValueVector().push_back(Value(9));
    EXPECT_EQ(number.getType(), Value::Type::VECTOR);
    EXPECT_EQ(number.asValueVector().at(0).asInt(), 9);
}

TEST(Value, MapHelpersFallBackWhenAbsent) {
    ValueMap map{{"r", 2}, {"name", "x"}};
    EXPECT_EQ(engine::valueInt(map, "r"), 2);
    EXPECT_EQ(engine::valueInt(map, "c", -1), -1);
    EXPECT_EQ(engine::valueString(map, "name"), "x");
    EXPECT_TRUE(engine::valueBool(map, "missing", true));
}
