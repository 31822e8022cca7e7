#pragma once

#include "modes/puzzle/Map.hpp"

#include <array>
#include <cstdint>
#include <vector>

/// One Puzzle stage as plain cells: what `StageFileWriter` writes and what `orbix::Map` decodes.
/// Row 0 is the stage row that enters the board first; each row holds the nine columns from the left.
struct StageGrid {
    /// One cell: a type code of `orbix::Map` and its value (0 where the code carries none).
    struct Cell {
        uint8_t type = orbix::Map::EMPTY;
        int32_t value = 0;
        bool operator==(const Cell&) const = default;
    };
    using Row = std::array<Cell, orbix::Map::COLUMNS>;

    std::vector<Row> rows;

    /// The grid of a decoded stage (empty when nothing is loaded).
    static StageGrid of(const orbix::Map& map);

    bool operator==(const StageGrid&) const = default;
};
