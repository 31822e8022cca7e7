/*
 * Turns a Puzzle stage in progress into a property-list dictionary and back, and keeps that
 * dictionary in one file. Reading is strict about the frame and lenient about the items: a bad
 * count, a bad pool list or an absent item list rejects the whole save, while a bad item entry is
 * merely dropped. Counts and pools are checked in locals first, and the save object is filled only
 * once they have passed. One table of item lists drives both directions, so reading and writing
 * cover the same keys.
 */
#include "modes/puzzle/PuzzleSave.hpp"

#include "board/Laser.hpp"
#include "profile/GameParams.hpp"

#include "engine/io/FileUtils.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

constexpr const char* ROW_KEY = "r";
constexpr const char* COLUMN_KEY = "c";
constexpr const char* TYPE_KEY = "t";

// The kind must match exactly, so an absent key and a value of another kind both give null. The
// pointer leads into `map` and is good only while that entry lives.
const Value* find(const ValueMap& map, const char* key, Value::Type type) {
    auto it = map.find(key);
    return it != map.end() && it->second.getType() == type ? &it->second : nullptr;
}

const Value* findInteger(const ValueMap& map, const char* key) { return find(map, key, Value::Type::INTEGER); }

const Value* findNumber(const ValueMap& map, const char* key) {
    if (const Value* integer = findInteger(map, key)) return integer;
    return find(map, key, Value::Type::REAL);
}

const ValueVector* findList(const ValueMap& map, const char* key) {
    const Value* list = find(map, key, Value::Type::VECTOR);
    return list ? &list->asValueVector() : nullptr;
}

/// An integer within `low` … `high`, or nothing.
std::optional<int> intIn(const ValueMap& map, const char* key, int64_t low, int64_t high) {
    const Value* value = findInteger(map, key);
    // Compared in 64 bits before the cast: 4294967297 would otherwise narrow to 1 and pass as a
    // valid count.
    if (!value || value->asInt64() < low || value->asInt64() > high) return std::nullopt;
    return static_cast<int>(value->asInt64());
}

/// The 90 maps of a pool list, or nothing when it is not one dictionary per cell.
std::optional<std::vector<ValueMap>> poolOf(const ValueMap& map, const char* key) {
    const ValueVector* list = findList(map, key);
    if (!list || list->size() != static_cast<size_t>(PuzzleSave::CELLS)) return std::nullopt;
    std::vector<ValueMap> pool;
    for (const Value& entry : *list) {
        // One wrong entry fails the whole pool: skipping it would shift the later cells, since
        // position alone tells their row and column.
        if (entry.getType() != Value::Type::MAP) return std::nullopt;
        pool.push_back(entry.asValueMap());
    }
    return pool;
}

/// The entries of an item list with "r" and "c" on the grid (and "t" when `typed`).
std::vector<PuzzleSave::Piece> piecesOf(const ValueVector& list, bool typed) {
    constexpr int64_t INT_MIN_64 = std::numeric_limits<int>::min();
    constexpr int64_t INT_MAX_64 = std::numeric_limits<int>::max();
    std::vector<PuzzleSave::Piece> pieces;
    for (const Value& entry : list) {
        if (entry.getType() != Value::Type::MAP) continue;
        const ValueMap& item = entry.asValueMap();
        std::optional<int> row = intIn(item, ROW_KEY, 0, PuzzleSave::ROWS - 1);
        std::optional<int> col = intIn(item, COLUMN_KEY, 0, PuzzleSave::COLUMNS - 1);
        // An untyped list gets a ready 0, so the test below passes without a "t"; a typed entry
        // lacking it is dropped.
        std::optional<int> type = typed ? intIn(item, TYPE_KEY, INT_MIN_64, INT_MAX_64) : std::optional<int>(0);
        if (row && col && type) pieces.push_back({*row, *col, *type});
    }
    return pieces;
}

// Reverse of `piecesOf`: "t" is left out for untyped lists, whose pieces read back with type 0.
ValueVector pieceList(const std::vector<PuzzleSave::Piece>& pieces, bool typed) {
    ValueVector list;
    for (const PuzzleSave::Piece& piece : pieces) {
        ValueMap entry{{ROW_KEY, piece.row}, {COLUMN_KEY, piece.col}};
        if (typed) entry[TYPE_KEY] = piece.type;
        list.emplace_back(std::move(entry));
    }
    return list;
}

ValueVector mapList(const std::vector<ValueMap>& maps) {
    return ValueVector(maps.begin(), maps.end());
}

bool isFiniteFloat(const Value& value) {
    // The range test is needed besides `isfinite`: 1e39 is a finite double but has no finite
    // float.
    return std::isfinite(value.asDouble()) && std::fabs(value.asDouble()) <= std::numeric_limits<float>::max();
}

