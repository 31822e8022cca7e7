/*
 * Implements the commands that prove stages solvable and store the lines that prove it. Verifying
 * and solving both go through prove, which writes the compiled stages to a scratch file and hands
 * the workers one request per stage; checking a finished stage file builds its requests directly
 * on that file. Results are matched to stages by position, so the order of the stages must equal
 * their order in the compiled bytes. Outputs are written only after the proofs are in, and
 * failures go to standard error with EXIT_UNPROVEN as the result.
 */
#include "ProofCommands.hpp"

#include "ScratchFolder.hpp"
#include "SolutionText.hpp"
#include "StageCompiler.hpp"
#include "StageWorker.hpp"

#include "modes/puzzle/Map.hpp"

#include "engine/io/FileUtils.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace stagec {

namespace {

constexpr int EXIT_UNPROVEN = 1;
constexpr auto READABLE_OUTPUT = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                 std::filesystem::perms::group_read | std::filesystem::perms::others_read;

std::string fullPath(const std::string& path) { return std::filesystem::absolute(path).string(); }

/// Writes `text` to `path` whole, or not at all; readable by all, as a build's output is.
bool writeFile(const std::string& path, const std::string& text) {
    if (!engine::FileUtils::getInstance()->writeStringToFile(text, fullPath(path))) return false;
    std::error_code error;
    // The text is already in place here, so a failure to set the permissions is ignored and the
    // write still counts as done.
    std::filesystem::permissions(fullPath(path), READABLE_OUTPUT, error);
    return true;
}

// An unreadable file gives an empty string, the same as an empty file.
std::string readFile(const std::string& path) {
    return engine::FileUtils::getInstance()->getDataFromFile(fullPath(path)).value_or(std::string());
}

std::optional<Line> lineOf(const StageSource& stage) {
    if (!stage.solution) return std::nullopt;
    return Line{stage.solution->aims, stage.solution->stars};
}

/// "FILE:LINE: stage "NAME"" of the stage's solution line, or of its name line without one.
std::string placeOf(const StageSource& stage) {
    const int line = stage.solution ? stage.solution->line : stage.line;
    return stage.file + ":" + std::to_string(line) + ": stage \"" + stage.name + "\"";
}

/// Search times of the workers, for the summary: mean and longest.
std::string timesText(const std::vector<StageProof>& proofs) {
    // These are sums over stages, not elapsed time: with several jobs the searches overlap, so the
    // total can exceed the time the command took. Without proofs the average is 0 instead of a
    // division by zero.
    double total = 0.0;
    double longest = 0.0;
    int64_t volleys = 0;
    for (const StageProof& proof : proofs) {
        total += proof.seconds;
        longest = std::max(longest, proof.seconds);
        volleys += proof.proof.volleys;
    }
    char text[160];
    std::snprintf(text, sizeof text, "%lld volleys; per stage %.2f s on average, %.2f s at most",
                  static_cast<long long>(volleys), proofs.empty() ? 0.0 : total / static_cast<double>(proofs.size()),
                  longest);
    return text;
}

/// Proves `stages` of the stage file `bytes` (written to a scratch file for the workers).
std::optional<std::vector<StageProof>> prove(const std::vector<StageSource>& stages, const std::string& bytes,
                                             bool solving, const ProofSettings& settings) {
    // Has to live until proveStages returns, because the workers read the stage file inside it;
    // the destructor then removes both.
    ScratchFolder scratch;
    const std::string stageFile = scratch.file("stages.bin");
    // The path is tested before writing: with an empty one, file() would yield "/stages.bin" in
    // the root folder.
    if (scratch.path().empty() || !writeFile(stageFile, bytes)) {
        std::fprintf(stderr, "stagec: cannot write a scratch stage file\n");
        return std::nullopt;
    }
    std::vector<ProofRequest> requests;
    for (size_t at = 0; at < stages.size(); ++at) {
        // The request carries the stage's position in the file, counted from 0. A stage whose line
        // has 2 stars gets minStars 2 in a check and 1 in a solve; a stage without a line gets 1
        // in both.
        ProofRequest request{stageFile, static_cast<int>(at), lineOf(stages[at])};
        // A check holds a line to its stars; a solve takes any win and looks for more stars.
        request.minStars = solving || !request.line ? 1 : request.line->stars;
        request.moreStars = solving;
        requests.push_back(request);
    }
    // The callback reports progress for a solve only; its index is that of the request, which
    // equals the stage's. The flush makes each result show at once even when standard output is a
    // pipe.
    return proveStages(requests, settings.assets, settings.jobs, [&](size_t index, const StageProof& proof) {
        if (!solving) return;
        const std::string outcome = proof.proof.line ? std::to_string(proof.proof.line->stars) + " stars"
                                                     : "unproven: " + proof.proof.failure;
        std::printf("%s: %s, %lld volleys, %.2f s\n", placeOf(stages[index]).c_str(), outcome.c_str(),
                    static_cast<long long>(proof.proof.volleys), proof.seconds);
        std::fflush(stdout);
    });
}

} // namespace

