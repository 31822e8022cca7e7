// The stage compiler as the build runs it: compiling sources into a stage file, printing one back,
// and its exit codes and messages.
#include "modes/puzzle/Map.hpp"
#include "modes/puzzle/StageFileWriter.hpp"

#include "StagecFixture.hpp"
#include "support/ChildProcess.hpp"
#include "support/TempFolder.hpp"
#include "support/puzzle/StageBytes.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace {

using orbix::Map;
using Cell = StageGrid::Cell;

// Every test gets its own fixture object, and so its own folder, so file names may repeat between
// tests. The helper returns a string, so it has to use EXPECT; gtest's ASSERT macros only work in
// functions that return void.
class StagecProgramTest : public StagecFixture {
protected:
    // Prints the stage file `bin`, compiles the text again, and gives the bytes compiled.
    std::string printedAndCompiled(const std::string& bin) const {
        ChildProcess::Result printed = stagec({"--print", _folder.file(bin)});
        EXPECT_EQ(printed.exitCode, 0) << printed.errors;
        // Both new names are built from `bin`, so the file under test is not overwritten and can
        // still be compared with the result. For s.bin they are s.bin.stages and s.bin.again.
        const std::string source = write(bin + ".stages", printed.output);
        ChildProcess::Result compiled = stagec({"--out", _folder.file(bin + ".again"), source});
        EXPECT_EQ(compiled.exitCode, 0) << compiled.errors;
        return read(bin + ".again");
    }
};

// A stage of eight rows: its row 0 (the last line) begins with the tokens `first`, padded with
// empty cells to nine; its row 1 holds a rock.
std::string stage(const std::string& name, const std::string& first) {
    // Only counts the tokens; the row itself keeps the text of `first`. "L3 5" has two tokens and
    // gets seven dots. Ten tokens get none and are not cut, which the test of source errors uses
    // to make a row too long.
    std::istringstream words(first);
    std::string row = first;
    int count = 0;
    for (std::string word; words >> word;) ++count;
    for (; count < 9; ++count) row += " .";
    std::string text = "stage " + name + "\n";
    for (int i = 0; i < 6; ++i) text += ". . . . . . . . .\n";
    return text + "r . . . . . . . .\n" + row + "\n";
}

// The file named 02 is passed before the one named 01, so the expected order c, a, b can only come
// from the command line, not from sorted names. The solution line between a and b must not count
// as a stage.
TEST_F(StagecProgramTest, CompilesTheSourcesInTheOrderGiven) {
    const std::string one = write("01-one.stages", stage("a", "1") + "solution 41.25 stars 3\n" + stage("b", "b2"));
    const std::string two = write("02-two.stages", "# the second pack\n" + stage("c", "t3:4"));
    ChildProcess::Result result = stagec({"--out", _folder.file("puzzle.bin"), two, one});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const std::string bin = read("puzzle.bin");
    ASSERT_EQ(Map::stageCount(bin), 3);
    const unsigned firstCodes[] = {Map::TRIANGLE + 3, Map::SQUARE, Map::BOMB};
    const int firstValues[] = {4, 1, 2};
    for (int index = 0; index < 3; ++index) {
        Map map(index, bin);
        ASSERT_TRUE(map.IsLoaded()) << index;
        EXPECT_EQ(map.Row(), 8);
        EXPECT_EQ(map.GetType(0, 0), firstCodes[index]);
        EXPECT_EQ(map.GetValue(0, 0), firstValues[index]);
        EXPECT_EQ(map.GetType(1, 0), unsigned(Map::ROCK));
    }
    // The bytes are the writer's: an ascending table, each record in its smallest form.
    std::vector<StageGrid> grids;
    // Reads each stage back from the file and writes them all again. Equal bytes show that the
    // program's file is exactly what the writer makes of the same stages.
    for (int index = 0; index < 3; ++index) grids.push_back(StageGrid::of(Map(index, bin)));
    EXPECT_EQ(StageFileWriter::write(grids), bin);
}

