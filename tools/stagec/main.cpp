// stagec: the Puzzle stage compiler. Compiles stage sources into the stage file the game reads,
// proves each stage winnable by playing it, and prints a stage file back as source text.
//
//   stagec --out FILE [--verify] [--solutions JSON] SOURCE...
//                                 compile the sources, in the order given, into FILE; with
//                                 --verify (also without --out) play each stage's line, searching
//                                 when it is missing or no longer wins; with --solutions write the
//                                 lines proven to JSON
//   stagec --solve SOURCE...      search every stage and write the lines found into the sources
//   stagec --check FILE.bin       read a stage file as the game does and search each stage
//   stagec --print FILE.bin       write the stage file FILE.bin as source text to standard output
//   stagec --join JSON FILE...    join solutions files, in order, into JSON
//
// Proving takes -j N workers at a time (default: the cores) and plays on the resource root of
// --assets DIR (default: the build's). Exit codes: 0 done, 1 an error in the input (each on
// standard error as FILE:LINE:COLUMN: what is wrong) or a stage not proven, 2 a bad command line.

#include "ProofCommands.hpp"
#include "StageCompiler.hpp"
#include "StagePrinter.hpp"
#include "StageWorker.hpp"

#include "engine/io/FileUtils.hpp"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

/// `path` as the engine's files take it: relative names are the working folder's here.
std::string fullPath(const std::string& path) { return std::filesystem::absolute(path).string(); }

constexpr int EXIT_INPUT_ERROR = 1;
constexpr auto READABLE_OUTPUT = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                 std::filesystem::perms::group_read | std::filesystem::perms::others_read;
constexpr int EXIT_USAGE = 2;
constexpr int MAX_JOBS = 256;

constexpr const char* USAGE = "usage: stagec --out FILE [--verify] [--solutions JSON] [-j N] [--assets DIR] SOURCE...\n"
                              "       stagec --verify [--solutions JSON] [-j N] [--assets DIR] SOURCE...\n"
                              "       stagec --solve [-j N] [--assets DIR] SOURCE...\n"
                              "       stagec --check FILE.bin [-j N] [--assets DIR]\n"
                              "       stagec --print FILE.bin\n"
                              "       stagec --join JSON FILE...\n";

struct Options {
    std::string out;
    std::string print;
    std::string check;
    std::string solutions;
    std::string join;
    bool verify = false;
    bool solve = false;
    stagec::ProofSettings proving{ORBOLO_STAGEC_ASSETS, static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))};
    std::vector<std::string> sources;
};

std::optional<int> jobsOf(const std::string& text) {
    char* end = nullptr;
    long jobs = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || jobs < 1 || jobs > MAX_JOBS) return std::nullopt;
    return static_cast<int>(jobs);
}

/// The options of the command line; nothing when it is malformed.
std::optional<Options> optionsOf(const std::vector<std::string>& args) {
    Options options;
    for (size_t at = 0; at < args.size(); ++at) {
        const std::string& arg = args[at];
        std::string* value = arg == "--out"         ? &options.out
                             : arg == "--print"     ? &options.print
                             : arg == "--check"     ? &options.check
                             : arg == "--solutions" ? &options.solutions
                             : arg == "--join"      ? &options.join
                             : arg == "--assets"    ? &options.proving.assets
                                                    : nullptr;
        if (value || arg == "-j") {
            if (at + 1 == args.size()) return std::nullopt;
            const std::string& next = args[++at];
            if (value) {
                *value = next;
                continue;
            }
            std::optional<int> jobs = jobsOf(next);
            if (!jobs) return std::nullopt;
            options.proving.jobs = *jobs;
        } else if (arg == "--verify" || arg == "--solve") {
            (arg == "--verify" ? options.verify : options.solve) = true;
        } else if (arg.rfind("-", 0) == 0) {
            return std::nullopt;
        } else {
            options.sources.push_back(arg);
        }
    }
    const bool hasSources = !options.sources.empty();
    const int modes = (!options.out.empty() || options.verify) + options.solve + !options.print.empty() +
                      !options.check.empty() + !options.join.empty();
    if (modes != 1) return std::nullopt;
    if (!options.solutions.empty() && !options.verify) return std::nullopt;
    if ((!options.print.empty() || !options.check.empty()) && hasSources) return std::nullopt;
    if (options.print.empty() && options.check.empty() && !hasSources) return std::nullopt;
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
    if (!options.out.empty()) {
        if (!engine::FileUtils::getInstance()->writeStringToFile(*bytes, fullPath(options.out))) {
            std::fprintf(stderr, "%s: cannot be written\n", options.out.c_str());
            return EXIT_INPUT_ERROR;
        }
        // The atomic writer makes its file private, as saves are; a build's output is for everyone to read.
        std::error_code ec;
        std::filesystem::permissions(fullPath(options.out), READABLE_OUTPUT, ec);
    }
    if (!options.verify) return 0;
    return stagec::verifyStages(parsed.stages, *bytes, options.solutions, options.proving);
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

int run(const Options& options) {
    if (!options.print.empty()) return print(options);
    if (!options.check.empty()) return stagec::checkStageFile(options.check, options.proving);
    if (options.solve) return stagec::solveSources(options.sources, options.proving);
    if (!options.join.empty()) return stagec::joinSolutions(options.sources, options.join);
    return compile(options);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args.front() == stagec::WORKER_OPTION) {
        return stagec::runWorker(std::vector<std::string>(args.begin() + 1, args.end()));
    }
    std::optional<Options> options = optionsOf(args);
    if (!options) {
        std::fputs(USAGE, stderr);
        return EXIT_USAGE;
    }
    return run(*options);
}
