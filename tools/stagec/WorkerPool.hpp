#pragma once

#include <functional>
#include <string>
#include <vector>

namespace stagec {

/// What a worker process gave back.
struct WorkerOutput {
    std::string output; ///< its standard output
    int exitCode = -1;  ///< -1 when it did not exit normally
};

/// Runs each command of `commands` (a program and its arguments) as a process of its own, at most
/// `jobs` at a time, and gives their outputs in the order of `commands`, whatever order they end
/// in. `done` (optional) hears of each as it ends, with its index.
std::vector<WorkerOutput> runWorkers(const std::vector<std::vector<std::string>>& commands, int jobs,
                                     const std::function<void(size_t, const WorkerOutput&)>& done = {});

} // namespace stagec
