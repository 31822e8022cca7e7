#pragma once

#include <cstdint>
#include <string>
#include <utility>

/// The analytics of the desktop: every report is appended as one line to a log file, its
/// fields separated by tabs: "event", category, action, label, value; or "screen", name.
/// Tabs and line breaks inside a field are written as spaces, so each report stays one line.
class DesktopAnalytics {
public:
    /// Analytics appended to the file at `fullPath` (copied), which is created when missing.
    explicit DesktopAnalytics(std::string fullPath) : _fullPath(std::move(fullPath)) {}

    /// Appends an event line.
    void sendEvent(const std::string& category, const std::string& action, const std::string& label, int64_t value);
    /// Appends a screen-view line.
    void sendScreenView(const std::string& name);
    /// Full path of the log file.
    const std::string& getFilePath() const { return _fullPath; }

private:
    void appendLine(const std::string& line) const;

    std::string _fullPath;
};
