/*
 * Tests the map text of the hundred mode: the compiled maps against the files on disk, and a built
 * map that is sound until a case spoils one spot. MapFixture keeps the lines as lists of fields
 * and joins them into text, so a case can edit either the fields or the finished text before it
 * goes to check() or read(). check() also judges the notes on the last line, while read() refuses
 * only broken form, and where both refuse they must report the same error. The last tests cover
 * how a block's value turns into its hits.
 */
#include "modes/hundred/HundredMaps.hpp"

#include "engine/base/Random.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

namespace {

/// A sound map built field by field, so that a case can break one thing. `field(line, field)`
/// counts as the text does: the header is line 2, text row k is line k + 3, fields from 1.
/// Text row k holds 100 + 10k + c in column c wherever (c + k) is a multiple of 3.
class MapFixture {
public:
    MapFixture() {
        _lines.push_back(line(""));
        for (int col = 0; col < HundredMaps::COLUMNS; ++col) _lines[0][static_cast<size_t>(col + 1)] = std::to_string(col);
        int sum = 0;
        int blocks = 0;
        for (int row = 0; row < HundredMaps::ROWS; ++row) {
            _lines.push_back(line(std::to_string(row)));
            for (int col = 0; col < HundredMaps::COLUMNS; ++col) {
                if (valueAt(row, col) == 0) continue;
                // Column c sits in field c + 2: field 1 is the row label, and fields count from 1.
                field(row + 3, col + 2) = std::to_string(valueAt(row, col));
                sum += valueAt(row, col);
                ++blocks;
            }
        }
        // Each block adds 20 points to the sum and 30 points make a coin, rounded down: 4785 + 20
        // × 33 = 5445, and 5445 / 30 = 181.5 is noted as 181.
        setNotes(sum, blocks, sum + 20 * blocks, (sum + 20 * blocks) / 30);
    }

    /// The value the fixture puts at text row `row`, column `col`; 0 for none.
    static int valueAt(int row, int col) { return (row + col) % 3 == 0 ? 100 + 10 * row + col : 0; }

    // Returns a reference into the fixture, so a case writes through it. The indexes are used as
    // given: on an unedited fixture `line` has to be 2 to 11 and `field` 1 to 20.
    std::string& field(int line, int field) {
        return _lines[static_cast<size_t>(line - 2)][static_cast<size_t>(field - 1)];
    }
    // Hands out the whole line so that a case can change how many fields it has, which field()
    // cannot do.
    std::vector<std::string>& fields(int line) { return _lines[static_cast<size_t>(line - 2)]; }
    // The lines below move up by one, so a line number used afterwards counts in the shortened
    // map.
    void removeLine(int line) { _lines.erase(_lines.begin() + (line - 2)); }
    void addLine() { _lines.push_back(_lines.back()); }

    // The notes share the last text row with its values. Field 17, between the sum and the blocks,
    // stays empty.
    void setNotes(int sum, int blocks, int points, int coins) {
        field(11, 16) = std::to_string(sum);
        field(11, 18) = std::to_string(blocks);
        field(11, 19) = std::to_string(points);
        field(11, 20) = std::to_string(coins);
    }
    int note(int field) { return std::stoi(this->field(11, field)); }

    // Each line opens with a line break and a tab, and each field, the last one included, is
    // followed by a comma. Split at the commas, an unedited fixture gives 10 × 20 + 1 = 201
    // fields, the last one holding just the closing line break and tab.
    std::string text() const {
        std::string out;
        for (const auto& fields : _lines) {
            out += "\n\t";
            for (const std::string& f : fields) out += f + ",";
        }
        return out + "\n\t";
    }

private:
    static std::vector<std::string> line(const std::string& label) {
        std::vector<std::string> fields(20);
        fields[0] = label;
        return fields;
    }

