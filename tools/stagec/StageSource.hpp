#pragma once

#include "modes/puzzle/StageGrid.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stagec {

/// Fewest and most rows of a stage: the board places stage rows 0–7 at its start, and the stage
/// file keeps the row count in one byte.
constexpr int MIN_ROWS = 8;
constexpr int MAX_ROWS = orbix::Map::MAX_ROWS;
/// Stars of a solution.
constexpr int MIN_STARS = 1;
constexpr int MAX_STARS = 3;

/// What is wrong at a place of a source file.
struct SourceError {
    std::string file;
    int line = 0;   ///< 1-based; 0 for the file as a whole
    int column = 0; ///< 1-based, in bytes
    std::string message;

    /// "FILE:LINE:COLUMN: message", or "FILE: message" for the file as a whole.
    std::string text() const;
};

/// The line of shots that wins a stage, as its source gives it.
struct StageSolution {
    std::vector<int> aims; ///< one per volley, hundredths of a degree (0 right, 9000 straight up)
    int stars = 0;         ///< stars the line earns, 1–3
    int line = 0;          ///< line of the solution in its file
};

/// One stage read from a source.
struct StageSource {
    std::string name;
    std::string file;
    int line = 0;        ///< line of the stage's name line
    int lastRowLine = 0; ///< line of its last row (stage row 0), after which a new solution line goes
    StageGrid grid;
    std::optional<StageSolution> solution;
};

/// The stages of a source and every error found in it.
struct ParsedSource {
    std::vector<StageSource> stages;
    std::vector<SourceError> errors;
};

/// Reads the stage source `text` of the file `fileName` (named in errors):
///
///     # a comment, to the end of the line, anywhere
///     stage NAME
///     ROW              nine tokens (see `cellOfToken`); the first row is the stage's last,
///     ...              the last row the one that enters the board first
///     solution AIM... stars N
///
/// Each stage has 8 to 255 rows and at least one block; its solution line, if any, follows its
/// rows: aims in degrees with at most two decimals, each inside the shot's range, and 1 to 3
/// stars. Stages with errors are left out of `stages`.
ParsedSource parseStageSource(const std::string& fileName, std::string_view text);

} // namespace stagec
