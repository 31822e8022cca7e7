#pragma once

#include "engine/base/Value.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// One Classic save as it is kept on disk: the current save ("data.plist") and the checkpoint
/// ("checkpoint.plist") share this layout, a property-list dictionary in the writable folder.
/// Reading checks every required key before anything is used, so a damaged or partial file
/// reads as no save at all and a restore never stops half-way.
struct ClassicSave {
    /// Rows and columns of the Classic grid, so of the "square" list (row-major, row 0 first).
    static constexpr int ROWS = 8;
    static constexpr int COLUMNS = 7;
    static constexpr int CELLS = ROWS * COLUMNS;
    /// Highest level a save may hold: more turns than anyone plays in one game (years of play at
    /// a turn every few seconds), and small enough that the board's sums and products of levels,
    /// balls and block values (bonuses, doubled volleys) fit an int.
    static constexpr int MAX_LEVEL = 100'000;

    /// Keys of the dictionary.
    static constexpr const char* START_BALL_X_KEY = "startBallX";
    /// The older form of the launcher position: a dictionary whose real "x" is the launcher x.
    static constexpr const char* OLD_START_BALL_KEY = "startBall";
    static constexpr const char* LEVEL_KEY = "level";
    static constexpr const char* BALL_KEY = "ball";
    static constexpr const char* DOUBLE_KEY = "double";
    static constexpr const char* TRAJECTORY_KEY = "trajectory";
    static constexpr const char* SQUARE_KEY = "square";
    static constexpr const char* BALL_ITEM_KEY = "ballItem";
    static constexpr const char* COIN_ITEM_KEY = "coinItem";
    static constexpr const char* DOUBLE_ITEM_KEY = "doubleItem";
    static constexpr const char* TRAJECTORY_ITEM_KEY = "tranjectoryItem";
    /// Keys of a cell map (pickups and the two icons).
    static constexpr const char* ROW_KEY = "r";
    static constexpr const char* COLUMN_KEY = "c";

    /// A grid cell.
    struct Cell {
        int row = 0;
        int col = 0;
        bool operator==(const Cell&) const = default;
    };

    float startBallX = 0.0f;     ///< x of the launcher, design units
    int level = 0;               ///< the Classic level of the saved turn
    int ball = 1;                ///< balls owned
    float doubleTime = 0.0f;     ///< seconds left on the double ring; 0 or less: off
    float trajectoryTime = 0.0f; ///< seconds left on the trajectory ring; 0 or less: off
    /// The square maps ("val", "init", "type") of the 56 cells, row-major from row 0.
    std::vector<engine::ValueMap> squares;
    std::vector<Cell> ballItems;            ///< the +1 ball pickups still on the board
    std::vector<Cell> coinItems;            ///< the coins still on the board
    std::optional<Cell> doubleItem;         ///< the square holding the double pickup
    std::optional<Cell> trajectoryItem;     ///< the square holding the trajectory pickup

    /// The save held by `map`, or nothing when it is damaged: a required key missing or of the
    /// wrong kind, a square list without one dictionary per cell, a real that is not a finite
    /// float, or a number no game reaches (see `isWithinReach`). The old "startBall" form is
    /// accepted. Pickup entries without both "r" and "c", or outside the grid, are left out.
    static std::optional<ClassicSave> fromValueMap(const engine::ValueMap& map);
    /// True when the numbers are ones a game reaches: a level of 1 … `MAX_LEVEL`, 1 … level
    /// balls (a game starts with as many balls as its level and each later row carries at most
    /// one more), no block above `Block::SPECIAL_VALUE_FACTOR` × the level, ring times no longer
    /// than the rings run, and no cell holding two pickups.
    bool isWithinReach() const;
    /// Brings the numbers within reach (a game played past the top level), so that what is
    /// written always reads back: the level, then balls, block values and ring times capped,
    /// repeated pickups dropped.
    void keepWithinReach();
    /// The dictionary as written to disk.
    engine::ValueMap toValueMap() const;

    /// Reads the save `fileName` of the writable folder; nothing when it is missing, cannot be
    /// parsed or is incomplete (as `fromValueMap`). A file that cannot be parsed is first moved
    /// aside, so that the next save does not overwrite it (`FileUtils::getValueMapKeepingDamaged`).
    static std::optional<ClassicSave> readFile(const std::string& fileName);
    /// Writes the save to `fileName` in the writable folder, atomically (the file holds the old
    /// or the new save, never a mix). False when it could not be written.
    bool writeFile(const std::string& fileName) const;
    /// Writes an empty dictionary to `fileName` in the writable folder: no game in progress.
    static bool erase(const std::string& fileName);
    /// Full path of `fileName` in the writable folder.
    static std::string pathOf(const std::string& fileName);

    /// True when (row, col) lies on the grid.
    static bool isOnGrid(int row, int col) { return row >= 0 && row < ROWS && col >= 0 && col < COLUMNS; }
    /// The cell map {"r", "c"} of `cell`.
    static engine::ValueMap cellMap(Cell cell);
    /// The cell of a map with both "r" and "c" inside the grid; nothing otherwise.
    static std::optional<Cell> cellOf(const engine::ValueMap& map);
};
