// Decoding one stage of the stage file: the grids, the block total, the index past the table, and
// every damaged form refused without reading past the bytes.
#include "modes/puzzle/Map.hpp"

#include "support/TempFolder.hpp"
#include "support/puzzle/StageBytes.hpp"

#include "engine/io/FileUtils.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <memory>
#include <set>

namespace {

using orbix::Map;

// Decodes stage `stage` of `bytes` copied into a buffer of exactly their size, so that a read past
// the end is a heap overflow the address sanitizer reports.
std::unique_ptr<Map> load(int stage, const std::string& bytes) {
    auto exact = std::make_unique<char[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), exact.get());
    // The buffer is freed on return, so the Map has to decode everything in its constructor; one
    // that kept the view would read freed memory in its getters.
    return std::make_unique<Map>(stage, std::string_view(exact.get(), bytes.size()));
}

// A file of one stage holding `record`.
std::string oneStage(const StageBytes& record) { return StageBytes::file({record.str()}); }

// What a refused stage looks like to its callers: zero from each getter. Several damaged forms
// hold a good square before the damage, so the check of cell (0, 0) also shows that a half decoded
// grid is dropped, not kept.
void expectNothingLoaded(const Map& map) {
    EXPECT_FALSE(map.IsLoaded());
    EXPECT_EQ(map.Row(), 0);
    EXPECT_EQ(map.BlockTotal(), 0);
    EXPECT_EQ(map.LevelTotal(), 0);
    EXPECT_EQ(map.GetType(0, 0), 0u);
    EXPECT_EQ(map.GetValue(0, 0), 0);
}

TEST(MapTest, ValueRunsSkipCellsWithoutAValue) {
    // Two squares around a pickup share one value run: both get 5, the pickup keeps 0.
    std::unique_ptr<Map> map =
        load(0, oneStage(StageBytes().byte(8).bytes({1, Map::SQUARE, 1, Map::BALL_ITEM, 1, Map::SQUARE, 0}).valueRun(2, 5)));
    ASSERT_TRUE(map->IsLoaded());
    EXPECT_EQ(map->Row(), 8);
    // The record states only its row count; the nine columns are fixed by Map.
    EXPECT_EQ(map->Col(), 9);
    EXPECT_EQ(map->Level(), 0);
    EXPECT_EQ(map->LevelTotal(), 1);
    EXPECT_EQ(map->BlockTotal(), 2);
    // Types are compared with plain numbers instead of the Map constants, so renumbering a
    // constant, which would change the meaning of existing stage files, fails here.
    EXPECT_EQ(map->GetType(0, 0), 1u);
    EXPECT_EQ(map->GetValue(0, 0), 5);
    EXPECT_EQ(map->GetType(0, 1), 6u);
    EXPECT_EQ(map->GetValue(0, 1), 0);
    EXPECT_EQ(map->GetValue(0, 2), 5);
    // Cells no type run reaches are empty.
    EXPECT_EQ(map->GetType(0, 3), 0u);
    EXPECT_EQ(map->GetType(7, 8), 0u);
    EXPECT_EQ(map->GetValue(7, 8), 0);
}

TEST(MapTest, AnIndexPastTheTableLoadsTheLastStageAndANegativeOneNothing) {
    std::vector<std::string> records;
    for (int stage = 0; stage < 3; ++stage) {
        // Each record has its own row count and value, from 8 and 10 for stage 0 to 10 and 12 for
        // stage 2, so the result tells which record was decoded.
        records.push_back(StageBytes().byte(8 + stage).bytes({1, Map::SQUARE, 0}).valueRun(1, 10 + stage).str());
    }
    const std::string file = StageBytes::file(records);
    for (int stage : {0, 1, 2}) {
        std::unique_ptr<Map> map = load(stage, file);
        ASSERT_TRUE(map->IsLoaded());
        EXPECT_EQ(map->Level(), stage);
        EXPECT_EQ(map->Row(), 8 + stage);
        EXPECT_EQ(map->GetValue(0, 0), 10 + stage);
    }
    // Three stages have the indexes 0 to 2, so all of these are brought down to 2. Level() reports
    // the stage that was loaded, not the one asked for.
    for (int stage : {3, 250, INT_MAX}) {
        std::unique_ptr<Map> map = load(stage, file);
        ASSERT_TRUE(map->IsLoaded());
        EXPECT_EQ(map->Level(), 2);
        EXPECT_EQ(map->LevelTotal(), 3);
        EXPECT_EQ(map->GetValue(0, 0), 12);
    }
    // A negative index is not raised to 0 in the same way; it is refused.
    expectNothingLoaded(*load(-1, file));
    expectNothingLoaded(*load(INT_MIN, file));
}

