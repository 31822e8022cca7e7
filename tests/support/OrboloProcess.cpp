/*
 * Puts the program's path, fixed at build time, before the given arguments and hands them to
 * ChildProcess; scripts go in and state dumps come back as files.
 */
#include "OrboloProcess.hpp"

#include <fstream>

std::string OrboloProcess::binary() {
#ifdef ORBOLO_BINARY
    return ORBOLO_BINARY;
#else
    return {};
#endif
}

OrboloProcess::Result OrboloProcess::run(const std::vector<std::string>& arguments) {
    std::string program = binary();
    // Without a program the result keeps its exit code of -1.
    if (program.empty()) return {};
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return ChildProcess::run(argv);
}

std::unique_ptr<ChildProcess::Running> OrboloProcess::start(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{binary()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return std::make_unique<ChildProcess::Running>(argv);
}

OrboloProcess::Result OrboloProcess::runScript(const std::string& script, const std::string& scriptPath,
                                               std::vector<std::string> arguments) {
    // The temporary stream closes here, so the script is complete on disk before the program
    // starts.
    std::ofstream(scriptPath) << script;
    arguments.insert(arguments.end(), {"--script", scriptPath});
    return run(arguments);
}

nlohmann::json OrboloProcess::readDump(const std::string& path) {
    std::ifstream file(path);
    // The false turns off parse exceptions.
    return file ? nlohmann::json::parse(file, nullptr, false) : nlohmann::json();
}