TEST_F(StagecProgramTest, PrintingThenCompilingGivesTheSameBytes) {
    // Random stages of every kind a source can hold, runs across rows and of 255 among them.
    std::mt19937 random(1604);
    // Both ends are included, so grids run from the 8 rows a source needs up to MAX_ROWS.
    std::uniform_int_distribution<int> rows(8, Map::MAX_ROWS);
    std::vector<StageGrid> grids;
    for (int i = 0; i < 40; ++i) {
        StageGrid grid = randomStageGrid(random, rows(random));
        for (StageGrid::Row& row : grid.rows) {
            for (Cell& cell : row) {
                // Random grids can hold codes and values that no source token writes, so they are
                // brought into range first; otherwise the print would fail. Block values become 1
                // to 99999: 99999 gives 0 + 1 = 1 and -5 gives 6. Wheel values become 0 to 255:
                // 256 gives 0.
                if (cell.type > Map::ROCK) cell = {};
                if (Map::isBlockCode(cell.type)) cell.value = 1 + std::abs(cell.value) % 99'999;
                if (cell.type == Map::WHEEL_RECT || cell.type == Map::WHEEL_TRIANGLE) cell.value = std::abs(cell.value) % 256;
            }
        }
        // Puts the highest block value into every grid, so the upper limit is tested whatever the
        // random numbers give.
        grid.rows[0][0] = {Map::SQUARE, 99'999};
        grids.push_back(grid);
    }
    std::optional<std::string> bin = StageFileWriter::write(grids);
    ASSERT_TRUE(bin);
    write("random.bin", *bin);
    EXPECT_EQ(printedAndCompiled("random.bin"), *bin);

    // A compiled source, printed and compiled again.
    const std::string source = write("s.stages", stage("x", "L3 5") + stage("y", "k99999 w255 v0 s +"));
    // The second stage holds values at the limits, 99999 for k, 255 for w and 0 for v, beside
    // tokens without a number.
    ASSERT_EQ(stagec({"--out", _folder.file("s.bin"), source}).exitCode, 0);
    EXPECT_EQ(printedAndCompiled("s.bin"), read("s.bin"));
}

TEST_F(StagecProgramTest, SourceErrorsFailWithoutWritingTheFile) {
    write("puzzle.bin", "old bytes");
    const std::string good = write("01-good.stages", stage("a", "1"));
    const std::string bad = write("02-bad.stages", stage("b", "1 . . . . . . . . .") + stage("c", "0"));
    // One run must report the errors of all sources in the order given, not stop at the first, and
    // the good source adds no message.
    ChildProcess::Result result = stagec({"--out", _folder.file("puzzle.bin"), good, bad, _folder.file("missing.stages")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.errors, bad + ":9:19: a row holds 9 cells, this one 10\n" + bad + ":18:1: value 0 is outside 1 to 99999\n" +
                                 _folder.file("missing.stages") + ": cannot be read\n");
    EXPECT_EQ(read("puzzle.bin"), "old bytes");
}

TEST_F(StagecProgramTest, APrintOfADamagedFileFails) {
    const std::string square = StageBytes().byte(8).bytes({1, Map::SQUARE, 0}).valueRun(1, 5).str();
    // 100000 is one above the largest value a source can write, and the seven rows of the next
    // stage are one below the smallest count. Both stages are well formed as bytes, so what fails
    // is turning them into source text.
    const std::string bigSquare = StageBytes().byte(8).bytes({1, Map::SQUARE, 0}).valueRun(1, 100'000).str();
    const std::string shortStage = StageBytes().byte(7).bytes({1, Map::SQUARE, 0}).valueRun(1, 5).str();
    const struct {
        const char* name;
        std::string bytes;
        std::string error;
    } cases[] = {
        {"head.bin", "\x05", "no stage file: the stage count or its offset table is damaged"},
        {"cut.bin", StageBytes::file({square, square}).substr(0, 29), "stage 2 cannot be read"},
        {"value.bin", StageBytes::file({square, bigSquare}), "stage 2: row 0, column 0 holds code 1 with value 100000, which no source token writes"},
        {"rows.bin", StageBytes::file({shortStage}), "stage 1 has 7 rows; a source has 8 to 255"},
    };
    for (const auto& c : cases) {
        const std::string path = write(c.name, c.bytes);
        ChildProcess::Result result = stagec({"--print", path});
        EXPECT_EQ(result.exitCode, 1) << c.name;
        EXPECT_EQ(result.errors, path + ": " + c.error + "\n");
        // In two of the cases stage 1 is good and stage 2 is not. The output must still be empty,
        // so no text may be written before all stages have been checked.
        EXPECT_EQ(result.output, "");
    }
    ChildProcess::Result missing = stagec({"--print", _folder.file("none.bin")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.errors, _folder.file("none.bin") + ": cannot be read\n");
}

// Exit code 2 stands for a wrong command line, while 1 stands for input that fails. The source
// named here is valid, so the arguments alone cause the failure.
TEST_F(StagecProgramTest, ABadCommandLineShowsTheUsage) {
    const std::string source = write("a.stages", stage("a", "1"));
    const std::vector<std::vector<std::string>> lines = {
        {},
        {"--out"},
        {"--out", _folder.file("x.bin")},
        {source},
        {"--print"},
        {"--print", source, source},
        {"--out", _folder.file("x.bin"), "--print", source},
        {"--verify", "--out", _folder.file("x.bin"), "--solve", source},
        {"--solutions", _folder.file("x.json"), "--out", _folder.file("x.bin"), source},
        {"--check", _folder.file("x.bin"), source},
        {"--solve"},
        {"--solve", "-j", "0", source},
        {"--join", _folder.file("x.json")},
    };
    for (const std::vector<std::string>& line : lines) {
        ChildProcess::Result result = stagec(line);
        EXPECT_EQ(result.exitCode, 2) << ::testing::PrintToString(line);
        // Searching backwards from position 0 can only match at the start, so this tests that the
        // message begins with the usage.
        EXPECT_EQ(result.errors.rfind("usage: stagec", 0), 0u);
    }
    EXPECT_FALSE(exists("x.bin"));
}

} // namespace
