/*
 * Appends analytics reports to a log file, one cleaned, tab-separated line per call, reopening the
 * file each time.
 */
#include "DesktopAnalytics.hpp"

#include <fstream>

namespace {

// Works on its own copy; each separator becomes one space, so "a\tb\r\n" turns into "a b" and two
// spaces.
std::string field(std::string text) {
    for (char& c : text) {
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    }
    return text;
}

} // namespace

void DesktopAnalytics::sendEvent(const std::string& category, const std::string& action, const std::string& label,
                                 int64_t value) {
    appendLine("event\t" + field(category) + "\t" + field(action) + "\t" + field(label) + "\t" +
               std::to_string(value));
}

void DesktopAnalytics::sendScreenView(const std::string& name) {
    appendLine("screen\t" + field(name));
}

// A log that cannot be opened loses the report, never the game.
void DesktopAnalytics::appendLine(const std::string& line) const {
    // Binary mode keeps the line end a single '\n' on Windows too.
    std::ofstream log(_fullPath, std::ios::app | std::ios::binary);
    log << line << '\n';
}
