/*
 * Spawns the service with its standard output on a pipe and takes the port from the first line it
 * prints. The constructor throws nothing of its own when the start fails: `_port` then stays -1,
 * so callers check `isRunning()`. The pipe stays open until the destructor, after the child has
 * been reaped.
 */
#include "TimeServiceProcess.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>

extern char** environ;

namespace {

constexpr auto START_LIMIT = std::chrono::seconds(10);

// The first line the child writes to `fd`, waiting until `deadline`; empty when none comes.
std::string readFirstLine(int fd, std::chrono::steady_clock::time_point deadline) {
    std::string line;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return {};
        pollfd ready{fd, POLLIN, 0};
        // A time-out or an interrupted wait loops back to recompute the time left, so signals
        // cannot stretch the deadline.
        if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
        char c = 0;
        ssize_t got = read(fd, &c, 1);
        if (got <= 0) return {};
        if (c == '\n') return line;
        line += c;
    }
}

} // namespace

std::string TimeServiceProcess::binary() {
#ifdef ORBOLO_TIMESERVICE_BINARY
    return ORBOLO_TIMESERVICE_BINARY;
#else
    return {};
#endif
}

TimeServiceProcess::TimeServiceProcess(std::vector<std::string> flags) {
    std::string program = binary();
    int pipeEnds[2];
    if (program.empty() || pipe2(pipeEnds, O_CLOEXEC) != 0) return;
    std::vector<std::string> argv{program, "--port", "0"};
    argv.insert(argv.end(), flags.begin(), flags.end());
    std::vector<char*> args;
    for (std::string& word : argv) args.push_back(word.data());
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // `dup2` clears close-on-exec on the copy, so the child keeps its standard output but neither
    // original pipe end.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    int spawned = posix_spawn(&_pid, program.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, a child that exits without printing gives end of file at
    // once instead of using up the time limit.
    close(pipeEnds[1]);
    _output = pipeEnds[0];
    if (spawned != 0) {
        _pid = -1;
        return;
    }
    std::string line = readFirstLine(_output, std::chrono::steady_clock::now() + START_LIMIT);
    int port = 0;
    auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), port);
    // The whole line must be a positive number: "8080" passes, "8080 ready" and an empty line do
    // not.
    if (error == std::errc() && end == line.data() + line.size() && port > 0) _port = port;
}

TimeServiceProcess::~TimeServiceProcess() {
    stop();
    if (_output >= 0) close(_output);
}

void TimeServiceProcess::stop() {
    if (_pid <= 0) return;
    kill(_pid, SIGTERM);
    int status = 0;
    while (waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Makes a second call, such as the destructor's after an explicit `stop()`, do nothing.
    _pid = -1;
}
