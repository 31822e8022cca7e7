#pragma once

#include "modes/puzzle/StageGrid.hpp"

#include <optional>
#include <string>
#include <vector>

/// Writes Puzzle stages as the stage file that `orbix::Map` reads, each stage record in its
/// smallest run-length form: the empty cells after the last filled one are left out, and every
/// run is as long as its equal neighbours allow (at most 255), runs of values crossing rows and
/// cells without a value alike. For the stage compiler and the tests.
class StageFileWriter {
public:
    /// Longest run of a type or a value.
    static constexpr int MAX_RUN = 255;

    /// The stage file holding `stages` in order: the count, the offset table, then the records
    /// one after the other, so the offsets ascend. Values of cells whose code carries none are
    /// not written. Nothing when a stage has more than 255 rows or the file would pass the
    /// reach of its 32-bit offsets.
    static std::optional<std::string> write(const std::vector<StageGrid>& stages);
    /// The record of one stage; nothing when it has more than 255 rows.
    static std::optional<std::string> record(const StageGrid& stage);
};
