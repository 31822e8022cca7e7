/*
 * Starts programs with posix_spawnp, either to completion with their streams kept in temporary
 * files, or left running with their streams on /dev/null. Both ways build a null-terminated
 * argument array and reap the child through the same wait, which leaves no zombie behind.
 */
#include "ChildProcess.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

extern char** environ;

namespace {

// A temporary file for one of the child's standard streams; removed afterwards. Files rather than
// pipes, so a child that writes a lot never blocks on a parent that is still writing its input.
class StreamFile {
public:
    // mkstemp writes the real name over the X's, so _path is the final path afterwards.
    StreamFile() {
        _path = (std::filesystem::temp_directory_path() / "orbolo-child-XXXXXX").string();
        _fd = mkstemp(_path.data());
    }
    ~StreamFile() {
        if (_fd >= 0) close(_fd);
        unlink(_path.c_str());
    }
    // A copy would close the same descriptor and remove the same file a second time.
    StreamFile(const StreamFile&) = delete;
    StreamFile& operator=(const StreamFile&) = delete;

    int fd() const { return _fd; }
    // The separate stream is closed, and so flushed, by the end of its statement. The child
    // inherits _fd, which has to stand at the first byte.
    bool write(const std::string& text) const {
        std::ofstream(_path, std::ios::binary) << text;
        return lseek(_fd, 0, SEEK_SET) == 0;
    }
    std::string read() const {
        std::ifstream in(_path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string _path;
    int _fd = -1;
};

// The pointers lead into the strings of `argv`, which must stay alive and unchanged until the
// spawn. {"ls", "-l"} gives three entries, the last one null.
std::vector<char*> argumentsOf(std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (std::string& word : argv) args.push_back(word.data());
    args.push_back(nullptr);
    return args;
}

int waitFor(pid_t pid) {
    int status = 0;
    // A signal handled by the parent can interrupt the wait; the child is still there then, so
    // wait again.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

} // namespace

ChildProcess::Result ChildProcess::run(std::vector<std::string> argv, const std::string& input) {
    Result result;
    if (argv.empty()) return result;
    std::vector<char*> args = argumentsOf(argv);

    StreamFile in;
    StreamFile out;
    StreamFile err;
    if (!in.write(input)) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These run in the child only; the test's own standard streams stay as they are.
    posix_spawn_file_actions_adddup2(&actions, in.fd(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out.fd(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.fd(), STDERR_FILENO);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return result;

    int status = waitFor(pid);
    // A child ended by a signal keeps the -1, but its output is still collected below.
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.output = out.read();
    result.errors = err.read();
    return result;
}

ChildProcess::Running::Running(std::vector<std::string> argv) {
    if (argv.empty()) return;
    std::vector<char*> args = argumentsOf(argv);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", stream == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
    }
    // After a failed spawn the pid is unspecified; -1 marks that there is nothing to kill.
    if (posix_spawnp(&_pid, args[0], &actions, nullptr, args.data(), environ) != 0) _pid = -1;
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::Running::~Running() { kill(); }

bool ChildProcess::Running::kill() {
    if (_pid <= 0) return false;
    ::kill(_pid, SIGKILL);
    // A child that ended earlier stays a zombie until this wait, so its pid can't have been
    // reused, and the status tells its own end from the kill.
    int status = waitFor(_pid);
    _pid = -1;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}
