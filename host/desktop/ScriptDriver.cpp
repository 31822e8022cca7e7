/*
 * Runs a text script against the game: parses it, checks each line's command and argument count,
 * then calls the handlers in order. Handlers act on the game through the driver's touch and frame
 * calls, and frames run through the function given at construction. Errors travel as text: an
 * empty string means success, and the first other one stops the script and is printed with the
 * script's name and line number.
 */
#include "ScriptDriver.hpp"

#include "ScriptLimits.hpp"

#include "engine/core/Director.hpp"
#include "engine/core/EventDispatcher.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

engine::EventDispatcher& dispatcher() { return *engine::Director::getInstance()->getEventDispatcher(); }

} // namespace

ScriptDriver::ScriptDriver(float frameTime, FrameRunner runFrame)
    : _frameTime(frameTime), _runFrame(std::move(runFrame)) {
    addBuiltInCommands();
}

void ScriptDriver::addCommand(const std::string& name, Command command) { _commands[name] = std::move(command); }

std::string ScriptDriver::runFrames(uint64_t count) {
    for (uint64_t i = 0; i < count; ++i) {
        // Checked before each frame, so a game that ends during the last requested frame is no
        // error here; the next request for a frame reports it.
        if (engine::Director::getInstance()->isEnding()) return "the game has ended";
        if (std::string error = _runFrame(); !error.empty()) return error;
    }
    return {};
}

void ScriptDriver::touchDown(engine::Vec2 location) { dispatcher().dispatchTouchBegan(TOUCH_ID, location); }

void ScriptDriver::touchMove(engine::Vec2 location) { dispatcher().dispatchTouchMoved(TOUCH_ID, location); }

void ScriptDriver::touchUp(engine::Vec2 location) { dispatcher().dispatchTouchEnded(TOUCH_ID, location); }

std::string ScriptDriver::tap(engine::Vec2 location) {
    touchDown(location);
    // One frame runs between down and up so the game sees the touch held; the release is sent even
    // if that frame failed, leaving no finger down.
    std::string error = runFrames(1);
    touchUp(location);
    return error;
}

std::string ScriptDriver::screenshot(const std::string& path) const {
    if (!_screenshotTaker) return "screenshot needs a GL renderer: run in a window or with --offscreen, not --headless";
    return _screenshotTaker(path);
}

std::string ScriptDriver::checkLine(const ScriptLine& line) const {
    const std::string& name = line.words.front();
    auto found = _commands.find(name);
    if (found == _commands.end()) return "unknown command \"" + name + "\"";
    const Command& command = found->second;
    size_t count = line.words.size() - 1;
    if (count < command.minArguments || count > command.maxArguments) return "malformed line: use " + command.usage;
    return {};
}

bool ScriptDriver::run(std::string_view text, const std::string& scriptName, std::ostream& errors) {
    auto fail = [&](int line, const std::string& message) {
        errors << scriptName << ":" << line << ": " << message << "\n";
        return false;
    };
    ParsedScript script = parseScript(text);
    if (!script.ok()) return fail(script.errorLine, "malformed line: " + script.error);
    // The whole script is checked before its first command runs, so a mistyped name or wrong
    // argument count on the last line stops it with the game untouched.
    for (const ScriptLine& line : script.lines) {
        if (std::string error = checkLine(line); !error.empty()) return fail(line.number, error);
    }
    for (const ScriptLine& line : script.lines) {
        // Look the command up again: a command may add or replace others.
        auto found = _commands.find(line.words.front());
        if (found == _commands.end()) return fail(line.number, "unknown command \"" + line.words.front() + "\"");
        // A copy, because a handler that replaces its own command would otherwise destroy the
        // function while it runs.
        Handler handler = found->second.handler;
        Arguments arguments(line.words.begin() + 1, line.words.end());
        if (std::string error = handler(*this, arguments); !error.empty()) return fail(line.number, error);
    }
    return true;
}

bool ScriptDriver::runFile(const std::string& path, std::ostream& errors) {
    std::error_code error;
    std::ifstream file;
    // Some systems let a directory be opened as a file, so one is left unopened and reported as
    // unreadable.
    if (!std::filesystem::is_directory(path, error)) file.open(path, std::ios::binary);
    std::string text;
    if (file.is_open()) text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (!file.is_open() || file.bad()) {
        errors << path << ": cannot read the script\n";
        return false;
    }
    return run(text, path, errors);
}

std::optional<double> ScriptDriver::toNumber(const std::string& word) {
    if (word.empty()) return std::nullopt;
    char* end = nullptr;
    double number = std::strtod(word.c_str(), &end);
    // The whole word must be used up: "12px" fails, as do "inf" and "nan".
    if (end != word.c_str() + word.size() || !std::isfinite(number)) return std::nullopt;
    return number;
}

std::optional<uint64_t> ScriptDriver::toCount(const std::string& word) {
    uint64_t count = 0;
    const char* end = word.data() + word.size();
    auto [last, error] = std::from_chars(word.data(), end, count);
    // Signs, fractions and counts too big for 64 bits are refused: "-1" and "2.5" fail.
    if (word.empty() || error != std::errc() || last != end) return std::nullopt;
    return count;
}

std::optional<double> ScriptDriver::toSeconds(const std::string& word) {
    auto seconds = toNumber(word);
    if (!seconds || *seconds < 0.0 || *seconds > ScriptLimits::MAX_SECONDS) return std::nullopt;
    return seconds;
}

std::string ScriptDriver::malformedSeconds(const std::string& command, const std::string& word) {
    return "malformed line: " + command + " wants seconds from 0 to " +
           std::to_string(static_cast<long long>(ScriptLimits::MAX_SECONDS)) + ", got \"" + word + "\"";
}

uint64_t ScriptDriver::framesFor(double seconds) const {
    // Rounds up so the wait is not cut short: with frames of 0.25 s, 0.6 s is 2.4 frames and gives
    // 3. The small subtraction keeps a quotient like 3.0000001, left by rounding, at 3 instead of
    // 4; 0 s gives 0.
    return static_cast<uint64_t>(std::ceil(seconds / _frameTime - 1e-6));
}

std::optional<engine::Vec2> ScriptDriver::toPoint(const std::string& x, const std::string& y) {
    auto px = toNumber(x);
    auto py = toNumber(y);
    if (!px || !py) return std::nullopt;
    return engine::Vec2(static_cast<float>(*px), static_cast<float>(*py));
}
