/*
 * Converts a Classic save to and from a dictionary and moves that dictionary to and from disk.
 * Reading runs through fromValueMap, which checks keys and kinds first, then copies the values
 * into a ClassicSave and returns it only if isWithinReach holds. Writing runs through toValueMap
 * and checks nothing itself, so saveGame calls keepWithinReach beforehand. isWithinReach refuses
 * what keepWithinReach caps or drops: a limit changed in one must change in the other, or a
 * written save may not read back.
 */
#include "modes/classic/ClassicSave.hpp"

#include "board/Block.hpp"
#include "board/Ring.hpp"

#include "engine/io/FileUtils.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// Integers count too, so a ring time stored as a plain 0 still reads.
bool isNumber(const Value& value) {
    return value.getType() == Value::Type::INTEGER || value.getType() == Value::Type::REAL;
}

/// The value of `key` when it is there and a number.
const Value* findNumber(const ValueMap& map, const char* key) {
    // The pointer returned looks into `map` itself and holds only while the map lives unchanged;
    // fromValueMap copies the values out before it returns.
    auto it = map.find(key);
    return it != map.end() && isNumber(it->second) ? &it->second : nullptr;
}

/// The list of `key` when it is there and a list.
const ValueVector* findList(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it != map.end() && it->second.getType() == Value::Type::VECTOR ? &it->second.asValueVector() : nullptr;
}

/// The launcher x, from "startBallX" or from the older {"startBall": {"x"}}.
const Value* findStartBallX(const ValueMap& map) {
    // The older form wins when it holds a numeric x; without one the lookup falls through to the
    // newer key.
    auto old = map.find(ClassicSave::OLD_START_BALL_KEY);
    if (old != map.end()) {
        if (const Value* x = findNumber(old->second.asValueMap(), "x")) return x;
    }
    return findNumber(map, ClassicSave::START_BALL_X_KEY);
}

/// The value of `key` when it is there and an integer.
const Value* findInteger(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it != map.end() && it->second.getType() == Value::Type::INTEGER ? &it->second : nullptr;
}

/// A real a float can hold: neither infinite nor NaN, nor too large.
bool isFiniteFloat(const Value& value) {
    // 1e39 is finite as a double but above the largest float, about 3.4e38, so it is refused
    // before asFloat would narrow it.
    return std::isfinite(value.asDouble()) && std::fabs(value.asDouble()) <= std::numeric_limits<float>::max();
}

std::vector<ClassicSave::Cell> cellsOf(const ValueVector& list) {
    std::vector<ClassicSave::Cell> cells;
    for (const Value& entry : list) {
        if (auto cell = ClassicSave::cellOf(entry.asValueMap())) cells.push_back(*cell);
    }
    return cells;
}

// An absent key and an unusable cell both give nothing: a bad icon entry costs the icon, not the
// whole save.
std::optional<ClassicSave::Cell> optionalCell(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    if (it == map.end()) return std::nullopt;
    return ClassicSave::cellOf(it->second.asValueMap());
}

