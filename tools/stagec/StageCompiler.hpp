#pragma once

#include "StageSource.hpp"

#include <optional>
#include <string>
#include <vector>

namespace stagec {

/// The stages of the source files `files`, in the order of the files and of the stages in each,
/// with every error found in them (a file that cannot be read is one).
ParsedSource readSources(const std::vector<std::string>& files);

/// The stage file holding `stages` in their order, each record in its smallest run-length form
/// (`StageFileWriter`); nothing when there is no stage.
std::optional<std::string> compileStages(const std::vector<StageSource>& stages);

} // namespace stagec
