#pragma once

#include "modes/puzzle/StageGrid.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace stagec {

/// Range of a block's value in a source.
constexpr int MIN_VALUE = 1;
constexpr int MAX_VALUE = 99'999;
/// Range of a rotating obstacle's parameter in a source.
constexpr int MIN_PARAMETER = 0;
constexpr int MAX_PARAMETER = 255;

/// True when `text` is one or more decimal digits.
bool allDigits(std::string_view text);

/// A source token read as a cell; when it is none, `error` says why.
struct TokenCell {
    std::optional<StageGrid::Cell> cell;
    std::string error;
};

/// The cell a token of a stage row stands for: `.` empty, `12` square, `b12` bomb, `k12` brick,
/// `t0:12` to `t3:12` triangle (orientation, value), `+` ball pickup, `s` split, `r` rock, `L1` to
/// `L3` laser of that kind, `w4` rotating bar and `v3` rotating triangle with their parameter.
TokenCell cellOfToken(std::string_view token);
/// The token of `cell`; nothing when no token writes it (a code above 15, a value or a parameter
/// outside its range).
std::optional<std::string> tokenOfCell(StageGrid::Cell cell);

} // namespace stagec
