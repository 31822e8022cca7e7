#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

/// The time service (tools/timeservice) run as a child process on a free port of 127.0.0.1, for
/// tests: started with the given flags (`--time T`, `--status N`, `--body TEXT`, `--silent`) and
/// stopped with SIGTERM, then waited for, at `stop()` or when it goes away.
class TimeServiceProcess {
public:
    /// Path of the service built with the tests (empty when the build has none).
    static std::string binary();

    /// Starts the service with `flags` and waits (at most 10 s) for the port it prints.
    explicit TimeServiceProcess(std::vector<std::string> flags = {});
    ~TimeServiceProcess();
    TimeServiceProcess(const TimeServiceProcess&) = delete;
    TimeServiceProcess& operator=(const TimeServiceProcess&) = delete;

    /// True once the service listens (and until `stop()`).
    bool isRunning() const { return _pid > 0 && _port > 0; }
    /// The port it listens on (kept after `stop()`, when nothing listens there any more); -1 when
    /// it never started.
    int port() const { return _port; }
    /// "http://127.0.0.1:<port>", the base URL to hand the game.
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }
    /// Stops the service and waits for it to end.
    void stop();

private:
    pid_t _pid = -1;
    int _output = -1; ///< read end of the pipe on its standard output
    int _port = -1;
};
