#pragma once

#include <string>
#include <vector>

/// A program run as a child process, as a player or a smoke check would run it: no shell,
/// arguments as given, the test's environment, `input` on its standard input, its output captured.
class ChildProcess {
public:
    /// How a run ended.
    struct Result {
        int exitCode = -1;  ///< the program's exit code; -1 when it did not start or exit normally
        std::string output; ///< what it wrote to stdout
        std::string errors; ///< what it wrote to stderr
    };

    /// Runs `argv` (argv[0] is looked up on PATH when it holds no "/") and waits for it to end.
    static Result run(std::vector<std::string> argv, const std::string& input = "");
};
