#pragma once

#include <sys/types.h>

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

    /// A program started and left running, its output thrown away; killed and waited for when it
    /// goes away.
    class Running {
    public:
        /// Starts `argv` as `run` does.
        explicit Running(std::vector<std::string> argv);
        ~Running();
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

        /// True when the program was started.
        bool started() const { return _pid > 0; }
        /// Kills it (SIGKILL) and waits for it; true when the kill ended it, false when it had
        /// ended by itself before (or never started).
        bool kill();

    private:
        pid_t _pid = -1;
    };
};
