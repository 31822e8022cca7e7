/*
 * Reads the stages of several source files into one list, collecting errors along the way, and
 * passes the grids of a list of stages, in order, to the stage file writer.
 */
#include "StageCompiler.hpp"

#include "modes/puzzle/StageFileWriter.hpp"

#include "engine/io/FileUtils.hpp"

#include <filesystem>

namespace stagec {

ParsedSource readSources(const std::vector<std::string>& files) {
    ParsedSource all;
    for (const std::string& file : files) {
        // Relative names are the working folder's, not the resource root's.
        std::optional<std::string> text =
            engine::FileUtils::getInstance()->getDataFromFile(std::filesystem::absolute(file).string());
        if (!text) {
            // Line and column 0 mark an error of the whole file, which `SourceError::text` prints
            // without a position. The files after it are still read.
            all.errors.push_back({file, 0, 0, "cannot be read"});
            continue;
        }
        ParsedSource one = parseStageSource(file, *text);
        std::move(one.stages.begin(), one.stages.end(), std::back_inserter(all.stages));
        std::move(one.errors.begin(), one.errors.end(), std::back_inserter(all.errors));
    }
    return all;
}

std::optional<std::string> compileStages(const std::vector<StageSource>& stages) {
    if (stages.empty()) return std::nullopt;
    std::vector<StageGrid> grids;
    for (const StageSource& stage : stages) grids.push_back(stage.grid);
    return StageFileWriter::write(grids);
}

} // namespace stagec
