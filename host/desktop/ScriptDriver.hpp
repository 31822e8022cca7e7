#pragma once

#include "ScriptParser.hpp"
#include "StateDump.hpp"

#include "engine/base/Math.hpp"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Runs the commands of a script against the running game, one per line: frames, touches, state
/// dumps, expectations and screenshots. Commands are looked up by name in a table that starts
/// with the built-in ones; the game's parts add theirs with `addCommand` and their state with
/// `getStateDump().addSection`. A script stops at the first command that fails.
class ScriptDriver {
public:
    /// The words after a command's name.
    using Arguments = std::vector<std::string>;
    /// Does one command. Returns an empty text when it did its work, otherwise why it failed.
    using Handler = std::function<std::string(ScriptDriver& driver, const Arguments& arguments)>;
    /// Runs one frame (ticks the director by the frame time and shows the frame). Returns an empty
    /// text, or why no frame can run (the window was closed).
    using FrameRunner = std::function<std::string()>;
    /// Writes a PNG of the last frame drawn to a path. Returns an empty text, or why it could not.
    using ScreenshotTaker = std::function<std::string(const std::string& path)>;

    /// A command of the table.
    struct Command {
        std::string usage;       ///< how it is written, e.g. "frames N"; shown when it is misused
        size_t minArguments = 0; ///< fewest words after the name
        size_t maxArguments = 0; ///< most words after the name
        Handler handler;
    };

    /// Id of the one touch the script drives (the mouse's).
    static constexpr int TOUCH_ID = 0;

    /// A driver with the built-in commands; each frame lasts `frameTime` seconds and is run by
    /// `runFrame` (copied).
    ScriptDriver(float frameTime, FrameRunner runFrame);

    /// Adds the command `name`, or replaces the one of that name; copies `command`.
    void addCommand(const std::string& name, Command command);
    /// True when there is a command called `name`.
    bool hasCommand(const std::string& name) const { return _commands.count(name) > 0; }
    /// The state `dump` writes and `expect` reads; lives as long as the driver.
    StateDump& getStateDump() { return _stateDump; }
    /// Sets what takes screenshots (copied); without one, `screenshot` fails (no GL renderer).
    void setScreenshotTaker(ScreenshotTaker taker) { _screenshotTaker = std::move(taker); }

    /// Length of one frame, seconds.
    float getFrameTime() const { return _frameTime; }
    /// Runs `count` frames; fails once the game has ended or a frame cannot run.
    std::string runFrames(uint64_t count);
    /// Puts the script's finger down at `location` (screen points, origin bottom-left).
    void touchDown(engine::Vec2 location);
    /// Moves the script's finger to `location`.
    void touchMove(engine::Vec2 location);
    /// Lifts the script's finger at `location`.
    void touchUp(engine::Vec2 location);
    /// Touches down at `location`, runs one frame, lifts the finger there.
    std::string tap(engine::Vec2 location);
    /// Writes a screenshot to `path`, or says why it cannot.
    std::string screenshot(const std::string& path) const;

    /// Runs the commands of `text`, named `scriptName` in messages. Every line is checked (known
    /// command, number of words) before the first runs; then they run in order until one fails.
    /// Failures go to `errors` as "NAME:LINE: message". True when every command did its work.
    bool run(std::string_view text, const std::string& scriptName, std::ostream& errors);
    /// Reads the script at `path` (used as given) and runs it; false when it cannot be read.
    bool runFile(const std::string& path, std::ostream& errors);

    /// A number word ("12", "-3.5"); nothing when the word is not one.
    static std::optional<double> toNumber(const std::string& word);
    /// A whole, non-negative number word; nothing when the word is not one.
    static std::optional<uint64_t> toCount(const std::string& word);
    /// A number word of seconds from 0 to `ScriptLimits::MAX_SECONDS`; nothing otherwise.
    static std::optional<double> toSeconds(const std::string& word);
    /// The message of a `command` whose seconds `word` is not a number from 0 to the limit.
    static std::string malformedSeconds(const std::string& command, const std::string& word);
    /// The whole frames that cover `seconds` (0 to `ScriptLimits::MAX_SECONDS`); a time that lands on
    /// a frame boundary within rounding counts as exact.
    uint64_t framesFor(double seconds) const;
    /// The point of two number words (x, y), nothing when either is not a number.
    static std::optional<engine::Vec2> toPoint(const std::string& x, const std::string& y);

private:
    void addBuiltInCommands();
    /// Why `line` cannot run as written; empty when its name and word count fit a command.
    std::string checkLine(const ScriptLine& line) const;

    float _frameTime;
    FrameRunner _runFrame;
    ScreenshotTaker _screenshotTaker;
    std::map<std::string, Command> _commands;
    StateDump _stateDump;
};