// A stage whose own line fails still counts as proven when the search finds another: the
// difference is reported, but the exit code stays 0. The solutions file receives the proven lines,
// not those in the sources.
int verifyStages(const std::vector<StageSource>& stages, const std::string& bytes, const std::string& solutionsFile,
                 const ProofSettings& settings) {
    std::optional<std::vector<StageProof>> proofs = prove(stages, bytes, false, settings);
    if (!proofs) return EXIT_UNPROVEN;
    bool allProven = true;
    std::vector<Line> lines;
    for (size_t at = 0; at < stages.size(); ++at) {
        const StageProof& proof = (*proofs)[at];
        if (!proof.proof.line) {
            // The loop goes on so that every unproven stage is reported in one run. lines then has
            // a gap, and since solutionsJson numbers stages by position, nothing may be written
            // from it.
            allProven = false;
            std::fprintf(stderr, "%s: %s\n", placeOf(stages[at]).c_str(), proof.proof.failure.c_str());
            continue;
        }
        const std::optional<Line> given = lineOf(stages[at]);
        // Only the aims are compared; a different star count alone is not reported.
        if (!given || given->aims != proof.proof.line->aims) {
            const std::vector<int>& proven = proof.proof.line->aims;
            // Given aims 45 90 120 and proven aims 45 90, the proven ones are a shorter prefix, so
            // the line wins early. The size test must come first, as this form of std::equal would
            // otherwise read past the end of the given aims.
            const bool early = given && proven.size() < given->aims.size() &&
                               std::equal(proven.begin(), proven.end(), given->aims.begin());
            const char* what = !given ? "no line" : early ? "its line wins before its end" : "its line no longer wins";
            std::fprintf(stderr, "%s: %s; proven by %s (stagec --solve writes it)\n", placeOf(stages[at]).c_str(), what,
                         solutionLine(*proof.proof.line).c_str());
        }
        lines.push_back(*proof.proof.line);
    }
    std::fprintf(stderr, "stagec: %zu of %zu stages proven; %s\n", lines.size(), stages.size(), timesText(*proofs).c_str());
    if (!allProven) return EXIT_UNPROVEN;
    if (!solutionsFile.empty() && !writeFile(solutionsFile, solutionsJson(lines))) {
        std::fprintf(stderr, "%s: cannot be written\n", solutionsFile.c_str());
        return EXIT_UNPROVEN;
    }
    return 0;
}

