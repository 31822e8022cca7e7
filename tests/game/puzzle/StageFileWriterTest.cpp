// Writing stages in the stage file's smallest run-length form, and reading them back.
#include "modes/puzzle/StageFileWriter.hpp"

#include "support/puzzle/StageBytes.hpp"

#include <gtest/gtest.h>

#include <random>

namespace {

using orbix::Map;
using Cell = StageGrid::Cell;

// Resizing value-initialises the new rows, so a test sets just the cells it is about.
StageGrid emptyGrid(int rows) {
    StageGrid grid;
    grid.rows.resize(static_cast<size_t>(rows));
    return grid;
}

// A grid of `rows` rows, every cell `cell`.
StageGrid filledGrid(int rows, Cell cell) {
    StageGrid grid = emptyGrid(rows);
    for (StageGrid::Row& row : grid.rows) row.fill(cell);
    return grid;
}

// The writer returns no value for a grid it refuses. ASSERT_TRUE needs a function returning void,
// so a refusal is reported with EXPECT_TRUE and the caller compares an empty string instead of
// reading an empty optional.
std::string record(const StageGrid& grid) {
    std::optional<std::string> bytes = StageFileWriter::record(grid);
    EXPECT_TRUE(bytes);
    return bytes.value_or("");
}

TEST(StageFileWriterTest, RandomGridsReadBackCellForCell) {
    std::mt19937 random(4101);
    std::uniform_int_distribution<int> rows(1, Map::MAX_ROWS);
    std::vector<StageGrid> grids;
    // The first three grids have the most rows a Map allows, so that size is covered whatever the
    // generator draws. The fixed seed makes a failure repeatable.
    for (int i = 0; i < 120; ++i) grids.push_back(randomStageGrid(random, i < 3 ? Map::MAX_ROWS : rows(random)));
    std::optional<std::string> file = StageFileWriter::write(grids);
    ASSERT_TRUE(file);
    ASSERT_EQ(Map::stageCount(*file), static_cast<int>(grids.size()));
    int loaded = 0;
    for (size_t stage = 0; stage < grids.size(); ++stage) {
        SCOPED_TRACE(stage);
        Map map(static_cast<int>(stage), *file);
        // A stage may place no block, and is then refused; every other reads back as written.
        if (!map.IsLoaded()) continue;
        ++loaded;
        EXPECT_EQ(StageGrid::of(map), grids[stage]);
    }
    // Guards the skip above: without it the test would pass even if no stage loaded and nothing
    // was compared.
    EXPECT_GT(loaded, 100);
}

TEST(StageFileWriterTest, TheTableAscendsAndTheRecordsFollowOneAnother) {
    const StageGrid one = filledGrid(8, Cell{Map::SQUARE, 2});
    const StageGrid two = filledGrid(9, Cell{Map::BRICK, 3});
    std::optional<std::string> file = StageFileWriter::write({one, two});
    ASSERT_TRUE(file);
    // The expected file is put together from separately written records, so this checks the table
    // and the placing of the records, not their contents.
    const std::string expected = StageBytes::file({record(one), record(two)});
    EXPECT_EQ(*file, expected);
    // No stages still make a file: a count of 0 and nothing after it.
    EXPECT_EQ(StageFileWriter::write({}), StageBytes().int32(0).str());
}

TEST(StageFileWriterTest, RunsAreAtMost255Long) {
    // 255 rows of one square value: 2295 cells, nine full runs of types and of values.
    std::string full = record(filledGrid(255, Cell{Map::SQUARE, 7}));
    // A record is the row count, then pairs of run length and type closed by a 0, then the value
    // runs.
    StageBytes expected;
    expected.byte(255);
    for (int run = 0; run < 9; ++run) expected.bytes({255, Map::SQUARE});
    expected.byte(0);
    for (int run = 0; run < 9; ++run) expected.valueRun(255, 7);
    EXPECT_EQ(full, expected.str());

    // 256 equal cells take a run of 255 and one of 1.
    StageGrid grid = emptyGrid(29);
    // At 9 cells to a row, 256 cells fill 28 rows and 4 cells of the next, hence the 29 rows.
    for (int cell = 0; cell < 256; ++cell) grid.rows[static_cast<size_t>(cell / 9)][static_cast<size_t>(cell % 9)] = {Map::BOMB, 1};
    EXPECT_EQ(record(grid), StageBytes().byte(29).bytes({255, Map::BOMB, 1, Map::BOMB, 0}).valueRun(255, 1).valueRun(1, 1).str());
}

TEST(StageFileWriterTest, RunsCrossRowsAndEmptyCellsAtTheEndAreLeftOut) {
    StageGrid grid = emptyGrid(10);
    grid.rows[0].fill({Map::SQUARE, 3});
    grid.rows[1].fill({Map::SQUARE, 3});
    grid.rows[2][0] = {Map::ROCK, 0};
    // The 18 squares of two rows make one run. Rock adds a type run but no value run, and the 71
    // empty cells after it leave nothing before the closing 0.
    EXPECT_EQ(record(grid), StageBytes().byte(10).bytes({18, Map::SQUARE, 1, Map::ROCK, 0}).valueRun(18, 3).str());
    EXPECT_EQ(record(emptyGrid(12)), StageBytes().bytes({12, 0}).str());
}

TEST(StageFileWriterTest, EqualValuesMergeAcrossKindsAndSkippedCells) {
    // Square 5, pickup, triangle 5, bar 5, rock, brick 5, then bomb 6: the four 5s are one value
    // run over cells of four kinds.
    StageGrid grid = emptyGrid(8);
    grid.rows[0] = {Cell{Map::SQUARE, 5}, Cell{Map::BALL_ITEM, 0}, Cell{Map::TRIANGLE + 2, 5}, Cell{Map::WHEEL_RECT, 5},
                    Cell{Map::ROCK, 0},   Cell{Map::BRICK, 5},     Cell{Map::BOMB, 6}};
    EXPECT_EQ(record(grid), StageBytes()
                                .byte(8)
                                .bytes({1, Map::SQUARE, 1, Map::BALL_ITEM, 1, Map::TRIANGLE + 2, 1, Map::WHEEL_RECT, 1,
                                        Map::ROCK, 1, Map::BRICK, 1, Map::BOMB, 0})
                                .valueRun(4, 5)
                                .valueRun(1, 6)
                                .str());
}

TEST(StageFileWriterTest, ValuesOfCellsWithoutOneAreNotWritten) {
    StageGrid grid = emptyGrid(8);
    // This 9 must not reach the record: the one value run is the square's 4.
    grid.rows[0][0] = {Map::LASER_ROW, 9};
    grid.rows[0][1] = {Map::SQUARE, 4};
    EXPECT_EQ(record(grid), StageBytes().byte(8).bytes({1, Map::LASER_ROW, 1, Map::SQUARE, 0}).valueRun(1, 4).str());
}

TEST(StageFileWriterTest, AStageOfMoreThan255RowsIsRefused) {
    // The row count is written as one byte, so 255 is the largest that fits.
    EXPECT_TRUE(StageFileWriter::record(filledGrid(255, Cell{Map::SQUARE, 1})));
    EXPECT_FALSE(StageFileWriter::record(filledGrid(256, Cell{Map::SQUARE, 1})));
    // One stage that is too tall refuses the whole file, even though the stage before it is valid.
    EXPECT_FALSE(StageFileWriter::write({filledGrid(8, Cell{Map::SQUARE, 1}), emptyGrid(300)}));
}

} // namespace
