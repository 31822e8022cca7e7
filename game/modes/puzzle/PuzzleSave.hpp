#pragma once

#include "engine/base/Value.hpp"

#include <optional>
#include <string>
#include <vector>

/// The Puzzle stage in progress as it is kept on disk, "puzzle_data.plist" in the writable folder:
/// one property-list dictionary, empty when no stage is in progress. Reading checks every key,
/// kind and range before anything is used, so a damaged or partial file, or one written for
/// another stage, reads as no save at all and a restore never stops half-way.
struct PuzzleSave {
    /// Rows and columns of the Puzzle board, so of each pool list (row-major, row 0 first).
    static constexpr int ROWS = 10;
    static constexpr int COLUMNS = 9;
    static constexpr int CELLS = ROWS * COLUMNS;
    /// Most balls a save may hold: far more than any stage gives, small enough for every sum.
    static constexpr int MAX_BALLS = 1'000'000;

    /// Keys of the dictionary.
    static constexpr const char* LEVEL_KEY = "level";
    static constexpr const char* BALL_BONUS_KEY = "ballBonus";
    static constexpr const char* START_BALL_X_KEY = "startBallX";
    static constexpr const char* ROW_LOADED_KEY = "rowLoaded";
    static constexpr const char* SCORE_KEY = "score";
    static constexpr const char* BLOCK_DESTROY_KEY = "blockDestroy";
    static constexpr const char* BLOCK_DESTROY_TURN_KEY = "blockDestroyTurn";
    static constexpr const char* BALL_KEY = "ball";
    static constexpr const char* SQUARE_KEY = "square";
    static constexpr const char* TRIANGLE_KEY = "triangle";
    static constexpr const char* BRICK_KEY = "brick";
    static constexpr const char* BALL_ITEM_KEY = "ballItem";
    static constexpr const char* LASER_KEY = "laser";
    static constexpr const char* BOMB_KEY = "bom";
    static constexpr const char* DOUBLE_BALL_KEY = "doubleBall";
    static constexpr const char* WHEEL_RECT_KEY = "wheelRect";
    static constexpr const char* WHEEL_TRIANGLE_KEY = "wheelTriangle";
    static constexpr const char* ROCK_KEY = "rock";

    /// An item (or a bomb) in a cell; `type` is the laser kind or the rotating obstacle's
    /// direction type, 0 for the others.
    struct Piece {
        int row = 0;
        int col = 0;
        int type = 0;
        bool operator==(const Piece&) const = default;
    };

    int level = 0;            ///< the stage index
    int ballBonus = 0;        ///< bonus balls the stage was started with
    float startBallX = 0.0f;  ///< launcher x, design units
    int rowLoaded = 0;        ///< stage rows already on the board
    int score = 0;            ///< score so far
    int blockDestroy = 0;     ///< blocks broken so far
    /// Blocks broken before this turn: fewer than "blockDestroy" after a power-up broke some.
    /// Older saves lack the key, and one out of 0 … "blockDestroy" is not taken: both read as
    /// "blockDestroy".
    int blockDestroyTurn = 0;
    int ball = 1;             ///< base ball count
    /// The value maps of the 90 pool pieces of each kind, row-major from row 0.
    std::vector<engine::ValueMap> squares;
    std::vector<engine::ValueMap> triangles;
    std::vector<engine::ValueMap> bricks;
    std::vector<Piece> ballItems;
    std::vector<Piece> lasers;
    std::vector<Piece> bombs;
    std::vector<Piece> doubleBalls;
    std::vector<Piece> wheelRects;
    std::vector<Piece> wheelTriangles;
    std::vector<Piece> rocks;

    /// The save held by `map` for stage `stage` of `stageRows` rows, or nothing: a key missing or
    /// of the wrong kind, another stage, a pool list without one dictionary per cell, "rowLoaded"
    /// outside 0 … `stageRows`, "ball" outside 1 … `MAX_BALLS`, a negative count, a launcher x
    /// that is not a finite float. Item entries lacking a key or off the grid, a laser kind
    /// outside 1–3, and a bomb on an empty square are left out.
    static std::optional<PuzzleSave> fromValueMap(const engine::ValueMap& map, int stage, int stageRows);
    /// The dictionary as written to disk.
    engine::ValueMap toValueMap() const;

    /// Reads "puzzle_data.plist" for `stage` of `stageRows` rows (as `fromValueMap`); a file that
    /// cannot be parsed is first moved aside, so that the next save does not overwrite it.
    static std::optional<PuzzleSave> readFile(int stage, int stageRows);
    /// Writes "puzzle_data.plist" atomically; false when it could not be written.
    bool writeFile() const;
    /// Writes an empty dictionary to "puzzle_data.plist": no stage in progress.
    static bool erase();
    /// Full path of the file.
    static std::string path();

    /// True when (row, col) lies on the board.
    static bool isOnGrid(int row, int col) { return row >= 0 && row < ROWS && col >= 0 && col < COLUMNS; }
};
