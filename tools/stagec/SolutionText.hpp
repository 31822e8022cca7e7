#pragma once

#include "StageSearch.hpp"
#include "StageSource.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stagec {

/// An aim in hundredths of a degree as a source writes it: "20", "98.5", "41.25".
std::string aimText(int hundredths);

/// The solution line of `line`: "solution AIM... stars N".
std::string solutionLine(const Line& line);

/// The source `text` with the solution lines of `stages` (its stages, in order) replaced by
/// `lines` (one per stage; nothing keeps the stage's line as it is): a solution line is rewritten
/// in place, keeping its indent and its comment; a stage without one gets it after its last row.
/// Every other line stays as it was.
std::string withSolutions(std::string_view text, const std::vector<StageSource>& stages,
                          const std::vector<std::optional<Line>>& lines);

/// The proofs as JSON, stage numbers from 1 in order: {"stages": [{"stage", "aims", "stars"}]},
/// aims in degrees.
std::string solutionsJson(const std::vector<Line>& lines);

/// The lines of the solutions JSON `files` (as `solutionsJson` writes them), one after another
/// in the order given; nothing, with the reason in `error`, when one cannot be read.
std::optional<std::vector<Line>> readSolutionsJson(const std::vector<std::string>& files, std::string& error);

} // namespace stagec