TEST(MapTest, RunsFillRowByRow) {
    // A run ending on column 8 makes the next one start at column 0 of the next row.
    std::unique_ptr<Map> map =
        load(0, oneStage(StageBytes().byte(8).bytes({9, Map::ROCK, 1, Map::BRICK, 0}).valueRun(1, 4)));
    ASSERT_TRUE(map->IsLoaded());
    for (int col = 0; col < 9; ++col) EXPECT_EQ(map->GetType(0, col), 15u) << col;
    EXPECT_EQ(map->GetType(1, 0), 14u);
    // Rocks take no value, so the only value run belongs to the brick although nine cells come
    // before it.
    EXPECT_EQ(map->GetValue(1, 0), 4);
    EXPECT_EQ(map->GetType(1, 1), 0u);
}

TEST(MapTest, RotatingObstaclesTakeAValueButAreNoBlocks) {
    std::unique_ptr<Map> map = load(0, oneStage(StageBytes()
                                                    .byte(8)
                                                    .bytes({1, Map::WHEEL_RECT, 1, Map::WHEEL_TRIANGLE, 1, Map::TRIANGLE + 3, 0})
                                                    .valueRun(1, -3)
                                                    .valueRun(1, 4)
                                                    .valueRun(1, 9)));
    ASSERT_TRUE(map->IsLoaded());
    // Values are signed, and a wheel keeps a negative one as it is.
    EXPECT_EQ(map->GetValue(0, 0), -3);
    EXPECT_EQ(map->GetValue(0, 1), 4);
    EXPECT_EQ(map->GetType(0, 2), 5u);
    EXPECT_EQ(map->GetValue(0, 2), 9);
    // Three cells took a value but only the triangle is a block. The wheels have to use up their
    // own runs all the same, or the triangle would get -3 instead of 9.
    EXPECT_EQ(map->BlockTotal(), 1);
}

TEST(MapTest, TheBlockTotalCountsTheBlocksPlaced) {
    // A run of 20 squares on a stage of one row places 9; the rest is dropped, though its value
    // run still covers it.
    std::unique_ptr<Map> dropped = load(0, oneStage(StageBytes().byte(1).bytes({20, Map::SQUARE, 0}).valueRun(20, 3)));
    ASSERT_TRUE(dropped->IsLoaded());
    EXPECT_EQ(dropped->Row(), 1);
    // The run names 20 cells and the row has nine columns, so 11 are dropped. Counting from the
    // run instead of the grid would give 20.
    EXPECT_EQ(dropped->BlockTotal(), 9);
    EXPECT_EQ(dropped->GetValue(0, 8), 3);

    // Blocks valued below 1 place nothing: of six block cells, three count.
    std::unique_ptr<Map> valued = load(0, oneStage(StageBytes()
                                                      .byte(8)
                                                      .bytes({3, Map::SQUARE, 1, Map::BRICK, 1, Map::BOMB, 1, Map::TRIANGLE + 1, 0})
                                                      .valueRun(1, 0)
                                                      .valueRun(1, -4)
                                                      .valueRun(1, 5)
                                                      .valueRun(1, 0)
                                                      .valueRun(1, 2)
                                                      .valueRun(1, 7)));
    ASSERT_TRUE(valued->IsLoaded());
    // The values in cell order are 0, -4 and 5 for the squares, 0 for the brick, 2 for the bomb
    // and 7 for the triangle; those above zero are 5, 2 and 7.
    EXPECT_EQ(valued->BlockTotal(), 3);
    // A value that keeps its block from counting is still stored as read.
    EXPECT_EQ(valued->GetValue(0, 1), -4);
}

