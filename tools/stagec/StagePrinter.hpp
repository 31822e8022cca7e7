#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace stagec {

/// A stage file written back as source text, or why it cannot be.
struct PrintedStages {
    std::optional<std::string> text;
    std::string error;
};

/// The source text of the stage file `bytes`: every stage, in order, named by its number, its
/// rows as they enter (the last on top), no solution line. Compiled again it gives the same bytes
/// when they are in the smallest form. Fails on a damaged head, a stage that cannot be read, fewer
/// than 8 rows, or a cell no token writes.
PrintedStages printStageFile(std::string_view bytes);

} // namespace stagec
