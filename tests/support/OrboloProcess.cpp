#include "OrboloProcess.hpp"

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

// A temporary file that the child writes into; read back and removed afterwards.
class CaptureFile {
public:
    CaptureFile() {
        _path = (std::filesystem::temp_directory_path() / "orbolo-run-XXXXXX").string();
        _fd = mkstemp(_path.data());
    }
    ~CaptureFile() {
        if (_fd >= 0) close(_fd);
        unlink(_path.c_str());
    }
    CaptureFile(const CaptureFile&) = delete;
    CaptureFile& operator=(const CaptureFile&) = delete;

    int fd() const { return _fd; }
    std::string read() const {
        std::ifstream in(_path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string _path;
    int _fd = -1;
};

} // namespace

std::string OrboloProcess::binary() {
#ifdef ORBOLO_BINARY
    return ORBOLO_BINARY;
#else
    return {};
#endif
}

OrboloProcess::Result OrboloProcess::run(const std::vector<std::string>& arguments) {
    Result result;
    std::string program = binary();
    if (program.empty()) return result;

    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    CaptureFile out;
    CaptureFile err;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out.fd(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.fd(), STDERR_FILENO);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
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
