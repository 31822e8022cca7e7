#pragma once

// Stages written as text in tests, with the tokens of the stage sources.

#include "modes/puzzle/StageGrid.hpp"

#include <sstream>
#include <string>
#include <vector>

/// A stage from text rows, stage row 0 (the first to enter) first; missing rows up to 8 are
/// empty. Tokens as the stage sources have them: "." empty, "12" square, "b12" bomb square,
/// "k12" brick, "t0:12" … "t3:12" triangle, "+" ball pickup, "s" split, "L1"–"L3" laser, "w4"
/// rotating bar, "v3" rotating triangle, "r" rock.
inline StageGrid stageOf(const std::vector<std::string>& rows, size_t leastRows = 8) {
    StageGrid grid;
    for (const std::string& text : rows) {
        std::istringstream in(text);
        StageGrid::Row row{};
        for (StageGrid::Cell& cell : row) {
            std::string token;
            in >> token;
            auto number = [&token](size_t from) { return static_cast<int32_t>(std::stol(token.substr(from))); };
            if (token == "." || token.empty()) continue;
            if (token == "+") cell = {orbix::Map::BALL_ITEM, 0};
            else if (token == "s") cell = {orbix::Map::DOUBLE_BALL, 0};
            else if (token == "r") cell = {orbix::Map::ROCK, 0};
            else if (token[0] == 'L') cell = {static_cast<uint8_t>(orbix::Map::LASER_ROW + number(1) - 1), 0};
            else if (token[0] == 'b') cell = {orbix::Map::BOMB, number(1)};
            else if (token[0] == 'k') cell = {orbix::Map::BRICK, number(1)};
            else if (token[0] == 'w') cell = {orbix::Map::WHEEL_RECT, number(1)};
            else if (token[0] == 'v') cell = {orbix::Map::WHEEL_TRIANGLE, number(1)};
            else if (token[0] == 't') cell = {static_cast<uint8_t>(orbix::Map::TRIANGLE + number(1)), number(3)};
            else cell = {orbix::Map::SQUARE, number(0)};
        }
        grid.rows.push_back(row);
    }
    while (grid.rows.size() < leastRows) grid.rows.push_back({});
    return grid;
}

