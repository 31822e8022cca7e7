#pragma once

#include "ChildProcess.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

/// The game's program run as a child process (see `ChildProcess`).
class OrboloProcess {
public:
    using Result = ChildProcess::Result;

    /// Path of the program built with the tests (empty when the build has none).
    static std::string binary();
    /// Runs the program with `arguments` and waits for it to end.
    static Result run(const std::vector<std::string>& arguments);
    /// Starts the program with `arguments` and leaves it running (its output thrown away).
    static std::unique_ptr<ChildProcess::Running> start(const std::vector<std::string>& arguments);
    /// Writes `script` to the file `scriptPath`, then runs the program with `arguments` and
    /// "--script `scriptPath`" and waits for it to end.
    static Result runScript(const std::string& script, const std::string& scriptPath,
                            std::vector<std::string> arguments);
    /// The state a script's "dump" wrote to `path`; null when the file is missing, a discarded
    /// value when it is not JSON.
    static nlohmann::json readDump(const std::string& path);
};
