#include "ChildProcess.hpp"

#include <fcntl.h>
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
    StreamFile() {
        _path = (std::filesystem::temp_directory_path() / "orbolo-child-XXXXXX").string();
        _fd = mkstemp(_path.data());
    }
    ~StreamFile() {
        if (_fd >= 0) close(_fd);
        unlink(_path.c_str());
    }
    StreamFile(const StreamFile&) = delete;
    StreamFile& operator=(const StreamFile&) = delete;

    int fd() const { return _fd; }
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

} // namespace

ChildProcess::Result ChildProcess::run(std::vector<std::string> argv, const std::string& input) {
    Result result;
    if (argv.empty()) return result;
    std::vector<char*> args;
    for (std::string& word : argv) args.push_back(word.data());
    args.push_back(nullptr);

    StreamFile in;
    StreamFile out;
    StreamFile err;
    if (!in.write(input)) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.fd(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out.fd(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.fd(), STDERR_FILENO);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return result;

    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.output = out.read();
    result.errors = err.read();
    return result;
}
