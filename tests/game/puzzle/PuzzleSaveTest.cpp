// The Puzzle stage in progress on disk: what reads back, and every damaged form refused whole.

#include "support/ProfileHarness.hpp"

#include "modes/puzzle/PuzzleSave.hpp"

#include "engine/io/FileUtils.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// Checks that a stage in progress survives the trip through a value map and through the file, and
// how damage is treated on the way back. fullSave() gives one valid save; the map tests turn it
// into a value map, alter it and hand it to fromValueMap() with the expected stage and its row
// count. A bad field or cell list refuses the whole save, a bad item entry is only left out, and a
// bad turn-start count is replaced. The file tests go through writeFile(), readFile() and erase().
constexpr int STAGE = 4;
// This is the upper limit for "rowLoaded": the 10 in fullSave() passes, 13 is refused.
constexpr int STAGE_ROWS = 12;

// No list is left empty, so that one lost in conversion shows up in the comparisons.
PuzzleSave fullSave() {
    PuzzleSave save;
    save.level = STAGE;
    save.ballBonus = 3;
    save.startBallX = 412.5f;
    save.rowLoaded = 10;
    save.score = 150;
    save.blockDestroy = 7;
    save.blockDestroyTurn = 4;
    save.ball = 55;
    for (int i = 0; i < PuzzleSave::CELLS; ++i) {
        // Every seventh cell is filled with its index plus one: cell 0 holds 1, cell 7 holds 8,
        // cell 1 nothing. The bomb at row 0, column 0 needs its filled square, as a bomb on an
        // empty one is dropped on reading.
        int value = i % 7 == 0 ? i + 1 : 0;
        save.squares.push_back({{"val", value}, {"init", value}, {"type", 1}});
        save.triangles.push_back({{"val", 0}, {"init", 0}, {"angle", i % 4}, {"type", 1}});
        save.bricks.push_back({{"val", i % 11 == 0 ? 5 : 0}, {"init", 5}, {"broken", i % 2 == 0}});
    }
    // Each item is row, column, kind. Row 9, column 8 is the last cell of the grid. A laser's kind
    // must be 1 to 3, while the wheels keep other integers such as -3 and 12.
    save.ballItems = {{1, 2, 0}, {9, 8, 0}};
    save.lasers = {{3, 4, 1}, {4, 4, 3}};
    save.bombs = {{0, 0, 0}, {7, 0, 0}};
    save.doubleBalls = {{5, 5, 0}};
    save.wheelRects = {{6, 1, -3}};
    save.wheelTriangles = {{6, 3, 12}};
    save.rocks = {{2, 6, 0}};
    return save;
}

} // namespace

TEST(PuzzleSaveTest, EveryFieldAndListReadsBack) {
    PuzzleSave save = fullSave();
    std::optional<PuzzleSave> back = PuzzleSave::fromValueMap(save.toValueMap(), STAGE, STAGE_ROWS);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->toValueMap(), save.toValueMap());
    // Comparing maps alone would miss a list that toValueMap() leaves out, since it would be
    // absent on both sides. These lists are therefore compared directly.
    EXPECT_EQ(back->wheelRects, save.wheelRects);
    EXPECT_EQ(back->lasers, save.lasers);
    EXPECT_EQ(back->bombs, save.bombs);
}

TEST(PuzzleSaveTest, TurnStartCountMissingOrOutOfRangeIsTheBrokenCount) {
    struct Case {
        const char* what;
        std::optional<int> written;
        int read;
    };
    // The broken count in fullSave() is 7, so 0 to 7 is kept as written. An absent value, 8 and -1
    // all read as 7, and the save is still accepted.
    const Case cases[] = {{"absent", std::nullopt, 7}, {"kept", 4, 4}, {"zero", 0, 0}, {"all", 7, 7},
                          {"above the count", 8, 7}, {"negative", -1, 7}};
    for (const Case& c : cases) {
        ValueMap map = fullSave().toValueMap();
        map.erase("blockDestroyTurn");
        if (c.written) map["blockDestroyTurn"] = *c.written;
        std::optional<PuzzleSave> back = PuzzleSave::fromValueMap(map, STAGE, STAGE_ROWS);
        ASSERT_TRUE(back) << c.what;
        EXPECT_EQ(back->blockDestroyTurn, c.read) << c.what;
    }
}

TEST(PuzzleSaveTest, AnotherStagesSaveCountsAsAbsent) {
    ValueMap map = fullSave().toValueMap();
    EXPECT_TRUE(PuzzleSave::fromValueMap(map, STAGE, STAGE_ROWS));
    EXPECT_FALSE(PuzzleSave::fromValueMap(map, STAGE + 1, STAGE_ROWS));
    EXPECT_FALSE(PuzzleSave::fromValueMap({}, STAGE, STAGE_ROWS));
}

