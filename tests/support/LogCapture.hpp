#pragma once

#include "engine/base/Log.hpp"

#include <algorithm>
#include <string>
#include <vector>

/// Collects the lines the engine would write to standard error while it lives, and sends them
/// there again when it goes away.
class LogCapture {
public:
    LogCapture() {
        engine::Log::setSink([this](const std::string& line) { _lines.push_back(line); });
    }
    ~LogCapture() { engine::Log::setSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Every line so far, oldest first.
    const std::vector<std::string>& lines() const { return _lines; }
    /// The number of lines holding `text`.
    size_t count(const std::string& text) const {
        return static_cast<size_t>(std::count_if(_lines.begin(), _lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }
    /// Forgets the lines so far.
    void clear() { _lines.clear(); }

private:
    std::vector<std::string> _lines;
};
