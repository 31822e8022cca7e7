#pragma once

#include "StageSource.hpp"

#include <string>
#include <vector>

namespace stagec {

/// How the proving commands run.
struct ProofSettings {
    std::string assets; ///< resource root the game plays on
    int jobs = 1;       ///< workers at a time
};

/// Proves every stage of `stages` (as read from their sources, `bytes` their stage file): each
/// by its line, searched when the line is missing or no longer wins with its stars. Failures go
/// to standard error as "FILE:LINE: ...". With `solutionsFile`, writes the lines proven there
/// once every stage is. Returns the exit code.
int verifyStages(const std::vector<StageSource>& stages, const std::string& bytes, const std::string& solutionsFile,
                 const ProofSettings& settings);

/// Searches every stage of the source files `files` (the stage's line first, then for more
/// stars) and writes the lines found into the sources. Returns the exit code.
int solveSources(const std::vector<std::string>& files, const ProofSettings& settings);

/// Reads the stage file `file` as the game does and searches each stage: 0 when all are proven,
/// else 1 with the first ("stage N") that cannot be read or was not proven named.
int checkStageFile(const std::string& file, const ProofSettings& settings);

/// Joins the solutions files `files`, in order, into one at `out`, stage numbers counted again.
int joinSolutions(const std::vector<std::string>& files, const std::string& out);

} // namespace stagec