// Stages of all files are compiled and proven together, then handed back file by file. With 3
// stages in the first file and 2 in the second, the second file's results are at 3 and 4. A single
// parse error stops the command before any search or write.
int solveSources(const std::vector<std::string>& files, const ProofSettings& settings) {
    ParsedSource parsed = readSources(files);
    for (const SourceError& error : parsed.errors) std::fprintf(stderr, "%s\n", error.text().c_str());
    if (!parsed.errors.empty()) return EXIT_UNPROVEN;
    std::optional<std::string> bytes = compileStages(parsed.stages);
    if (!bytes) {
        std::fprintf(stderr, "stagec: no stage in the sources\n");
        return EXIT_UNPROVEN;
    }
    std::optional<std::vector<StageProof>> proofs = prove(parsed.stages, *bytes, true, settings);
    if (!proofs) return EXIT_UNPROVEN;
    int unproven = 0;
    for (const std::string& file : files) {
        std::vector<StageSource> stages;
        std::vector<std::optional<Line>> lines;
        for (size_t at = 0; at < parsed.stages.size(); ++at) {
            if (parsed.stages[at].file != file) continue;
            stages.push_back(parsed.stages[at]);
            // An unproven stage adds an empty entry, which keeps lines parallel to stages and
            // makes withSolutions leave that stage's text alone.
            lines.push_back((*proofs)[at].proof.line);
            if (!lines.back()) {
                ++unproven;
                std::fprintf(stderr, "%s: %s\n", placeOf(parsed.stages[at]).c_str(), (*proofs)[at].proof.failure.c_str());
            }
        }
        const std::string text = readFile(file);
        const std::string solved = withSolutions(text, stages, lines);
        // A file whose text would not change is not rewritten. Files are written one by one, so a
        // failure here leaves the earlier ones already updated.
        if (solved != text && !writeFile(file, solved)) {
            std::fprintf(stderr, "%s: cannot be written\n", file.c_str());
            return EXIT_UNPROVEN;
        }
    }
    std::fprintf(stderr, "stagec: %zu of %zu stages solved; %s\n", parsed.stages.size() - static_cast<size_t>(unproven),
                 parsed.stages.size(), timesText(*proofs).c_str());
    return unproven == 0 ? 0 : EXIT_UNPROVEN;
}

int checkStageFile(const std::string& file, const ProofSettings& settings) {
    const std::optional<std::string> bytes = engine::FileUtils::getInstance()->getDataFromFile(fullPath(file));
    // A file that cannot be read counts as 0 stages and ends in the same message as a damaged one.
    const int count = bytes ? orbix::Map::stageCount(*bytes) : 0;
    if (count == 0) {
        std::fprintf(stderr, "%s: stage 1 cannot be read: the file, its stage count or its offset table is damaged\n",
                     file.c_str());
        return EXIT_UNPROVEN;
    }
    std::vector<ProofRequest> requests;
    std::vector<int> readable;
    // Equal to count while every stage read so far is readable. If index 4 is the first unreadable
    // of 10, indexes 0 to 3 are requested and the loop stops at the next readable index.
    int firstUnreadable = count;
    for (int index = 0; index < count; ++index) {
        if (!orbix::Map(index, *bytes).IsLoaded()) {
            firstUnreadable = std::min(firstUnreadable, index);
            continue;
        }
        // Only the stages before the first unreadable one can be the first to fail.
        if (index > firstUnreadable) break;
        requests.push_back(ProofRequest{fullPath(file), index, std::nullopt});
        readable.push_back(index);
    }
    std::vector<StageProof> proofs = proveStages(requests, settings.assets, settings.jobs);
    // Requests are in stage order, so the first proof without a line belongs to the lowest failing
    // stage. Messages count stages from 1.
    for (size_t at = 0; at < proofs.size(); ++at) {
        if (proofs[at].proof.line) continue;
        std::fprintf(stderr, "%s: stage %d is not proven: %s\n", file.c_str(), readable[at] + 1,
                     proofs[at].proof.failure.c_str());
        return EXIT_UNPROVEN;
    }
    // Comes after the proofs because every requested stage lies before the unreadable one: if
    // stage 3 is unproven and stage 7 unreadable, stage 3 is the one named.
    if (firstUnreadable < count) {
        std::fprintf(stderr, "%s: stage %d cannot be read as the game reads it\n", file.c_str(), firstUnreadable + 1);
        return EXIT_UNPROVEN;
    }
    std::fprintf(stderr, "%s: all %d stages proven; %s\n", file.c_str(), count, timesText(proofs).c_str());
    return 0;
}

// Numbers follow from the position in the joined list: files of 3 and 2 stages give stages 1 to 5.
// All input is read before the output is written.
int joinSolutions(const std::vector<std::string>& files, const std::string& out) {
    std::string error;
    std::optional<std::vector<Line>> lines = readSolutionsJson(files, error);
    if (!lines) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return EXIT_UNPROVEN;
    }
    if (!writeFile(out, solutionsJson(*lines))) {
        std::fprintf(stderr, "%s: cannot be written\n", out.c_str());
        return EXIT_UNPROVEN;
    }
    return 0;
}

} // namespace stagec
