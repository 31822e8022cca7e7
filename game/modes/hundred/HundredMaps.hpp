#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The ten fixed maps of Hundred Balls and their text form. A map is ten lines, each a line
/// break, a tab and twenty fields each ending with a comma: a header (an empty field, the column
/// labels 0 to 10, eight empty fields), then text rows 0 to 8 (the row label, the values of
/// columns 0 to 10, eight empty fields); the last line's fields 16, 18, 19 and 20 hold the notes.
/// The text ends with a line break and a tab. Text row 0 is the top of the board: text row k fills
/// board row 8 − k, column c stays column c.
///
/// A board that derives from this class has `MAPS`, `split` and the rest as names of its own.
class HundredMaps {
public:
    /// Number of maps.
    static constexpr int COUNT = 10;
    /// Rows and columns of the board's grid.
    static constexpr int ROWS = 9;
    static constexpr int COLUMNS = 11;
    /// A block's hit count is its map value plus or minus up to this many hits.
    static constexpr int HIT_SPREAD = 5;
    /// The smallest map value: even the lowest draw leaves the block one hit.
    static constexpr int MIN_VALUE = HIT_SPREAD + 1;
    /// The largest map value: three digits fit the board's small labels.
    static constexpr int MAX_VALUE = 999;

    /// Block values by board cell: [row][column], row 0 at the bottom; 0 is no block.
    using Grid = std::array<std::array<int, COLUMNS>, ROWS>;

    /// The designer's notes on the last line of a map: they describe it; the game never plays them.
    struct Notes {
        int sum = 0;    ///< the sum of the block values
        int blocks = 0; ///< the number of blocks
        int points = 0; ///< sum + 20 × blocks, the points of breaking every block
        int coins = 0;  ///< points ÷ 30, rounded down (a note may be 1 off)
    };

    /// A map as read from its text.
    struct Map {
        Grid values{};
        Notes notes;
    };

    /// Where a map text breaks its form, and how.
    struct Error {
        int line = 0;  ///< line of the text from 1; the text starts with a line break, so the header is line 2
        int field = 0; ///< field of that line from 1: the label is field 1, column c is field c + 2
        std::string message;

        /// "FILE:LINE:FIELD: message".
        std::string describe(std::string_view file) const;
    };

    /// The ten map texts, checked by the build and compiled in from content/hundred/map-N.csv.
    static const std::array<std::string_view, COUNT> MAPS;

    /// The fields of `text` in order: the text up to each `delimiter`, then the rest when it is
    /// not empty. "a,,b" gives a, an empty field and b; "a,b," gives a and b; "" gives none.
    /// Only the delimiter splits: line breaks stay inside the fields.
    static std::vector<std::string> split(std::string_view text, char delimiter);

    /// Reads a map text strictly: every line and field as the form says, each value field empty or
    /// a whole number MIN_VALUE–MAX_VALUE (digits only), each note a whole number. Nothing when the
    /// text breaks the form; `error`, when given, then says where and how.
    static std::optional<Map> read(std::string_view text, Error* error = nullptr);

    /// The build's check of a map text: it reads, it has a block, and its notes match its values
    /// (sum, blocks and points exactly, coins within 1). Nothing when the map is sound.
    static std::optional<Error> check(std::string_view text);

    /// The hits of a block of map value `value`: the value plus a uniform random whole number from
    /// −HIT_SPREAD to +HIT_SPREAD, drawn from the engine's random; never below 1.
    static int hitsForValue(int value);
};
