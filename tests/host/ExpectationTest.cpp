/*
 * Checks comparisons written as path, operator and value against one fixed state built by
 * sampleState(). The helper check() parses the three words, evaluates them on that state and
 * returns an empty string when the comparison holds, or the reason when it does not. The table
 * tests go through this helper, while the last two tests call parse() and find() directly for
 * refused input and for lookups that have no comparison.
 */
#include "Expectation.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// A state shaped like the game's dump.
ValueMap sampleState() {
    ValueMap board;
    board["mode"] = "classic";
    board["level"] = 12;
    board["launcherX"] = 640.5;
    board["grid"] = ValueVector{Value(ValueVector{0, 3, 0}), Value(ValueVector{5, 0, 9})};
    board["fastForward"] = false;
    ValueMap state;
    state["scene"] = "GamePlayScene";
    state["coins"] = static_cast<int64_t>(9007199254740993); // 2^53 + 1: exact only as an integer
    state["popups"] = ValueVector{"PausePopup"};
    state["board"] = board;
    state["length"] = ValueMap{{"length", 4}};
    return state;
}

// Joins both ways to fail into one string: a parse error gets the prefix "parse: ", and a failed
// comparison gives its own text. Callers can thus test for success with empty() and for a reason
// with find().
std::string check(const std::string& path, const std::string& op, const std::string& value) {
    std::string error;
    auto expectation = Expectation::parse({path, op, value}, error);
    if (!expectation) return "parse: " + error;
    return expectation->check(sampleState());
}

} // namespace

TEST(ExpectationTest, ComparesNumbersTextAndTruth) {
    struct Case {
        const char* path;
        const char* op;
        const char* value;
        bool holds;
    };
    // The kind of the state's value decides how the text is read. The number 12 equals "12.0",
    // which a text comparison would deny, while the scene name is compared as case-sensitive text.
    // The two coins rows need integer comparison: as doubles, 9007199254740993 rounds to
    // 9007199254740992 and both rows would hold.
    const std::vector<Case> cases = {
        {"scene", "==", "GamePlayScene", true},
        {"scene", "!=", "MenuScene", true},
        {"scene", "==", "gameplayscene", false},
        {"scene", "<", "MenuScene", true}, // as text: "G" < "M"
        {"board.level", "==", "12", true},
        {"board.level", "==", "12.0", true},
        {"board.level", "<", "12.5", true},
        {"board.level", ">=", "13", false},
        {"board.level", "<=", "12", true},
        {"board.level", ">", "-3", true},
        {"board.launcherX", "==", "640.5", true},
        {"board.launcherX", ">", "640", true},
        {"board.launcherX", "!=", "640.5", false},
        {"coins", "==", "9007199254740993", true},
        {"coins", "==", "9007199254740992", false},
        {"board.fastForward", "==", "false", true},
        {"board.fastForward", "!=", "true", true},
        {"board.fastForward", "==", "true", false},
        {"board.grid.1.2", "==", "9", true},
        {"board.grid.0.1", ">", "3", false},
        {"board.grid.length", "==", "2", true},
        {"board.grid.0.length", "==", "3", true},
        {"popups.length", "==", "1", true},
        {"popups.0", "==", "PausePopup", true},
        {"board.length", ">", "4", true}, // a map's number of keys
        {"length.length", "==", "4", true}, // a key called "length" wins over the count
    };
    for (const Case& c : cases) {
        std::string result = check(c.path, c.op, c.value);
        // An empty result means the comparison held. The row is printed on failure because the
        // loop hides which case was running.
        EXPECT_EQ(result.empty(), c.holds) << c.path << " " << c.op << " " << c.value << ": " << result;
    }
}

TEST(ExpectationTest, AFailureNamesTheFieldAndItsValue) {
    std::string failure = check("board.level", ">", "20");
    EXPECT_NE(failure.find("expect board.level > 20 failed"), std::string::npos) << failure;
    EXPECT_NE(failure.find("board.level is 12"), std::string::npos) << failure;
    // Text values appear in quotes in the message, numbers such as 12 above do not.
    EXPECT_NE(check("scene", "==", "MenuScene").find("scene is \"GamePlayScene\""), std::string::npos);
}

TEST(ExpectationTest, MissingFieldsAndMismatchedKindsFail) {
    struct Case {
        const char* path;
        const char* op;
        const char* value;
        const char* reasonContains;
    };
    // The grid has rows 0 and 1, so index 2 is missing, and so are a word or a negative number
    // used as an index. Other rows have a field that exists but a value or operator that does not
    // suit it: true and false have no order, and a list or map can be compared through its length.
    const std::vector<Case> cases = {
        {"skin", "==", "1", "has no skin"},
        {"board.grid.2.0", "==", "0", "has no board.grid.2.0"},
        {"board.grid.x", "==", "0", "has no"},
        {"board.grid.-1", "==", "0", "has no"},
        {"scene.length", "==", "13", "has no"}, // text has no elements
        {"board.level", "==", "twelve", "cannot be compared"},
        {"board.fastForward", "==", "0", "true or false"},
        {"board.fastForward", "<", "true", "== or !="},
        {"board.grid", "==", "0", "length"},
        {"board", "==", "x", "length"},
    };
    for (const Case& c : cases) {
        std::string result = check(c.path, c.op, c.value);
        // Looks for a fragment of the reason, so the rest of the wording may change without
        // breaking the table.
        EXPECT_NE(result.find(c.reasonContains), std::string::npos) << c.path << " " << c.op << " " << c.value
                                                                   << ": " << result;
    }
}

TEST(ExpectationTest, RefusesUnknownComparisonsAndWrongWordCounts) {
    std::string error;
    // The first refusal is for the operator, which the message must quote. The two below have two
    // and four words where three are needed.
    EXPECT_FALSE(Expectation::parse({"scene", "=", "MenuScene"}, error));
    EXPECT_NE(error.find("\"=\""), std::string::npos) << error;
    EXPECT_FALSE(Expectation::parse({"scene", "=="}, error));
    EXPECT_FALSE(Expectation::parse({"scene", "==", "a", "b"}, error));
}

TEST(ExpectationTest, FindWalksMapsAndLists) {
    ValueMap state = sampleState();
    auto cell = Expectation::find(state, "board.grid.1.0");
    ASSERT_TRUE(cell);
    // Index 1 picks the second row {5, 0, 9}, and index 0 its first cell, 5.
    EXPECT_EQ(*cell, Value(5));
    auto grid = Expectation::find(state, "board.grid");
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->getType(), Value::Type::VECTOR);
    // An empty path does not stand for the whole state, and a trailing dot does not stand for the
    // board itself: both find nothing.
    EXPECT_FALSE(Expectation::find(state, ""));
    EXPECT_FALSE(Expectation::find(state, "board."));
}
