/*
 * Runs commands as child processes and gathers their standard output through one pipe each. A
 * single loop fills the free slots, waits in poll until some pipe has data or has closed, and
 * reads from those that are ready. The end of a pipe is the sign to reap its process and free the
 * slot. Results are stored by command index, so the order of ending does not matter, and callbacks
 * run on the calling thread.
 */
#include "WorkerPool.hpp"

#include <algorithm>
#include <cerrno>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace stagec {

namespace {

struct Running {
    size_t index = 0;
    pid_t pid = -1;
    int out = -1; ///< read end of its standard output
};

/// Starts `command` with its standard output into a pipe; pid -1 when it cannot start.
Running spawn(size_t index, const std::vector<std::string>& command) {
    // The pid and pipe keep their -1 defaults on every failure path, which is how the caller tells
    // that nothing started.
    Running running{index};
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return running;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Actions run in the order added, so the write end is copied to standard output before both
    // originals are closed.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    std::vector<char*> argv;
    // The pointers borrow the words of the command, which must outlive the spawn call. The first
    // word has to be a path, since posix_spawn does not search PATH.
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its copy of the write end, or reading would never reach the end of the
    // output.
    close(pipeEnds[1]);
    if (pid < 0) {
        close(pipeEnds[0]);
        return running;
    }
    running.pid = pid;
    running.out = pipeEnds[0];
    return running;
}

int exitCodeOf(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        // A wait interrupted by a signal is repeated; other failures give -1, as does a process
        // ended by a signal.
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

std::vector<WorkerOutput> runWorkers(const std::vector<std::vector<std::string>>& commands, int jobs,
                                     const std::function<void(size_t, const WorkerOutput&)>& done) {
    std::vector<WorkerOutput> outputs(commands.size());
    std::vector<Running> running;
    size_t next = 0;
    auto finish = [&](const Running& worker) {
        if (worker.out >= 0) close(worker.out);
        if (worker.pid >= 0) outputs[worker.index].exitCode = exitCodeOf(worker.pid);
        if (done) done(worker.index, outputs[worker.index]);
    };
    while (next < commands.size() || !running.empty()) {
        // Zero or negative jobs count as one; otherwise no worker would start and the outer loop
        // would never end.
        while (next < commands.size() && static_cast<int>(running.size()) < std::max(jobs, 1)) {
            Running worker = spawn(next, commands[next]);
            ++next;
            if (worker.pid < 0) {
                // A command that cannot start is reported at once with empty output and exit code
                // -1, and takes no slot.
                finish(worker);
                continue;
            }
            running.push_back(worker);
        }
        if (running.empty()) continue;
        std::vector<pollfd> fds;
        for (const Running& worker : running) fds.push_back({worker.out, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) break;
        // Goes backwards so that erasing a finished worker leaves the lower positions of both
        // lists matched.
        for (size_t at = fds.size(); at-- > 0;) {
            // Tests for any event, since a closed pipe may report a hang-up without readable data.
            if (fds[at].revents == 0) continue;
            char buffer[4096];
            ssize_t got = read(running[at].out, buffer, sizeof buffer);
            if (got > 0) {
                outputs[running[at].index].output.append(buffer, static_cast<size_t>(got));
                // One read per round is enough: whatever exceeds the buffer makes the next poll
                // return at once.
                continue;
            }
            if (got < 0 && errno == EINTR) continue;
            finish(running[at]);
            running.erase(running.begin() + static_cast<long>(at));
        }
    }
    // Has work only after poll failed: the workers still running are waited for and reported with
    // the output read so far.
    for (const Running& worker : running) finish(worker);
    return outputs;
}

} // namespace stagec