/// An integer as an int; one beyond the int range as the nearest int (which no range accepts).
int clampedInt(const Value& value) {
    return static_cast<int>(
        std::clamp<int64_t>(value.asInt64(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Returned in 64 bits, so that the value is compared with the highest one before applySave narrows
// it to an int.
int64_t blockValue(const ValueMap& square) {
    return engine::valueInt(square, "val");
}

/// The highest block value a game reaches at `level`.
int highestBlockValue(int level) {
    return Block::SPECIAL_VALUE_FACTOR * level;
}

ValueVector cellList(const std::vector<ClassicSave::Cell>& cells) {
    ValueVector list;
    for (ClassicSave::Cell cell : cells) list.emplace_back(ClassicSave::cellMap(cell));
    return list;
}

} // namespace

std::optional<ClassicSave::Cell> ClassicSave::cellOf(const ValueMap& map) {
    const Value* row = findNumber(map, ROW_KEY);
    const Value* col = findNumber(map, COLUMN_KEY);
    if (!row || !col) return std::nullopt;
    Cell cell{row->asInt(), col->asInt()};
    if (!isOnGrid(cell.row, cell.col)) return std::nullopt;
    return cell;
}

ValueMap ClassicSave::cellMap(Cell cell) {
    return {{ROW_KEY, cell.row}, {COLUMN_KEY, cell.col}};
}

std::optional<ClassicSave> ClassicSave::fromValueMap(const ValueMap& map) {
    const Value* startBallX = findStartBallX(map);
    // Level and balls must be integers: a real 12.0 is refused here, while the launcher x and ring
    // times may be of either kind.
    const Value* level = findInteger(map, LEVEL_KEY);
    const Value* ball = findInteger(map, BALL_KEY);
    const Value* doubleTime = findNumber(map, DOUBLE_KEY);
    const Value* trajectoryTime = findNumber(map, TRAJECTORY_KEY);
    const ValueVector* squares = findList(map, SQUARE_KEY);
    const ValueVector* ballItems = findList(map, BALL_ITEM_KEY);
    const ValueVector* coinItems = findList(map, COIN_ITEM_KEY);
    if (!startBallX || !level || !ball || !doubleTime || !trajectoryTime || !squares || !ballItems || !coinItems) {
        return std::nullopt;
    }
    // Without one square per cell the board cannot be rebuilt.
    if (squares->size() != static_cast<size_t>(CELLS) || !isFiniteFloat(*startBallX) || !isFiniteFloat(*doubleTime) ||
        !isFiniteFloat(*trajectoryTime)) {
        return std::nullopt;
    }
    ClassicSave save;
    for (const Value& square : *squares) {
        if (square.getType() != Value::Type::MAP) return std::nullopt;
        save.squares.push_back(square.asValueMap());
    }
    save.startBallX = startBallX->asFloat();
    save.level = clampedInt(*level);
    save.ball = clampedInt(*ball);
    save.doubleTime = doubleTime->asFloat();
    save.trajectoryTime = trajectoryTime->asFloat();
    save.ballItems = cellsOf(*ballItems);
    save.coinItems = cellsOf(*coinItems);
    save.doubleItem = optionalCell(map, DOUBLE_ITEM_KEY);
    save.trajectoryItem = optionalCell(map, TRAJECTORY_ITEM_KEY);
    // Comes last because it compares the filled members with one another, such as the balls with
    // the level.
    if (!save.isWithinReach()) return std::nullopt;
    return save;
}

bool ClassicSave::isWithinReach() const {
    // The level is bounded first, so the product in highestBlockValue below never works on more
    // than MAX_LEVEL.
    if (level < 1 || level > MAX_LEVEL || ball < 1 || ball > level) return false;
    // A NaN would pass both comparisons, which is why fromValueMap refuses it earlier. Negative
    // times pass too: they mean the ring is off.
    if (doubleTime > Ring::DOUBLE_MAX_TIME || trajectoryTime > Ring::TRANJECTORY_MAX_TIME) return false;
    for (const ValueMap& square : squares) {
        if (blockValue(square) > highestBlockValue(level)) return false;
    }
    // One set serves both lists, so a coin on the cell of a ball pickup counts as a repeat, just
    // as two coins would. The double and trajectory cells are not compared.
    std::set<std::pair<int, int>> taken;
    for (const std::vector<Cell>* cells : {&ballItems, &coinItems}) {
        for (Cell cell : *cells) {
            if (!taken.insert({cell.row, cell.col}).second) return false;
        }
    }
    return true;
}

void ClassicSave::keepWithinReach() {
    // The level goes first because the later caps depend on it, and because clamping the balls to
    // 1 … level needs a level of at least 1. Level 100,003 with 100,002 balls becomes level
    // 100,000 with 100,000 balls.
    level = std::clamp(level, 1, MAX_LEVEL);
    ball = std::clamp(ball, 1, level);
    doubleTime = std::min(doubleTime, Ring::DOUBLE_MAX_TIME);
    trajectoryTime = std::min(trajectoryTime, Ring::TRANJECTORY_MAX_TIME);
    for (ValueMap& square : squares) {
        if (blockValue(square) > highestBlockValue(level)) square["val"] = highestBlockValue(level);
    }
    std::set<std::pair<int, int>> taken;
    for (std::vector<Cell>* cells : {&ballItems, &coinItems}) {
        // The first pickup met on a cell stays. With a ball and a coin both at row 2, column 3,
        // the ball is kept and the coin dropped, as the ball list is walked first. The set is
        // captured by reference so that both passes share it.
        std::erase_if(*cells, [&taken](Cell cell) { return !taken.insert({cell.row, cell.col}).second; });
    }
}

ValueMap ClassicSave::toValueMap() const {
    ValueVector squareList;
    for (const ValueMap& square : squares) squareList.emplace_back(square);
    ValueMap map{
        {START_BALL_X_KEY, static_cast<double>(startBallX)},
        {LEVEL_KEY, level},
        {BALL_KEY, ball},
        {DOUBLE_KEY, static_cast<double>(doubleTime)},
        {TRAJECTORY_KEY, static_cast<double>(trajectoryTime)},
        {SQUARE_KEY, std::move(squareList)},
        {BALL_ITEM_KEY, cellList(ballItems)},
        {COIN_ITEM_KEY, cellList(coinItems)},
    };
    // The icon keys are written only when there is an icon; optionalCell reads their absence as
    // none.
    if (doubleItem) map[DOUBLE_ITEM_KEY] = cellMap(*doubleItem);
    if (trajectoryItem) map[TRAJECTORY_ITEM_KEY] = cellMap(*trajectoryItem);
    return map;
}

std::string ClassicSave::pathOf(const std::string& fileName) {
    return engine::FileUtils::getInstance()->getWritablePath() + fileName;
}

std::optional<ClassicSave> ClassicSave::readFile(const std::string& fileName) {
    return fromValueMap(engine::FileUtils::getInstance()->getValueMapKeepingDamaged(pathOf(fileName)));
}

bool ClassicSave::writeFile(const std::string& fileName) const {
    return engine::FileUtils::getInstance()->writeValueMapToFile(toValueMap(), pathOf(fileName));
}

bool ClassicSave::erase(const std::string& fileName) {
    // The file stays but lacks the required keys, so fromValueMap returns nothing and
    // restoreOrStart moves on to the next choice.
    return engine::FileUtils::getInstance()->writeValueMapToFile({}, pathOf(fileName));
}
