/*
 * Translates between the text tokens of a stage row and grid cells, in both directions. Reading
 * settles the fixed one-character tokens and bare numbers first, then picks a helper by the
 * leading letter, which checks the number's range and builds the cell. A refusal comes back as an
 * empty cell with its reason, so nothing is thrown for bad input. Writing goes by the cell's type
 * code and applies the same limits, so a token it gives can be read back.
 */
#include "StageTokens.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace stagec {

namespace {

using orbix::Map;
using Cell = StageGrid::Cell;

/// Digits beyond which a number is out of every range anyway.
constexpr size_t MAX_DIGITS = 9;

constexpr const char* TOKEN_LIST =
    "a cell is ., 12, b12, k12, t0:12 to t3:12, +, s, r, L1 to L3, w0 to w255 or v0 to v255";

/// The number written by `digits` (all digits), or a number past every range when it is longer.
int64_t numberOf(std::string_view digits) {
    // Nine digits always fit, so the loop below cannot overflow. Longer text becomes the largest
    // int64_t, which fails the callers' upper limits. Leading zeros count as digits: "0000000012"
    // has ten and is out of range, while "012" is 12.
    if (digits.size() > MAX_DIGITS) return std::numeric_limits<int64_t>::max();
    int64_t number = 0;
    for (char c : digits) number = number * 10 + (c - '0');
    return number;
}

TokenCell unknown(std::string_view token) { return {std::nullopt, "unknown token \"" + std::string(token) + "\" (" + TOKEN_LIST + ")"}; }

TokenCell block(uint8_t type, std::string_view digits) {
    const int64_t value = numberOf(digits);
    if (value < MIN_VALUE || value > MAX_VALUE) {
        return {std::nullopt, "value " + std::string(digits) + " is outside 1 to 99999"};
    }
    // The range check above comes first, so narrowing to int32_t loses nothing.
    return {Cell{type, static_cast<int32_t>(value)}, {}};
}

TokenCell wheel(uint8_t type, std::string_view digits) {
    const int64_t parameter = numberOf(digits);
    if (parameter < MIN_PARAMETER || parameter > MAX_PARAMETER) {
        return {std::nullopt, "parameter " + std::string(digits) + " is outside 0 to 255"};
    }
    return {Cell{type, static_cast<int32_t>(parameter)}, {}};
}

TokenCell laser(std::string_view digits) {
    const int64_t kind = numberOf(digits);
    if (kind < 1 || kind > 3) return {std::nullopt, "laser kind " + std::string(digits) + " is not 1, 2 or 3"};
    // Relies on the three laser codes being consecutive from LASER_ROW: L1 adds 0, L3 adds 2.
    // tokenOfCell does the reverse sum.
    return {Cell{static_cast<uint8_t>(Map::LASER_ROW + kind - 1), 0}, {}};
}

TokenCell triangle(std::string_view token) {
    const size_t colon = token.find(':');
    if (colon == std::string_view::npos) return unknown(token);
    // For "t2:12" the colon is at 2, so the orientation is the one character "2" and the value
    // "12". In "t:12" the orientation is empty, which allDigits refuses.
    const std::string_view orientation = token.substr(1, colon - 1);
    const std::string_view value = token.substr(colon + 1);
    if (!allDigits(orientation) || !allDigits(value)) return unknown(token);
    const int64_t turn = numberOf(orientation);
    // Only the upper end needs a check, as text made of digits cannot be negative.
    if (turn >= Map::TRIANGLE_ORIENTATIONS) {
        return {std::nullopt, "triangle orientation " + std::string(orientation) + " is outside 0 to 3"};
    }
    return block(static_cast<uint8_t>(Map::TRIANGLE + turn), value);
}

/// The token of a cell whose code takes a value: the prefix and the value, or nothing when the
/// value is outside the range the source allows.
std::optional<std::string> valued(const char* prefix, int32_t value, int low, int high) {
    if (value < low || value > high) return std::nullopt;
    return prefix + std::to_string(value);
}

} // namespace

bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

TokenCell cellOfToken(std::string_view token) {
    if (token == ".") return {Cell{Map::EMPTY, 0}, {}};
    if (token == "+") return {Cell{Map::BALL_ITEM, 0}, {}};
    if (token == "s") return {Cell{Map::DOUBLE_BALL, 0}, {}};
    if (token == "r") return {Cell{Map::ROCK, 0}, {}};
    // Must come before the length check below, or a one-digit square such as "5" would be unknown.
    if (allDigits(token)) return block(Map::SQUARE, token);
    // Stops the empty token and lone letters, so that taking token[0] and the rest after it is
    // valid from here on.
    if (token.size() < 2) return unknown(token);
    const std::string_view rest = token.substr(1);
    // Triangles branch off before the digits check, which their colon would fail.
    if (token[0] == 't') return triangle(token);
    if (!allDigits(rest)) return unknown(token);
    switch (token[0]) {
    case 'b': return block(Map::BOMB, rest);
    case 'k': return block(Map::BRICK, rest);
    case 'L': return laser(rest);
    case 'w': return wheel(Map::WHEEL_RECT, rest);
    case 'v': return wheel(Map::WHEEL_TRIANGLE, rest);
    default: return unknown(token);
    }
}

std::optional<std::string> tokenOfCell(Cell cell) {
    // Codes whose token has no number ignore the cell's value, so a nonzero value there is not
    // written and reads back as 0.
    switch (cell.type) {
    case Map::EMPTY: return ".";
    case Map::SQUARE: return valued("", cell.value, MIN_VALUE, MAX_VALUE);
    case Map::BALL_ITEM: return "+";
    case Map::LASER_ROW:
    case Map::LASER_COLUMN:
    case Map::LASER_BOTH: return "L" + std::to_string(cell.type - Map::LASER_ROW + 1);
    case Map::BOMB: return valued("b", cell.value, MIN_VALUE, MAX_VALUE);
    case Map::DOUBLE_BALL: return "s";
    case Map::WHEEL_RECT: return valued("w", cell.value, MIN_PARAMETER, MAX_PARAMETER);
    case Map::WHEEL_TRIANGLE: return valued("v", cell.value, MIN_PARAMETER, MAX_PARAMETER);
    case Map::BRICK: return valued("k", cell.value, MIN_VALUE, MAX_VALUE);
    case Map::ROCK: return "r";
    default: break;
    }
    // Triangles fill a run of codes, one per orientation, so they are matched by range: TRIANGLE +
    // 2 with value 12 gives "t2:12".
    if (cell.type >= Map::TRIANGLE && cell.type < Map::TRIANGLE + Map::TRIANGLE_ORIENTATIONS) {
        const std::string prefix = "t" + std::to_string(cell.type - Map::TRIANGLE) + ":";
        return valued(prefix.c_str(), cell.value, MIN_VALUE, MAX_VALUE);
    }
    return std::nullopt;
}

} // namespace stagec
