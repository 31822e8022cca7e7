#pragma once

#include <functional>
#include <string>

namespace engine {

/// Lines for the person running the program, on standard error as "orbolo: MESSAGE". Only for
/// what the screen cannot tell: a data folder that cannot be written, a damaged file set aside.
class Log {
public:
    /// Receives each line, without its end of line.
    using Sink = std::function<void(const std::string& line)>;

    /// Writes "orbolo: `message`" as one line.
    static void warn(const std::string& message);
    /// Sends the lines to `sink` (copied) instead of standard error; an empty one restores it. For tests.
    static void setSink(Sink sink);
};

} // namespace engine