TEST(PuzzleSaveTest, DamagedSavesReadAsNone) {
    struct Case {
        const char* what;
        std::function<void(ValueMap&)> damage;
    };
    auto shortList = [](const char* key) {
        // The key is captured by value because the returned lambda outlives this call. Removing
        // one entry leaves a cell list one short of PuzzleSave::CELLS.
        return [key](ValueMap& map) { map[key].asValueVector().pop_back(); };
    };
    // Numeric cases sit just outside their range, such as -1 and 13 for rows loaded. A level of
    // 4.0 equals the stage but is no integer, and 1e300 is finite as a double yet does not fit a
    // float.
    const Case cases[] = {
        {"no level", [](ValueMap& map) { map.erase("level"); }},
        {"no score", [](ValueMap& map) { map.erase("score"); }},
        {"no rock list", [](ValueMap& map) { map.erase("rock"); }},
        {"a short square list", shortList("square")},
        {"a short triangle list", shortList("triangle")},
        {"a short brick list", shortList("brick")},
        {"a pool entry that is no dictionary", [](ValueMap& map) { map["brick"].asValueVector()[3] = Value(5); }},
        {"a list that is no list", [](ValueMap& map) { map["laser"] = Value("laser"); }},
        {"rows loaded below 0", [](ValueMap& map) { map["rowLoaded"] = -1; }},
        {"rows loaded past the stage", [](ValueMap& map) { map["rowLoaded"] = STAGE_ROWS + 1; }},
        {"no ball", [](ValueMap& map) { map["ball"] = 0; }},
        {"too many balls", [](ValueMap& map) { map["ball"] = PuzzleSave::MAX_BALLS + 1; }},
        {"a negative score", [](ValueMap& map) { map["score"] = -10; }},
        {"a negative broken count", [](ValueMap& map) { map["blockDestroy"] = -1; }},
        {"a negative bonus", [](ValueMap& map) { map["ballBonus"] = -1; }},
        {"a real level", [](ValueMap& map) { map["level"] = 4.0; }},
        {"an infinite launcher", [](ValueMap& map) { map["startBallX"] = std::numeric_limits<double>::infinity(); }},
        {"a launcher past a float", [](ValueMap& map) { map["startBallX"] = 1e300; }},
        {"a launcher that is text", [](ValueMap& map) { map["startBallX"] = Value("640"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh valid map, so a refusal can come only from its own damage.
        ValueMap map = fullSave().toValueMap();
        c.damage(map);
        EXPECT_FALSE(PuzzleSave::fromValueMap(map, STAGE, STAGE_ROWS));
    }
}

TEST(PuzzleSaveTest, BadItemEntriesAreLeftOut) {
    ValueMap map = fullSave().toValueMap();
    auto add = [&map](const char* key, ValueMap entry) { map[key].asValueVector().emplace_back(std::move(entry)); };
    add("ballItem", {{"r", 1}});                      // lacking "c"
    add("ballItem", {{"r", 10}, {"c", 0}});           // off the grid
    add("rock", {{"r", 0}, {"c", 9}});                // off the grid
    add("laser", {{"r", 1}, {"c", 1}, {"t", 0}});     // kind outside 1-3
    add("laser", {{"r", 1}, {"c", 1}, {"t", 4}});
    add("laser", {{"r", 1}, {"c", 1}});               // lacking "t"
    add("wheelRect", {{"r", 1}, {"c", 1}, {"t", 2.5}}); // "t" no integer
    add("bom", {{"r", 0}, {"c", 1}});                 // an empty square
    // The same kind of entry in the brick list refuses the whole save; in an item list it is just
    // skipped.
    map["doubleBall"].asValueVector().emplace_back(Value(3));
    std::optional<PuzzleSave> save = PuzzleSave::fromValueMap(map, STAGE, STAGE_ROWS);
    ASSERT_TRUE(save);
    PuzzleSave expected = fullSave();
    // Equality with the untouched save shows that the bad entries left no trace and that no valid
    // item went with them.
    EXPECT_EQ(save->toValueMap(), expected.toValueMap());
}

// googletest does not allow TEST and TEST_F in one suite, so the tests that need the harness have
// a suite of their own.
class PuzzleSaveFileTest : public ProfileHarness {};

TEST_F(PuzzleSaveFileTest, WrittenFileReadsBackAndEraseEmptiesIt) {
    ASSERT_TRUE(fullSave().writeFile());
    std::optional<PuzzleSave> back = PuzzleSave::readFile(STAGE, STAGE_ROWS);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->toValueMap(), fullSave().toValueMap());
    ASSERT_TRUE(PuzzleSave::erase());
    EXPECT_TRUE(engine::FileUtils::getInstance()->getValueMapFromFile(PuzzleSave::path()).empty());
    // An empty map has no "level", so an erased save reads as none.
    EXPECT_FALSE(PuzzleSave::readFile(STAGE, STAGE_ROWS));
}

TEST_F(PuzzleSaveFileTest, UnreadableFileIsKeptAside) {
    // The list breaks off inside its first key. The temporary stream closes with the statement, so
    // readFile() sees these bytes.
    std::ofstream(PuzzleSave::path()) << "<plist><dict><key>level";
    EXPECT_FALSE(PuzzleSave::readFile(STAGE, STAGE_ROWS));
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(engine::FileUtils::getInstance()->getWritablePath())) {
        // Only the start of the name is compared, so whatever follows ".bad" does not matter. The
        // count must be exactly one: reading alone sets the file aside, and does so once.
        kept += entry.path().filename().string().starts_with("puzzle_data.plist.bad") ? 1 : 0;
    }
    EXPECT_EQ(kept, 1);
}
