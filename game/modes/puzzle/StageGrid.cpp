/*
 * Copies a decoded stage, type and value of each cell, into rows that no longer depend on the map;
 * a map of no rows gives an empty grid.
 */
#include "modes/puzzle/StageGrid.hpp"

StageGrid StageGrid::of(const orbix::Map& map) {
    StageGrid grid;
    grid.rows.resize(static_cast<size_t>(map.Row()));
    for (int row = 0; row < map.Row(); ++row) {
        for (int col = 0; col < orbix::Map::COLUMNS; ++col) {
            Cell& cell = grid.rows[static_cast<size_t>(row)][static_cast<size_t>(col)];
            cell.type = static_cast<uint8_t>(map.GetType(row, col));
            cell.value = map.GetValue(row, col);
        }
    }
    return grid;
}