/// The item lists of the dictionary, in the order of the fields; `typed` when entries carry "t".
struct ItemList {
    const char* key;
    std::vector<PuzzleSave::Piece> PuzzleSave::*field;
    bool typed;
};
// `fromValueMap` and `toValueMap` both walk this table, so a row added here is read and written
// alike; from then on a save without that key is rejected.
constexpr ItemList ITEM_LISTS[] = {
    {PuzzleSave::BALL_ITEM_KEY, &PuzzleSave::ballItems, false},
    {PuzzleSave::LASER_KEY, &PuzzleSave::lasers, true},
    {PuzzleSave::BOMB_KEY, &PuzzleSave::bombs, false},
    {PuzzleSave::DOUBLE_BALL_KEY, &PuzzleSave::doubleBalls, false},
    {PuzzleSave::WHEEL_RECT_KEY, &PuzzleSave::wheelRects, true},
    {PuzzleSave::WHEEL_TRIANGLE_KEY, &PuzzleSave::wheelTriangles, true},
    {PuzzleSave::ROCK_KEY, &PuzzleSave::rocks, false},
};

} // namespace

std::optional<PuzzleSave> PuzzleSave::fromValueMap(const ValueMap& map, int stage, int stageRows) {
    constexpr int64_t MAX_COUNT = std::numeric_limits<int>::max();
    // Low and high are both `stage`, so a save of another stage gives nothing.
    std::optional<int> level = intIn(map, LEVEL_KEY, stage, stage);
    std::optional<int> bonus = intIn(map, BALL_BONUS_KEY, 0, MAX_BALLS);
    const Value* startBallX = findNumber(map, START_BALL_X_KEY);
    std::optional<int> rowLoaded = intIn(map, ROW_LOADED_KEY, 0, stageRows);
    std::optional<int> score = intIn(map, SCORE_KEY, 0, MAX_COUNT);
    std::optional<int> broken = intIn(map, BLOCK_DESTROY_KEY, 0, MAX_COUNT);
    std::optional<int> ball = intIn(map, BALL_KEY, 1, MAX_BALLS);
    if (!level || !bonus || !startBallX || !isFiniteFloat(*startBallX) || !rowLoaded || !score || !broken || !ball) {
        return std::nullopt;
    }
    std::optional<std::vector<ValueMap>> squares = poolOf(map, SQUARE_KEY);
    std::optional<std::vector<ValueMap>> triangles = poolOf(map, TRIANGLE_KEY);
    std::optional<std::vector<ValueMap>> bricks = poolOf(map, BRICK_KEY);
    if (!squares || !triangles || !bricks) return std::nullopt;

    PuzzleSave save;
    save.level = *level;
    save.ballBonus = *bonus;
    save.startBallX = startBallX->asFloat();
    save.rowLoaded = *rowLoaded;
    save.score = *score;
    save.blockDestroy = *broken;
    // With 12 broken, a stored 8 is kept, while a stored 15 or a missing key gives 12; neither
    // rejects the save.
    save.blockDestroyTurn = intIn(map, BLOCK_DESTROY_TURN_KEY, 0, *broken).value_or(*broken);
    save.ball = *ball;
    save.squares = std::move(*squares);
    save.triangles = std::move(*triangles);
    save.bricks = std::move(*bricks);
    for (const ItemList& list : ITEM_LISTS) {
        const ValueVector* entries = findList(map, list.key);
        // An empty list is accepted, but a missing one rejects the save.
        if (!entries) return std::nullopt;
        save.*list.field = piecesOf(*entries, list.typed);
    }
    // `piecesOf` takes any int as a type, so the laser kinds are narrowed down here.
    std::erase_if(save.lasers, [](const Piece& laser) { return !Laser::isKind(laser.type); });
    // Must run after the pools are moved in and `piecesOf` has checked the cells: the index then
    // lies within the 90 squares, for example row 2, column 3 gives 2 × 9 + 3 = 21.
    std::erase_if(save.bombs, [&save](const Piece& bomb) {
        return engine::valueInt(save.squares[static_cast<size_t>(bomb.row * COLUMNS + bomb.col)], "val") < 1;
    });
    return save;
}

ValueMap PuzzleSave::toValueMap() const {
    ValueMap map{
        {LEVEL_KEY, level},
        {BALL_BONUS_KEY, ballBonus},
        {START_BALL_X_KEY, static_cast<double>(startBallX)},
        {ROW_LOADED_KEY, rowLoaded},
        {SCORE_KEY, score},
        {BLOCK_DESTROY_KEY, blockDestroy},
        {BLOCK_DESTROY_TURN_KEY, blockDestroyTurn},
        {BALL_KEY, ball},
        {SQUARE_KEY, mapList(squares)},
        {TRIANGLE_KEY, mapList(triangles)},
        {BRICK_KEY, mapList(bricks)},
    };
    for (const ItemList& list : ITEM_LISTS) map[list.key] = pieceList(this->*list.field, list.typed);
    return map;
}

std::string PuzzleSave::path() {
    return engine::FileUtils::getInstance()->getWritablePath() + GameParams::PUZZLE_SAVED_CURRENT_FILE_NAME;
}

std::optional<PuzzleSave> PuzzleSave::readFile(int stage, int stageRows) {
    return fromValueMap(engine::FileUtils::getInstance()->getValueMapKeepingDamaged(path()), stage, stageRows);
}

bool PuzzleSave::writeFile() const {
    return engine::FileUtils::getInstance()->writeValueMapToFile(toValueMap(), path());
}

// The file stays in place; the next `readFile` finds no "level" in it and returns nothing.
bool PuzzleSave::erase() {
    return engine::FileUtils::getInstance()->writeValueMapToFile({}, path());
}
