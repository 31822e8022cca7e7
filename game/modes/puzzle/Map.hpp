#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orbix {

/// One Puzzle stage decoded from the stage file "puzzle.bin": a grid of cell type codes and a
/// grid of cell values, grid row 0 being the stage row that enters the board first (it ends up
/// nearest the launcher), column 0 the leftmost.
///
/// The file, little-endian throughout: a signed 32-bit stage count N; N signed 32-bit offsets,
/// each the absolute position of a stage record; the records. A record is a row-count byte R,
/// type runs (count byte 1–255, code byte) ended by a zero count byte, then value runs (count
/// byte, signed 32-bit value) that give their value to the next `count` value-bearing cells,
/// as many runs as the type runs of value-bearing codes hold cells.
///
/// Decoding stays inside the bytes it is given. A stage that cannot be decoded whole (the table
/// longer than the bytes, an offset outside them, a record ending early, a zero count among the
/// value runs), or that places no block, is not loaded: `IsLoaded()` is false and the grid is
/// empty.
class Map {
public:
    /// The stage file in the resource root.
    static constexpr const char* FILE_NAME = "puzzle.bin";
    /// Columns of every stage.
    static constexpr int COLUMNS = 9;
    /// Most rows a stage can have (its row count is one byte).
    static constexpr int MAX_ROWS = 255;

    /// Cell type codes; 16–255 place nothing.
    enum Code : uint8_t {
        EMPTY = 0,
        SQUARE = 1,
        TRIANGLE = 2, ///< 2–5: a triangle whose orientation is the code − 2
        BALL_ITEM = 6,
        LASER_ROW = 7,    ///< laser of kind 1, its row
        LASER_COLUMN = 8, ///< laser of kind 2, its column
        LASER_BOTH = 9,   ///< laser of kind 3, its row and its column
        BOMB = 10,        ///< a square carrying a bomb
        DOUBLE_BALL = 11,
        WHEEL_RECT = 12,     ///< rotating bar; its value is the creation parameter
        WHEEL_TRIANGLE = 13, ///< rotating triangle; its value is the creation parameter
        BRICK = 14,
        ROCK = 15,
    };
    /// Orientations of a triangle (codes `TRIANGLE` to `TRIANGLE` + 3).
    static constexpr int TRIANGLE_ORIENTATIONS = 4;
    /// Bit n set: code n carries a value (1–5, 10, 12, 13, 14).
    static constexpr uint16_t VALUE_CODES = 0x743E;
    /// Bit n set: code n is a breakable block (1–5, 10, 14).
    static constexpr uint16_t BLOCK_CODES = 0x443E;

    /// True when cells of `code` take a value from the value runs; false for codes above 15.
    static bool isValueCode(unsigned code) { return inMask(VALUE_CODES, code); }
    /// True when cells of `code` are breakable blocks; false for codes above 15.
    static bool isBlockCode(unsigned code) { return inMask(BLOCK_CODES, code); }

    /// Loads stage `stage` (0-based) of the stage file (`stageFile()`). An index past the table
    /// loads the last stage; a negative one loads nothing.
    explicit Map(int stage);
    /// Loads stage `stage` of the stage file held by `bytes`, as above. Reads `bytes` only while
    /// constructing; keeps nothing of them.
    Map(int stage, std::string_view bytes);

    /// Where `Map(int)` and `stageCount()` read the stage file from: `FILE_NAME` in the resource
    /// root unless another file was chosen (a path the engine's file reader takes: an absolute
    /// one, or one relative to the resource root).
    static const std::string& stageFile();
    /// Reads stages from `path` from now on; an empty path goes back to `FILE_NAME`.
    static void setStageFile(std::string path);

    /// Stages in the stage file (`stageFile()`); 0 when it is missing or its head is damaged.
    static int stageCount();
    /// Stages in the stage file held by `bytes`; 0 when they are shorter than the count and its
    /// offset table, or the count is negative.
    static int stageCount(std::string_view bytes);

    /// True when the stage was decoded whole and places at least one block.
    bool IsLoaded() const { return _loaded; }
    /// Rows of the loaded stage (0–255); 0 when nothing is loaded.
    int Row() const { return _rows; }
    /// Columns: always 9.
    int Col() const { return COLUMNS; }
    /// Index of the stage this map stands for: the index asked for, or the last stage's when
    /// that lies past the table.
    int Level() const { return _level; }
    /// Stages in the file the map was loaded from; 0 when nothing is loaded.
    int LevelTotal() const { return _levelTotal; }
    /// Blocks the stage places: cells of a block code whose value is 1 or more.
    int BlockTotal() const { return _blockTotal; }

    /// Type code of the cell; 0 off the grid (row outside 0 … Row() − 1, column outside 0 … 8).
    unsigned GetType(int row, int col) const { return isOnGrid(row, col) ? _types[cellIndex(row, col)] : 0; }
    /// Value of the cell; 0 where the type carries none, and off the grid.
    int GetValue(int row, int col) const { return isOnGrid(row, col) ? _values[cellIndex(row, col)] : 0; }

private:
    class Reader;

    static bool inMask(uint16_t mask, unsigned code) { return code < 16 && ((mask >> code) & 1u) != 0; }
    bool isOnGrid(int row, int col) const { return row >= 0 && row < _rows && col >= 0 && col < COLUMNS; }
    static size_t cellIndex(int row, int col) { return static_cast<size_t>(row) * COLUMNS + static_cast<size_t>(col); }

    /// Decodes the stage `_level` of `bytes` into the grids; false when it cannot be decoded
    /// or places no block.
    bool decompression(std::string_view bytes);
    /// Reads the type runs into the grid; gives the number of cells the value runs must cover.
    bool readTypes(Reader& in, int64_t& valueCells);
    /// Reads value runs until they cover `valueCells` cells.
    bool readValues(Reader& in, int64_t valueCells);
    /// Cells of a block code valued 1 or more.
    int countBlocks() const;

    bool _loaded = false;
    int _rows = 0;
    int _blockTotal = 0;
    int _levelTotal = 0;
    int _level = 0;
    std::vector<uint8_t> _types;  ///< row-major, `_rows` × 9
    std::vector<int32_t> _values; ///< row-major, `_rows` × 9
};

} // namespace orbix
