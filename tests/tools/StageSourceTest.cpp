// Reading stage sources: the tokens and their type codes, rows as they enter, the solution line,
// and a clear FILE:LINE:COLUMN error for each mistake.
#include "StageSource.hpp"
#include "StageTokens.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using orbix::Map;
using Cell = StageGrid::Cell;

// A stage named NAME of eight rows: `top` on top (its last row), seven empty rows below.
std::string stageText(const std::string& name, const std::string& top) {
    std::string text = "stage " + name + "\n" + top + "\n";
    // Rows are numbered from the bottom, so these seven become rows 0 to 6 and `top` becomes row
    // 7.
    for (int row = 0; row < 7; ++row) text += ". . . . . . . . .\n";
    return text;
}

// A token and the cell it stands for. The pair is checked both ways, so the token must be spelled
// exactly as tokenOfCell writes it.
struct TokenCase {
    const char* token;
    Cell cell;
};

TEST(StageTokensTest, EachTokenIsItsCellAndBack) {
    // A triangle's orientation is part of its type code and not of its value: t0 is TRIANGLE
    // itself, and t1, t2 and t3 are the codes 3, 4 and 5.
    const TokenCase cases[] = {
        {".", {Map::EMPTY, 0}},          {"12", {Map::SQUARE, 12}},       {"99999", {Map::SQUARE, 99'999}},
        {"b12", {Map::BOMB, 12}},        {"k1", {Map::BRICK, 1}},         {"t0:12", {Map::TRIANGLE, 12}},
        {"t1:2", {3, 2}},                {"t2:3", {4, 3}},                {"t3:40", {5, 40}},
        {"+", {Map::BALL_ITEM, 0}},      {"s", {Map::DOUBLE_BALL, 0}},    {"r", {Map::ROCK, 0}},
        {"L1", {Map::LASER_ROW, 0}},     {"L2", {Map::LASER_COLUMN, 0}},  {"L3", {Map::LASER_BOTH, 0}},
        {"w0", {Map::WHEEL_RECT, 0}},    {"w4", {Map::WHEEL_RECT, 4}},    {"v3", {Map::WHEEL_TRIANGLE, 3}},
        {"v255", {Map::WHEEL_TRIANGLE, 255}},
    };
    for (const TokenCase& c : cases) {
        stagec::TokenCell read = stagec::cellOfToken(c.token);
        // Fatal, since the next line dereferences the optional cell.
        ASSERT_TRUE(read.cell) << c.token << ": " << read.error;
        EXPECT_EQ(*read.cell, c.cell) << c.token;
        EXPECT_EQ(stagec::tokenOfCell(c.cell), c.token);
    }
    // Cells a source cannot hold have no token.
    for (Cell cell : {Cell{16, 0}, Cell{255, 0}, Cell{Map::SQUARE, 0}, Cell{Map::BRICK, 100'000}, Cell{Map::TRIANGLE, -1},
                      Cell{Map::WHEEL_RECT, -1}, Cell{Map::WHEEL_TRIANGLE, 256}}) {
        // The values lie just past a limit: 0 and 100,000 around a block's 1 to 99,999, and -1 and
        // 256 around a wheel's 0 to 255. Codes 16 and 255 belong to no token at all.
        EXPECT_FALSE(stagec::tokenOfCell(cell)) << int(cell.type) << " " << cell.value;
    }
}

TEST(StageSourceTest, ReadsStagesWithTheirRowsAsTheyEnter) {
    // Blanks are mixed on purpose: doubled ones, a leading tab and trailing comments must change
    // neither the cells nor the name, whose inner blanks stay.
    const std::string text = "# pack one\n"
                             "stage  The first one  # a name with blanks\n"
                             "1 . . . . . . . .\n"
                             ". . . . . . . . .\n"
                             ". . . . . . . . .\n"
                             ". . . . . . . . .\n"
                             ". . . . . . . . .\n"
                             ". . . . . . . . .\n"
                             ". . . . . . . . .\n"
                             "\tr + s L1 w4 v3 t2:7 k5   b6  # stage row 0\n"
                             "solution 41.25 90 120.5 stars 3\n"
                             "\n" +
                             stageText("second", "2 . . . . . . . .");
    stagec::ParsedSource parsed = stagec::parseStageSource("one.stages", text);
    // The message is evaluated when the check fails, and then errors[0] exists.
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors[0].text();
    ASSERT_EQ(parsed.stages.size(), 2u);
    const stagec::StageSource& first = parsed.stages[0];
    EXPECT_EQ(first.name, "The first one");
    EXPECT_EQ(first.file, "one.stages");
    EXPECT_EQ(first.line, 2);
    ASSERT_EQ(first.grid.rows.size(), 8u);
    // The last row in the text is the first to enter, so it is row 0. t2:7 becomes code TRIANGLE +
    // 2 with value 7.
    const StageGrid::Row entersFirst{Cell{Map::ROCK, 0},       Cell{Map::BALL_ITEM, 0},      Cell{Map::DOUBLE_BALL, 0},
                                     Cell{Map::LASER_ROW, 0},  Cell{Map::WHEEL_RECT, 4},     Cell{Map::WHEEL_TRIANGLE, 3},
                                     Cell{Map::TRIANGLE + 2, 7}, Cell{Map::BRICK, 5},        Cell{Map::BOMB, 6}};
    EXPECT_EQ(first.grid.rows[0], entersFirst);
    // The first row in the text is the last to enter, so it is row 7.
    EXPECT_EQ(first.grid.rows[7][0], (Cell{Map::SQUARE, 1}));
    ASSERT_TRUE(first.solution);
    // Aims are kept as whole hundredths of a degree: 41.25 is 4125 and 120.5 is 12050.
    EXPECT_EQ(first.solution->aims, (std::vector<int>{4125, 9000, 12050}));
    EXPECT_EQ(first.solution->stars, 3);
    EXPECT_EQ(first.solution->line, 11);
    EXPECT_EQ(parsed.stages[1].name, "second");
    // A solution line is optional; a stage without one is read with no error.
    EXPECT_FALSE(parsed.stages[1].solution);
    EXPECT_EQ(parsed.stages[1].grid.rows[7][0], (Cell{Map::SQUARE, 2}));
}

TEST(StageSourceTest, AStageOf255RowsIsRead) {
    std::string text = "stage tall\n";
    // 255 rows is the most a stage may have. The row written last is the one with the blocks, so
    // it has to come back as row 0.
    for (int row = 0; row < 255; ++row) text += row == 254 ? "1 1 1 1 1 1 1 1 1\n" : "r . . . . . . . .\n";
    stagec::ParsedSource parsed = stagec::parseStageSource("tall.stages", text);
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors[0].text();
    ASSERT_EQ(parsed.stages.size(), 1u);
    EXPECT_EQ(parsed.stages[0].grid.rows.size(), 255u);
    EXPECT_EQ(parsed.stages[0].grid.rows[0][8], (Cell{Map::SQUARE, 1}));
}

// One faulty source and the error it must give first. `what` names the case in the test output.
struct ErrorCase {
    const char* what;
    std::string text;
    std::string error; // the first error, as printed
};

// GoogleTest prints a parameter through this operator, so a failing case shows its short name and
// not its whole text.
std::ostream& operator<<(std::ostream& out, const ErrorCase& c) { return out << c.what; }

// For stages that stageText cannot make, those with a row count other than eight or with text
// before the stage line.
std::string rows(int count, const std::string& row = ". . . . . . . . .") {
    std::string text;
    for (int i = 0; i < count; ++i) text += row + "\n";
    return text;
}

std::vector<ErrorCase> errorCases() {
    // The list of valid tokens that ends each unknown-token message, kept once for the four cases
    // that use it.
    const std::string tokens = " (a cell is ., 12, b12, k12, t0:12 to t3:12, +, s, r, L1 to L3, w0 to w255 or v0 to v255)";
    // Columns count from 1 and point at the token at fault: in "1 . . x" the x is column 7. A row
    // of eight cells is 15 characters long, so the missing ninth is reported at column 16, while a
    // tenth cell is reported where it starts, at 19. Faults of a whole stage, such as its row
    // count or having no block, point at its stage line, column 1. In "solution 45 60" the 60 at
    // column 13 stands where "stars" had to come.
    return {
        {"an unknown token", stageText("a", "1 . . x . . . . ."), "s:2:7: unknown token \"x\"" + tokens},
        {"a token of a wrong case", stageText("a", "1 . . . l2 . . . ."), "s:2:9: unknown token \"l2\"" + tokens},
        {"a signed value", stageText("a", "-1 . . . . . . . ."), "s:2:1: unknown token \"-1\"" + tokens},
        {"a triangle without its value", stageText("a", "1 t2 . . . . . . ."), "s:2:3: unknown token \"t2\"" + tokens},
        {"a row too narrow", stageText("a", "1 . . . . . . ."), "s:2:16: a row holds 9 cells, this one 8"},
        {"a row too wide", stageText("a", "1 . . . . . . . . 4"), "s:2:19: a row holds 9 cells, this one 10"},
        {"seven rows", "stage short\n" + rows(6) + rows(1, "3 . . . . . . . ."), "s:1:1: stage \"short\" has 7 rows; a stage has 8 to 255"},
        {"256 rows", "stage long\n" + rows(255) + rows(1, "3 . . . . . . . ."), "s:1:1: stage \"long\" has 256 rows; a stage has 8 to 255"},
        {"no block", "stage bare\n" + rows(7) + rows(1, "r + s L1 L2 L3 w1 v2 ."), "s:1:1: stage \"bare\" has no block"},
        {"a value of 0", stageText("a", "0 . . . . . . . ."), "s:2:1: value 0 is outside 1 to 99999"},
        {"a value of 100000", stageText("a", ". . k100000 . . . . . ."), "s:2:5: value 100000 is outside 1 to 99999"},
        {"a huge value", stageText("a", ". b12345678901 . . . . . . ."), "s:2:3: value 12345678901 is outside 1 to 99999"},
        {"a triangle valued 0", stageText("a", "t1:0 . . . . . . . ."), "s:2:1: value 0 is outside 1 to 99999"},
        {"a parameter of 256", stageText("a", "1 w256 . . . . . . ."), "s:2:3: parameter 256 is outside 0 to 255"},
        {"a triangle orientation of 4", stageText("a", "1 t4:3 . . . . . . ."), "s:2:3: triangle orientation 4 is outside 0 to 3"},
        {"a laser of kind 4", stageText("a", "1 L4 . . . . . . ."), "s:2:3: laser kind 4 is not 1, 2 or 3"},
        {"a row before any stage", rows(1), "s:1:1: a row before the first stage line (stage NAME)"},
        {"a stage without a name", "stage  # no name\n" + rows(8, "1 . . . . . . . ."), "s:1:1: a stage line names its stage: stage NAME"},
        {"three decimals", stageText("a", "1 . . . . . . . .") + "solution 41.255 stars 3\n",
         "s:10:10: aim \"41.255\" is not degrees with at most two decimals"},
        {"an aim in words", stageText("a", "1 . . . . . . . .") + "solution up stars 3\n",
         "s:10:10: aim \"up\" is not degrees with at most two decimals"},
        {"an aim too flat", stageText("a", "1 . . . . . . . .") + "solution 9.05 stars 3\n",
         "s:10:10: aim 9.05 is outside the shot's range (9.06 to 170.83 degrees, both excluded)"},
        {"an aim past a half turn", stageText("a", "1 . . . . . . . .") + "solution 45 370 stars 3\n",
         "s:10:13: aim 370 is outside the shot's range (9.06 to 170.83 degrees, both excluded)"},
        {"no aim", stageText("a", "1 . . . . . . . .") + "solution stars 2\n", "s:10:1: a solution holds at least one aim"},
        {"no stars", stageText("a", "1 . . . . . . . .") + "solution 45 60\n", "s:10:13: a solution line ends with \"stars N\""},
        {"words after the stars", stageText("a", "1 . . . . . . . .") + "solution 45 stars 3 more\n",
         "s:10:21: a solution line ends with \"stars N\""},
        {"four stars", stageText("a", "1 . . . . . . . .") + "solution 45 stars 4\n", "s:10:19: stars \"4\" is not 1, 2 or 3"},
        {"two solutions", stageText("a", "1 . . . . . . . .") + "solution 45 stars 3\nsolution 50 stars 2\n",
         "s:11:1: a second solution line for this stage"},
        {"a row after the solution", stageText("a", "1 . . . . . . . .") + "solution 45 stars 3\n" + rows(1),
         "s:11:1: a row after the stage's solution line"},
    };
}

// Carries the case to the test and adds nothing of its own.
class SourceErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(SourceErrorTest, NamesFileLineAndColumn) {
    // The file name "s" is the prefix of each expected text.
    stagec::ParsedSource parsed = stagec::parseStageSource("s", GetParam().text);
    // Fatal, because errors[0] is read next.
    ASSERT_FALSE(parsed.errors.empty());
    EXPECT_EQ(parsed.errors[0].text(), GetParam().error);
    // A stage with an error is not compiled.
    EXPECT_TRUE(parsed.stages.empty());
}

// Makes each case a test of its own, so one failure does not hide the rest. ValuesIn copies the
// cases, so the vector may be a temporary.
INSTANTIATE_TEST_SUITE_P(Sources, SourceErrorTest, ::testing::ValuesIn(errorCases()));

TEST(StageSourceTest, EveryErrorIsReportedInLineOrder) {
    const std::string text = stageText("few", "x . . . . . . . .") + "stage short\n" + rows(2, "1 . . . . . . . .") +
                             "solution 5 stars 3\n" + stageText("good", "1 . . . . . . . .");
    stagec::ParsedSource parsed = stagec::parseStageSource("p.stages", text);
    // Reading goes on after a fault, both within stage "short" and into the stages after it.
    ASSERT_EQ(parsed.errors.size(), 3u);
    // Just the place and the start of the message are compared; the full wording is covered by the
    // error cases above.
    EXPECT_EQ(parsed.errors[0].text().substr(0, 16), "p.stages:2:1: un");
    EXPECT_EQ(parsed.errors[1].text(), "p.stages:10:1: stage \"short\" has 2 rows; a stage has 8 to 255");
    EXPECT_EQ(parsed.errors[2].text().substr(0, 24), "p.stages:13:10: aim 5 is");
    // An error drops its own stage and not the whole file: "few" and "short" are gone, "good" is
    // kept.
    ASSERT_EQ(parsed.stages.size(), 1u);
    EXPECT_EQ(parsed.stages[0].name, "good");
}

} // namespace
