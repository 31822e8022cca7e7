#pragma once

#include <string>
#include <vector>

/// The game's program run as a child process, as a player or a smoke check would run it: no
/// shell, arguments as given, the test's environment, its output captured.
class OrboloProcess {
public:
    /// How a run ended.
    struct Result {
        int exitCode = -1;  ///< the program's exit code; -1 when it did not exit normally
        std::string output; ///< what it wrote to stdout
        std::string errors; ///< what it wrote to stderr
    };

    /// Path of the program built with the tests (empty when the build has none).
    static std::string binary();
    /// Runs the program with `arguments` and waits for it to end.
    static Result run(const std::vector<std::string>& arguments);
};