TEST(MapTest, CodesAbove15PlaceNothingAndTakeNoValue) {
    // The two sets differ by 12 and 13, the rotating obstacles, which take a value without being
    // blocks. They are written out by hand so that a change to either function has to be repeated
    // here.
    std::set<unsigned> valueCodes{1, 2, 3, 4, 5, 10, 12, 13, 14};
    std::set<unsigned> blockCodes{1, 2, 3, 4, 5, 10, 14};
    // A type is one byte in the file, so this covers each code a record can hold.
    for (unsigned code = 0; code < 256; ++code) {
        EXPECT_EQ(Map::isValueCode(code), valueCodes.count(code) == 1) << code;
        EXPECT_EQ(Map::isBlockCode(code), blockCodes.count(code) == 1) << code;
    }
    // One value run covers the one square: codes 16 and 255 take none.
    std::unique_ptr<Map> map =
        load(0, oneStage(StageBytes().byte(8).bytes({1, 16, 1, 255, 1, Map::SQUARE, 0}).valueRun(1, 4)));
    ASSERT_TRUE(map->IsLoaded());
    // Unknown codes are kept in the grid as read. Had one of them taken a value, the single run
    // would be used up before the square, and the stage would be refused for having fewer values
    // than cells.
    EXPECT_EQ(map->GetType(0, 0), 16u);
    EXPECT_EQ(map->GetType(0, 1), 255u);
    EXPECT_EQ(map->GetValue(0, 1), 0);
    EXPECT_EQ(map->GetValue(0, 2), 4);
    EXPECT_EQ(map->BlockTotal(), 1);
}

TEST(MapTest, CellsOffTheGridReadAsEmpty) {
    // A stage of two rows plays its missing rows empty.
    std::unique_ptr<Map> map = load(0, oneStage(StageBytes().byte(2).bytes({18, Map::SQUARE, 0}).valueRun(18, 6)));
    ASSERT_TRUE(map->IsLoaded());
    EXPECT_EQ(map->GetValue(1, 8), 6);
    // The column needs a check of its own: in a flat index of row * 9 + col, (0, 9) would be (1,
    // 0), which holds a square here. The extreme pairs would overflow such an index if it were
    // computed before the range checks.
    for (auto [row, col] : std::vector<std::pair<int, int>>{{-1, 0}, {2, 0}, {7, 4}, {0, 9}, {0, -1}, {INT_MAX, INT_MAX}, {INT_MIN, 0}}) {
        EXPECT_EQ(map->GetType(row, col), 0u) << row << ", " << col;
        EXPECT_EQ(map->GetValue(row, col), 0) << row << ", " << col;
    }
}

struct DamagedCase {
    const char* what;
    std::string bytes;
};

// GoogleTest prints a parameter through this operator, so a failing case is named by its
// description instead of by its raw bytes.
std::ostream& operator<<(std::ostream& out, const DamagedCase& c) { return out << c.what; }

// A square with its value, the end of a record that would load.
const StageBytes SQUARE_RECORD = StageBytes().byte(8).bytes({1, Map::SQUARE, 0}).valueRun(1, 5);

// A file is an int32 stage count, one int32 offset per stage and then the records, so with one
// stage the record starts at 4 + 4 = 8. The early cases break this head: two stages need a table
// ending at byte 12, but that file has 8 bytes. The later ones break the record, which is a row
// count, pairs of count and type up to a 0, and the value runs. The last five place no block at
// all, which refuses a stage even when its bytes are complete.
std::vector<DamagedCase> damagedCases() {
    return {
        {"no bytes", ""},
        {"a count cut short", "\x01\x00\x00"},
        {"a negative count", StageBytes().int32(-1).str() + SQUARE_RECORD.str()},
        {"no stage", StageBytes().int32(0).str()},
        {"a table longer than the file", StageBytes().int32(2).int32(12).str()},
        {"a huge count", StageBytes().int32(INT_MAX).int32(8).str() + SQUARE_RECORD.str()},
        {"a negative offset", StageBytes().int32(1).int32(-4).str() + SQUARE_RECORD.str()},
        {"an offset past the end", StageBytes().int32(1).int32(1000).str() + SQUARE_RECORD.str()},
        {"an offset at the end", StageBytes().int32(1).int32(8).str()},
        {"a record of its row count only", oneStage(StageBytes().byte(8))},
        {"a type section without its end", oneStage(StageBytes().byte(8).bytes({1, Map::SQUARE}))},
        {"a count without its type", oneStage(StageBytes().byte(8).bytes({1, Map::SQUARE, 3}))},
        {"no value section", oneStage(StageBytes().byte(8).bytes({1, Map::SQUARE, 0}))},
        {"a value cut short", oneStage(StageBytes().byte(8).bytes({1, Map::SQUARE, 0, 1, 5, 0}))},
        {"a zero count among the values", oneStage(StageBytes().byte(8).bytes({1, Map::SQUARE, 0}).valueRun(0, 5))},
        {"fewer values than cells", oneStage(StageBytes().byte(8).bytes({3, Map::SQUARE, 0}).valueRun(2, 5))},
        {"an empty type section", oneStage(StageBytes().byte(8).byte(0))},
        {"only rocks", oneStage(StageBytes().byte(8).bytes({9, Map::ROCK, 0}))},
        {"only blocks valued 0", oneStage(StageBytes().byte(8).bytes({2, Map::BOMB, 0}).valueRun(2, 0))},
        {"no rows", oneStage(StageBytes().byte(0).bytes({5, Map::SQUARE, 0}).valueRun(5, 7))},
    };
}

class DamagedStageTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedStageTest, IsNotLoaded) { expectNothingLoaded(*load(0, GetParam().bytes)); }

INSTANTIATE_TEST_SUITE_P(Forms, DamagedStageTest, ::testing::ValuesIn(damagedCases()));

TEST(MapTest, EveryCutOfAStageFileIsRefusedWithoutReadingPastIt) {
    // The type runs name 4 + 2 + 200 + 3 = 209 cells, and all but the two lasers take a value, so
    // the value runs have to cover 207 = 100 + 107. Ten rows hold only 90 cells. The values of the
    // dropped ones must still be there, which is why even a cut in the last run is refused.
    const std::string file = oneStage(StageBytes()
                                          .byte(10)
                                          .bytes({4, Map::SQUARE, 2, Map::LASER_BOTH, 200, Map::BRICK, 3, Map::WHEEL_RECT, 0})
                                          .valueRun(100, 1)
                                          .valueRun(107, 2));
    // Shows that the whole file is good; otherwise the loop would pass for a reason other than the
    // cut.
    ASSERT_TRUE(load(0, file)->IsLoaded());
    for (size_t size = 0; size < file.size(); ++size) {
        SCOPED_TRACE(size);
        expectNothingLoaded(*load(0, file.substr(0, size)));
    }
}

TEST(MapTest, TheStageCountReadsTheHead) {
    const std::string two = StageBytes::file({SQUARE_RECORD.str(), SQUARE_RECORD.str()});
    EXPECT_EQ(Map::stageCount(two), 2);
    // Only the head is read: damaged records leave the count as it is.
    EXPECT_EQ(Map::stageCount(StageBytes().int32(2).int32(-1).int32(9999).str()), 2);
    // The length 3 is passed because a string built from the bare literal would end at its first
    // zero byte. In the last two heads the table does not fit: two stages need 12 bytes and 8 are
    // there, and for INT_MAX the size of the table no longer fits in 32 bits.
    for (const std::string& head : {std::string(), std::string("\x02\x00\x00", 3), StageBytes().int32(-3).str(),
                                    StageBytes().int32(2).int32(12).str(), StageBytes().int32(INT_MAX).str()}) {
        EXPECT_EQ(Map::stageCount(head), 0) << head.size();
    }
}

// The stage file of the resource root, as the game reads it.
class ResourceStageFileTest : public ::testing::Test {
protected:
    // The resource root is shared by the whole process, so the old one is remembered here and put
    // back in TearDown for the tests that run later.
    void SetUp() override {
        _previousRoot = engine::FileUtils::getInstance()->getResourceRoot();
        engine::FileUtils::getInstance()->setResourceRoot(_folder.path());
    }
    void TearDown() override { engine::FileUtils::getInstance()->setResourceRoot(_previousRoot); }

    TempFolder _folder;
    std::string _previousRoot;
};

TEST_F(ResourceStageFileTest, ReadsPuzzleBinOfTheResourceRoot) {
    // The folder is still empty: a missing file counts as no stages. The count of 3 further down
    // also requires that this first answer is not remembered.
    EXPECT_EQ(Map::stageCount(), 0);
    expectNothingLoaded(Map(0));
    const std::string file = StageBytes::file({SQUARE_RECORD.str(), SQUARE_RECORD.str(), SQUARE_RECORD.str()});
    // The unnamed stream is closed at the end of this statement, so the bytes are written out
    // before the next read.
    std::ofstream(_folder.file(Map::FILE_NAME), std::ios::binary) << file;
    EXPECT_EQ(Map::stageCount(), 3);
    Map map(1);
    EXPECT_TRUE(map.IsLoaded());
    EXPECT_EQ(map.Level(), 1);
    EXPECT_EQ(map.GetValue(0, 0), 5);
}

} // namespace