    std::vector<std::vector<std::string>> _lines;
};

// The search goes on behind the inserted text. Otherwise replacing "\n" by "\r\n" would find its
// own result again and never end. `from` must hold at least one character, since an empty string
// matches at every position.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Binary mode keeps the bytes as they are, so a carriage return in the file shows up as a
// difference. A file that does not open gives an empty string, which then fails the comparison
// with the compiled map.
std::string mapFile(int index) {
    const auto path = std::filesystem::path(ORBOLO_TEST_SOURCE_DIR) / "content" / "hundred" /
                      ("map-" + std::to_string(index) + ".csv");
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// --- split -------------------------------------------------------------------------------

struct SplitCase {
    // Becomes part of the test's name in GoogleTest, so it has to be unique in its suite and made
    // of letters and digits.
    const char* name;
    std::string text;
    char delimiter;
    std::vector<std::string> fields;
};

class HundredMapsSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(HundredMapsSplit, GivesTheFieldsInOrder) {
    EXPECT_EQ(HundredMaps::split(GetParam().text, GetParam().delimiter), GetParam().fields);
}

// A delimiter ends a field, and text behind the last one is a field only if there is some: "a,b,"
// gives two fields, ",," gives two empty ones and empty text gives none. The line break and tab
// that close a map therefore come out as a field of their own.
INSTANTIATE_TEST_SUITE_P(
    Cases, HundredMapsSplit,
    ::testing::Values(SplitCase{"Empty", "", ',', {}}, SplitCase{"OneField", "a", ',', {"a"}},
                      SplitCase{"TrailingDelimiter", "a,b,", ',', {"a", "b"}},
                      SplitCase{"EmptyFieldsInside", "a,,b", ',', {"a", "", "b"}},
                      SplitCase{"OnlyDelimiters", ",,", ',', {"", ""}},
                      SplitCase{"EmptyFirstField", ",a", ',', {"", "a"}},
                      SplitCase{"LineBreaksStayInFields", "\n\t1,\n\t2,\n\t", ',', {"\n\t1", "\n\t2", "\n\t"}},
                      SplitCase{"OtherDelimiter", "a,b;c", ';', {"a,b", "c"}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the maps of the game --------------------------------------------------------------------

TEST(HundredMaps, TheCompiledMapsAreTheMapFiles) {
    for (int i = 0; i < HundredMaps::COUNT; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(HundredMaps::MAPS[static_cast<size_t>(i)], mapFile(i));
    }
}

// Every map passes the check, and the strict reader puts each value where the game's field rule
// finds it: text row k, column c is field 21 + 20k + c of the split text, at board row 8 − k.
TEST(HundredMaps, EveryMapIsSoundAndReadsAsItsFieldsSay) {
    for (int i = 0; i < HundredMaps::COUNT; ++i) {
        SCOPED_TRACE(i);
        const std::string_view text = HundredMaps::MAPS[static_cast<size_t>(i)];
        const std::optional<HundredMaps::Error> error = HundredMaps::check(text);
        // The message is built only when the expectation fails, which is when `error` holds a
        // value, so the dereference is valid.
        EXPECT_FALSE(error) << error->describe("map-" + std::to_string(i) + ".csv");
        const std::optional<HundredMaps::Map> map = HundredMaps::read(text);
        ASSERT_TRUE(map);
        const std::vector<std::string> fields = HundredMaps::split(text, ',');
        // Ten lines of 20 fields plus the ending. This also guards the indexes below, the largest
        // of which is 21 + 160 + 10 = 191.
        ASSERT_EQ(fields.size(), 201u);
        for (int k = 0; k < HundredMaps::ROWS; ++k) {
            for (int c = 0; c < HundredMaps::COLUMNS; ++c) {
                // This index counts from 0: the header takes 0 to 19, and the label of text row k
                // is at 20 + 20k. Text row 2, column 3 is field 64 and belongs in board row 6.
                const std::string& field = fields[static_cast<size_t>(21 + 20 * k + c)];
                EXPECT_EQ(map->values[static_cast<size_t>(8 - k)][static_cast<size_t>(c)],
                          field.empty() ? 0 : std::stoi(field))
                    << "text row " << k << ", column " << c;
            }
        }
    }
}

// 4580 / 30 rounds down to 152 while the note says 153. check() accepts the map because a coins
// note may be one off.
TEST(HundredMaps, MapTwoKeepsItsCoinsNoteOneAboveItsRule) {
    const std::optional<HundredMaps::Map> map = HundredMaps::read(HundredMaps::MAPS[2]);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->notes.points, 4580);
    EXPECT_EQ(map->notes.coins, 153);
    EXPECT_FALSE(HundredMaps::check(HundredMaps::MAPS[2]));
}

// --- reading ---------------------------------------------------------------------------------

TEST(HundredMaps, TextRowKFillsBoardRowEightMinusK) {
    const std::optional<HundredMaps::Map> map = HundredMaps::read(MapFixture().text());
    ASSERT_TRUE(map);
    for (int k = 0; k < HundredMaps::ROWS; ++k) {
        for (int c = 0; c < HundredMaps::COLUMNS; ++c) {
            // Text row 0 lands in board row 8 and text row 8 in board row 0. A field left empty
            // reads as 0.
            EXPECT_EQ(map->values[static_cast<size_t>(8 - k)][static_cast<size_t>(c)], MapFixture::valueAt(k, c))
                << "text row " << k << ", column " << c;
        }
    }
}

// Covers both ends of the allowed range. Only read() is asked: the two new values no longer agree
// with the sum note, which check() would reject.
TEST(HundredMaps, ValuesFromSixToNineHundredNinetyNineMakeBlocks) {
    MapFixture fixture;
    fixture.field(3, 2) = "6";
    fixture.field(3, 3) = "999";
    const std::optional<HundredMaps::Map> map = HundredMaps::read(fixture.text());
    ASSERT_TRUE(map);
    EXPECT_EQ(map->values[8][0], 6);
    EXPECT_EQ(map->values[8][1], 999);
}

// The rule gives 181 coins for the fixture, so 180 and 182 both pass. Two off, 183, is among the
// rejected cases.
TEST(HundredMaps, ANoteMayBeOneCoinOff) {
    for (int off : {-1, 1}) {
        MapFixture fixture;
        fixture.field(11, 20) = std::to_string(fixture.note(20) + off);
        EXPECT_FALSE(HundredMaps::check(fixture.text())) << off;
    }
}

// --- rejected maps ---------------------------------------------------------------------------

struct RejectedCase {
    const char* name;
    // Gets a fresh fixture and returns the text to test, so an edit can work on the fields or on
    // the joined text.
    std::function<std::string(MapFixture&)> edit;
    int line;
    int field;
    // A part of the message that shows which rule objected, so that a case cannot pass because of
    // another error at the same place.
    const char* says;
    bool breaksForm; ///< the board's reader refuses it too (else only the notes are wrong)
};

class HundredMapsRejects : public ::testing::TestWithParam<RejectedCase> {};

TEST_P(HundredMapsRejects, NamingTheLineAndField) {
    MapFixture fixture;
    const std::string text = GetParam().edit(fixture);
    const std::optional<HundredMaps::Error> error = HundredMaps::check(text);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, GetParam().line) << error->message;
    EXPECT_EQ(error->field, GetParam().field) << error->message;
    EXPECT_NE(error->message.find(GetParam().says), std::string::npos) << error->message;

    // The second reading is compared only when it gives no map. A map with nothing but wrong notes
    // reads without trouble, so there is no error to compare then.
    HundredMaps::Error readError;
    const std::optional<HundredMaps::Map> map = HundredMaps::read(text, &readError);
    EXPECT_EQ(!map, GetParam().breaksForm);
    if (!map) {
        EXPECT_EQ(readError.describe("m"), error->describe("m"));
    }
}

// The returned function keeps copies of the arguments, because it runs long after this call has
// ended.
std::function<std::string(MapFixture&)> setField(int line, int field, std::string text) {
    return [=](MapFixture& m) {
        m.field(line, field) = text;
        return m.text();
    };
}

// Starts from the note the fixture worked out, so a case states only the difference: moveNote(16,
// 10) turns 4785 into 4795 and leaves the other three notes alone.
std::function<std::string(MapFixture&)> moveNote(int field, int by) {
    return [=](MapFixture& m) {
        m.field(11, field) = std::to_string(m.note(field) + by);
        return m.text();
    };
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HundredMapsRejects,
    ::testing::Values(
        // Values: digits only, 6 to 999.
        RejectedCase{"LettersAfterTheDigits", setField(3, 2, "30x"), 3, 2, "\"30x\" is not a whole number", true},
        RejectedCase{"ASign", setField(4, 3, "+70"), 4, 3, "not a whole number", true},
        RejectedCase{"ANegativeValue", setField(4, 3, "-7"), 4, 3, "not a whole number", true},
        RejectedCase{"ABlank", setField(5, 4, " 30"), 5, 4, "not a whole number", true},
        RejectedCase{"DigitsPastAnyInteger", setField(5, 4, "99999999999999999999"), 5, 4,
                     "value 99999999999999999999 is out of range", true},
        RejectedCase{"AValueTooLowForAHit", setField(6, 5, "5"), 6, 5, "value 5 is out of range: a block's value is 6 to 999", true},
        RejectedCase{"AZeroValue", setField(6, 5, "0"), 6, 5, "value 0 is out of range", true},
        RejectedCase{"AValueOfFourDigits", setField(6, 5, "1000"), 6, 5, "value 1000 is out of range", true},
        // Lines of twenty fields, each ending with a comma.
        RejectedCase{"ALineThatLostItsTrailingEmptyFields",
                     [](MapFixture& m) {
                         // Text row 1 has its last value in column 8, which is field 10. Dropping
                         // the empty fields behind it leaves ten, so field 11 is the first one
                         // missing.
                         auto& fields = m.fields(4);
                         while (fields.back().empty()) fields.pop_back();
                         return m.text();
                     },
                     4, 11, "the line ends after 10 fields", true},
        RejectedCase{"AFieldTooMany",
                     [](MapFixture& m) {
                         m.fields(7).push_back("");
                         return m.text();
                     },
                     7, 21, "a map line has 20 fields", true},
        RejectedCase{"ALineWithoutItsLastComma",
                     [](MapFixture& m) {
                         std::string text = m.text();
                         return text.erase(text.size() - 3, 1);
                     },
                     11, 20, "a map line ends with a comma; field 20", true},
        RejectedCase{"ALineWithoutItsTab", [](MapFixture& m) { return replaceAll(m.text(), "\n\t4,", "\n4,"); }, 7, 1,
                     "a map line starts with a tab", true},
        RejectedCase{"WindowsLineEnds", [](MapFixture& m) { return replaceAll(m.text(), "\n", "\r\n"); }, 1, 1,
                     "not with \"\\r\"", true},
        RejectedCase{"CarriageReturnsAtTheLineEnds", [](MapFixture& m) { return replaceAll(m.text(), ",\n", ",\r\n"); }, 2,
                     21, "found one more, \"\\r\"", true},
        // Ten lines between a line break at the start and a line break and a tab at the end.
        RejectedCase{"NoLineBreakAtTheStart", [](MapFixture& m) { return m.text().substr(1); }, 1, 1,
                     "starts with a line break", true},
        RejectedCase{"NoTabAtTheEnd", [](MapFixture& m) { return m.text().substr(0, m.text().size() - 1); }, 12, 1,
                     "ends with a line break and a tab", true},
        RejectedCase{"AMissingTextRow",
                     [](MapFixture& m) {
                         m.removeLine(7);
                         return m.text();
                     },
                     7, 1, "expected the row label \"4\", found \"5\"", true},
        RejectedCase{"AMissingLastRow",
                     [](MapFixture& m) {
                         m.removeLine(11);
                         return m.text();
                     },
                     11, 1, "the map ends after 9 lines", true},
        RejectedCase{"OneLineTooMany",
                     [](MapFixture& m) {
                         // The copy repeats label 8 and the notes, yet the error has to be about
                         // the number of lines.
                         m.addLine();
                         return m.text();
                     },
                     12, 1, "the map has 10 lines", true},
        // Labels, and empty fields where the form has them.
        RejectedCase{"AWrongColumnLabel", setField(2, 5, "4"), 2, 5, "expected the column label \"3\", found \"4\"", true},
        RejectedCase{"AHeaderThatDoesNotStartEmpty", setField(2, 1, "row"), 2, 1, "expected an empty field", true},
        RejectedCase{"ARowLabelOutOfOrder", setField(6, 1, "9"), 6, 1, "expected the row label \"3\"", true},
        RejectedCase{"TextAfterTheValues", setField(4, 14, "x"), 4, 14, "expected an empty field, found \"x\"", true},
        RejectedCase{"ANoteOnAnotherLine", setField(10, 16, "3240"), 10, 16, "expected an empty field", true},
        // Notes: whole numbers that match the values.
        RejectedCase{"AMissingNote", setField(11, 18, ""), 11, 18, "expected the blocks note, a whole number", true},
        RejectedCase{"ANoteThatIsNotANumber", setField(11, 16, "3240.0"), 11, 16, "expected the sum note", true},
        RejectedCase{"ASumNoteOff", moveNote(16, 10), 11, 16, "the sum note says", false},
        RejectedCase{"ABlocksNoteOff", moveNote(18, -1), 11, 18, "the blocks note says", false},
        RejectedCase{"APointsNoteOff", moveNote(19, 20), 11, 19, "the points note says", false},
        RejectedCase{"ACoinsNoteTwoOff", moveNote(20, 2), 11, 20, "the coins note says", false},
        RejectedCase{"NoBlock",
                     [](MapFixture& m) {
                         for (int line = 3; line <= 11; ++line) {
                             for (int field = 2; field <= 12; ++field) m.field(line, field) = "";
                         }
                         // Zero notes agree with an empty board, which leaves the lack of blocks
                         // as the only thing to object to.
                         m.setNotes(0, 0, 0, 0);
                         return m.text();
                     },
                     11, 18, "no block", false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- hits of a block -------------------------------------------------------------------------

TEST(HundredMaps, ABlockGetsItsValueFiveHitsEitherWay) {
    // A fixed seed gives the same draws in each run, so the result does not change from run to
    // run.
    engine::setRandomSeed(17);
    for (int value : {10, 70}) {
        std::set<int> seen;
        // A value has 11 outcomes, from 65 to 75 for 70. 2000 draws are plenty for each of them to
        // turn up, which lets the set's size and both its ends be tested exactly.
        for (int i = 0; i < 2000; ++i) seen.insert(HundredMaps::hitsForValue(value));
        EXPECT_EQ(seen.size(), 11u) << value;
        EXPECT_EQ(*seen.begin(), value - 5);
        EXPECT_EQ(*seen.rbegin(), value + 5);
    }
}

TEST(HundredMaps, EveryBlockNeedsAHitAtLeast) {
    engine::setRandomSeed(17);
    std::set<int> lowest;
    // The lowest value a map may hold is 6, and five hits fewer leave exactly 1.
    for (int i = 0; i < 2000; ++i) lowest.insert(HundredMaps::hitsForValue(HundredMaps::MIN_VALUE));
    EXPECT_EQ(*lowest.begin(), 1);
    // Values below 6 do not come from a map that reads, but hitsForValue() must hold its lower
    // limit for them too: 5 − 5 = 0 and −2 − 5 = −7 may not come through.
    for (int value = -2; value < HundredMaps::MIN_VALUE; ++value) {
        for (int i = 0; i < 200; ++i) EXPECT_GE(HundredMaps::hitsForValue(value), 1) << value;
    }
}

} // namespace
