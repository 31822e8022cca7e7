#pragma once

#include "StageSearch.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace stagec {

/// What a worker process is asked: prove one stage of a stage file.
struct ProofRequest {
    std::string stageFile;    ///< full path
    int stage = 0;            ///< 0-based
    std::optional<Line> line; ///< the stage's line, tried first
    int minStars = 1;         ///< fewest stars a proof may win with
    bool moreStars = false;   ///< search on past a win without three stars
};

/// What a worker proved, and how long it took.
struct StageProof {
    Proof proof;
    double seconds = 0.0; ///< the worker's time, wall clock
};

/// The hidden option that makes stagec a worker.
constexpr const char* WORKER_OPTION = "--worker";

/// Proves every request in a worker process of its own (the game's singletons are one per
/// process), `jobs` at a time, playing on the resource root `assets`. The proofs come in the
/// order of `requests`; `done` (optional) hears of each as its worker ends.
std::vector<StageProof> proveStages(const std::vector<ProofRequest>& requests, const std::string& assets, int jobs,
                                    const std::function<void(size_t, const StageProof&)>& done = {});

/// The worker's side: `arguments` are those after `WORKER_OPTION`. Plays the stage on a headless
/// game screen of the driver's default size with a fresh temporary data folder, writes the proof
/// to standard output and returns the exit code.
int runWorker(const std::vector<std::string>& arguments);

} // namespace stagec
