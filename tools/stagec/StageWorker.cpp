/*
 * Proves stages by running this same program again as worker processes, and holds both ends of
 * that exchange. The parent turns each request into positional arguments, hands the commands to
 * the pool and parses the text each worker prints. The worker rebuilds the request, plays the
 * stage in a headless host and prints its proof as keyed lines. The argument order and the line
 * format are each written in one function and read in another, so both sides must change together.
 */
#include "StageWorker.hpp"

#include "ScratchFolder.hpp"
#include "WorkerPool.hpp"

#include "CommandLine.hpp"
#include "Host.hpp"

#include "modes/puzzle/PuzzleGame.hpp"

#include "engine/io/UserDefault.hpp"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <sstream>

namespace stagec {

namespace {

constexpr int EXIT_WORKER_FAILED = 1;

/// The program running now, for its workers: the running file itself, even when a build has
/// replaced it on disk meanwhile.
constexpr const char* SELF = "/proc/self/exe";

// After the option, runWorker finds the file at index 0, then stage, fewest stars, the "1" or "0"
// flag and the assets at 4. A line, if given, adds its stars at 5 and its aims from 6 on.
std::vector<std::string> workerCommand(const std::string& self, const ProofRequest& request, const std::string& assets) {
    std::vector<std::string> command{self,
                                     WORKER_OPTION,
                                     request.stageFile,
                                     std::to_string(request.stage),
                                     std::to_string(request.minStars),
                                     request.moreStars ? "1" : "0",
                                     assets};
    if (request.line) {
        command.push_back(std::to_string(request.line->stars));
        for (int aim : request.line->aims) command.push_back(std::to_string(aim));
    }
    return command;
}

/// The worker's output read back: lines "volleys N", "seconds S", then "proven STARS AIM..." or
/// "unproven REASON".
StageProof proofOf(const WorkerOutput& output) {
    StageProof proof;
    std::istringstream lines(output.output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "volleys") words >> proof.proof.volleys;
        if (key == "seconds") words >> proof.seconds;
        // Skips the space after the key, then takes the rest of the line, since a reason may hold
        // several words.
        if (key == "unproven") std::getline(words >> std::ws, proof.proof.failure);
        if (key == "proven") {
            Line found;
            words >> found.stars;
            // Ends with the line's last number, as the stream holds this one line only.
            for (int aim; words >> aim;) found.aims.push_back(aim);
            proof.proof.line = found;
        }
    }
    // A proof counts as read only if it brought a line or a reason; output that breaks off after
    // "seconds" has neither.
    const bool read = proof.proof.line || !proof.proof.failure.empty();
    // A failed exit discards even a line that was printed, but a reason already read is kept over
    // the general message.
    if (output.exitCode != 0 || !read) {
        proof.proof.line.reset();
        if (proof.proof.failure.empty()) proof.proof.failure = "the worker stopped before its proof (exit " + std::to_string(output.exitCode) + ")";
    }
    return proof;
}

// Accepts whole words only: "12x" leaves the end pointer at the x. An empty word needs its own
// test because its end pointer also meets the terminator. The upper limit keeps the cast to int
// exact and refuses overflowing input too.
std::optional<int> numberOf(const std::string& word) {
    char* end = nullptr;
    long value = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || *end != '\0' || value < 0 || value > 1'000'000) return std::nullopt;
    return static_cast<int>(value);
}

} // namespace

std::vector<StageProof> proveStages(const std::vector<ProofRequest>& requests, const std::string& assets, int jobs,
                                    const std::function<void(size_t, const StageProof&)>& done) {
    const std::string self = SELF;
    std::vector<std::vector<std::string>> commands;
    for (const ProofRequest& request : requests) commands.push_back(workerCommand(self, request, assets));
    std::vector<WorkerOutput> outputs = runWorkers(commands, jobs, [&](size_t index, const WorkerOutput& output) {
        // The index is that of the command, and so of the request, because commands were built in
        // request order.
        if (done) done(index, proofOf(output));
    });
    std::vector<StageProof> proofs;
    for (const WorkerOutput& output : outputs) proofs.push_back(proofOf(output));
    return proofs;
}

int runWorker(const std::vector<std::string>& arguments) {
    if (arguments.size() < 5) return EXIT_WORKER_FAILED;
    ProofRequest request;
    request.stageFile = arguments[0];
    std::optional<int> stage = numberOf(arguments[1]);
    std::optional<int> minStars = numberOf(arguments[2]);
    if (!stage || !minStars) return EXIT_WORKER_FAILED;
    request.stage = *stage;
    request.minStars = *minStars;
    request.moreStars = arguments[3] == "1";
    // Seven arguments are the least that carry a line: five fixed, the stars and one aim.
    if (arguments.size() > 6) {
        Line line;
        line.stars = numberOf(arguments[5]).value_or(0);
        for (size_t at = 6; at < arguments.size(); ++at) line.aims.push_back(numberOf(arguments[at]).value_or(0));
        request.line = line;
    }
    // Starts before the host is set up, so the reported seconds include starting the game, not
    // just the search.
    const auto started = std::chrono::steady_clock::now();
    ScratchFolder data;
    HostOptions options;
    options.display = HostOptions::Display::HEADLESS;
    options.assetsDir = arguments[4];
    options.dataDir = data.path();
    options.stageFile = request.stageFile;
    Proof proof;
    const int exitCode = Host(options).runWith(
        [&](ScriptDriver& driver, std::ostream&) {
            // A player past the tutorial, on the default skin, with no bonus and no power-ups.
            engine::UserDefault::getInstance()->setBoolForKey(PuzzleGame::FIRST_TUTORIAL_KEY, false);
            StagePlay play(driver, request.stage);
            // The play and the search use the driver, so they stay inside the callback; only the
            // finished proof is carried out of it.
            proof = StageSearch(play, SearchBudget()).prove(request.line, request.minStars, request.moreStars);
            return true;
        },
        std::cerr);
    // Nothing has been printed by this function yet, so the parent reports the missing proof with
    // its exit code.
    if (exitCode != Host::EXIT_OK) return EXIT_WORKER_FAILED;
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - started;
    std::cout << "volleys " << proof.volleys << "\nseconds " << seconds.count() << "\n";
    if (proof.line) {
        std::cout << "proven " << proof.line->stars;
        for (int aim : proof.line->aims) std::cout << " " << aim;
        std::cout << "\n";
    } else {
        std::cout << "unproven " << proof.failure << "\n";
    }
    // A failed write must change the exit code, or the parent could take cut-off output for a
    // complete proof.
    return std::cout.flush() ? 0 : EXIT_WORKER_FAILED;
}

} // namespace stagec
