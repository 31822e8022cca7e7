// stagec: the Puzzle stage compiler. Compiles stage sources into the stage file the game reads,
// and prints a stage file back as source text.
//
//   stagec --out FILE SOURCE...   compile the sources, in the order given, into FILE
//   stagec --print FILE.bin       write the stage file FILE.bin as source text to standard output
//
// Exit codes: 0 done, 1 an error in the input (each on standard error as FILE:LINE:COLUMN: what
// is wrong), 2 a bad command line.

#include "StageCompiler.hpp"
#include "StagePrinter.hpp"

#include "engine/io/FileUtils.hpp"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

/// `path` as the engine's files take it: relative names are the working folder's here.
std::string fullPath(const std::string& path) { return std::filesystem::absolute(path).string(); }

constexpr int EXIT_INPUT_ERROR = 1;
constexpr auto READABLE_OUTPUT = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                 std::filesystem::perms::group_read | std::filesystem::perms::others_read;
constexpr int EXIT_USAGE = 2;

constexpr const char* USAGE = "usage: stagec --out FILE SOURCE...\n"
                              "       stagec --print FILE.bin\n";

struct Options {
    std::string out;
    std::string print;
    std::vector<std::string> sources;
};

/// The options of the command line; nothing when it is malformed.
std::optional<Options> optionsOf(const std::vector<std::string>& args) {
    Options options;
    for (size_t at = 0; at < args.size(); ++at) {
        const std::string& arg = args[at];
        if (arg == "--out" || arg == "--print") {
            if (at + 1 == args.size()) return std::nullopt;
            (arg == "--out" ? options.out : options.print) = args[++at];
        } else if (arg.rfind("--", 0) == 0) {
            return std::nullopt;
        } else {
            options.sources.push_back(arg);
        }
    }
    const bool compile = !options.out.empty() && !options.sources.empty() && options.print.empty();
    const bool print = !options.print.empty() && options.out.empty() && options.sources.empty();
    if (!compile && !print) return std::nullopt;
    return options;
}

int compile(const Options& options) {
    stagec::ParsedSource parsed = stagec::readSources(options.sources);
    for (const stagec::SourceError& error : parsed.errors) std::fprintf(stderr, "%s\n", error.text().c_str());
    if (!parsed.errors.empty()) return EXIT_INPUT_ERROR;
    std::optional<std::string> bytes = stagec::compileStages(parsed.stages);
    if (!bytes) {
        std::fprintf(stderr, "stagec: no stage in the sources\n");
        return EXIT_INPUT_ERROR;
    }
    if (!engine::FileUtils::getInstance()->writeStringToFile(*bytes, fullPath(options.out))) {
        std::fprintf(stderr, "%s: cannot be written\n", options.out.c_str());
        return EXIT_INPUT_ERROR;
    }
    // The atomic writer makes its file private, as saves are; a build's output is for everyone to read.
    std::error_code ec;
    std::filesystem::permissions(fullPath(options.out), READABLE_OUTPUT, ec);
    return 0;
}

int print(const Options& options) {
    std::optional<std::string> bytes = engine::FileUtils::getInstance()->getDataFromFile(fullPath(options.print));
    if (!bytes) {
        std::fprintf(stderr, "%s: cannot be read\n", options.print.c_str());
        return EXIT_INPUT_ERROR;
    }
    stagec::PrintedStages printed = stagec::printStageFile(*bytes);
    if (!printed.text) {
        std::fprintf(stderr, "%s: %s\n", options.print.c_str(), printed.error.c_str());
        return EXIT_INPUT_ERROR;
    }
    std::fwrite(printed.text->data(), 1, printed.text->size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : EXIT_INPUT_ERROR;
}

} // namespace

int main(int argc, char** argv) {
    std::optional<Options> options = optionsOf(std::vector<std::string>(argv + 1, argv + argc));
    if (!options) {
        std::fputs(USAGE, stderr);
        return EXIT_USAGE;
    }
    return options->print.empty() ? compile(*options) : print(*options);
}
