/*
 * Turns the program's arguments into HostOptions by way of one table of flags, which also supplies
 * the help text. For each argument the parser finds the flag, works out its value and passes it to
 * the flag's apply function, which checks it and either stores it or returns the reason for
 * refusing it. The first refusal ends the parse, and so does the help flag. Flags that exclude or
 * need one another are checked after the loop, so their order on the command line does not matter.
 * A flag given twice keeps its last value.
 */
#include "CommandLine.hpp"

#include <charconv>
#include <functional>
#include <sstream>
#include <string_view>

#ifndef ORBOLO_DEFAULT_ASSETS
// Must be a string literal, because the help text of --assets joins it to its neighbours at
// compile time.
#define ORBOLO_DEFAULT_ASSETS "build/assets"
#endif

namespace {

constexpr int MIN_SIDE = 16;
constexpr int MAX_SIDE = 16384;
constexpr int MAX_FPS = 1000;
// Latest time --clock takes: the last second of the year 9999, seconds since 1970.
constexpr int64_t MAX_CLOCK = 253'402'300'799;

// A whole decimal number that fills `text` exactly.
template <typename T>
std::optional<T> parseWhole(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, value);
    // from_chars skips no spaces and takes no plus sign, and reports a number too large for T as
    // an error instead of wrapping it. Comparing last with end refuses leftovers: "720p" stops at
    // the p.
    if (text.empty() || error != std::errc() || last != end) return std::nullopt;
    return value;
}

// Applies a flag's value to the options; returns why it was refused, or nothing.
using Apply = std::function<std::string(HostOptions&, const std::string& value)>;

// One row of the table. A null apply marks the help flag, which the parser handles itself; a
// switch's apply is called with an empty value.
struct Flag {
    const char* name;
    const char* argument; ///< name of the value in the help, or null for a switch
    const char* help;
    Apply apply;
};

// Splits at the first x, so "720x1280" gives 720 and 1280, while "720x1280x2" fails because
// "1280x2" is not a whole number. Both sides are checked before either is stored.
std::string applySize(HostOptions& options, const std::string& value) {
    size_t x = value.find('x');
    if (x == std::string::npos) return "--size wants WIDTHxHEIGHT, e.g. 720x1280";
    auto width = parseWhole<int>(std::string_view(value).substr(0, x));
    // When the x is the last character this gives an empty view, which parseWhole refuses.
    auto height = parseWhole<int>(std::string_view(value).substr(x + 1));
    if (!width || !height) return "--size wants WIDTHxHEIGHT, e.g. 720x1280";
    if (*width < MIN_SIDE || *height < MIN_SIDE || *width > MAX_SIDE || *height > MAX_SIDE) {
        return "--size: each side must be between " + std::to_string(MIN_SIDE) + " and " + std::to_string(MAX_SIDE);
    }
    options.width = *width;
    options.height = *height;
    return {};
}

std::string applyFps(HostOptions& options, const std::string& value) {
    auto fps = parseWhole<int>(value);
    // Zero has to be refused because frameTime divides by this number; 50 gives frames of 0.02 s.
    if (!fps || *fps < 1 || *fps > MAX_FPS) return "--fps wants a whole number from 1 to " + std::to_string(MAX_FPS);
    options.fps = *fps;
    return {};
}

std::string applySeed(HostOptions& options, const std::string& value) {
    // Parsed as unsigned, so the full 64-bit range can be used and "-1" is refused instead of
    // becoming the largest seed.
    auto seed = parseWhole<uint64_t>(value);
    if (!seed) return "--seed wants a whole number from 0 to 18446744073709551615";
    options.seed = *seed;
    return {};
}

std::string applyClock(HostOptions& options, const std::string& value) {
    auto clock = parseWhole<int64_t>(value);
    if (!clock || *clock < 0 || *clock > MAX_CLOCK) {
        return "--clock wants whole seconds since 1970 from 0 to " + std::to_string(MAX_CLOCK);
    }
    // Does more than set the start: a player's run then leaves the real clock too, and a
    // fixed-time run may take its day from the device clock.
    options.clock = *clock;
    return {};
}

std::string applyTimeHost(HostOptions& options, const std::string& value) {
    // rfind with position 0 can match only at the start, so this is a prefix test. It is
    // case-sensitive.
    bool http = value.rfind("http://", 0) == 0 || value.rfind("https://", 0) == 0;
    if (!http || value.find_first_of(" \t\r\n") != std::string::npos) {
        return "--time-host wants a URL starting with http:// or https://";
    }
    options.timeHost = value;
    return {};
}

// Takes a non-empty value into `field`.
Apply text(std::string HostOptions::*field, const char* flag) {
    // The member pointer selects the string to fill, so one function serves several flags. The
    // flag name is kept as a bare pointer and must outlive the table, as a literal does.
    return [field, flag](HostOptions& options, const std::string& value) -> std::string {
        // An empty data folder, script or stage file means "not given" elsewhere, so it cannot be
        // accepted as a value.
        if (value.empty()) return std::string(flag) + " wants a value";
        options.*field = value;
        return {};
    };
}

Apply display(HostOptions::Display display) {
    return [display](HostOptions& options, const std::string&) -> std::string {
        options.display = display;
        return {};
    };
}

// The table is built on the first call and lives until the program ends, so pointers to its rows
// stay valid. The help lists the flags in this order.
const std::vector<Flag>& flags() {
    static const std::vector<Flag> table = {
        {"--data-dir", "DIR", "folder of saves and settings (default: $XDG_DATA_HOME/orbolo)",
         text(&HostOptions::dataDir, "--data-dir")},
        {"--assets", "DIR", "resource root (default: " ORBOLO_DEFAULT_ASSETS ")",
         text(&HostOptions::assetsDir, "--assets")},
        {"--stage-file", "FILE", "Puzzle stages from FILE instead of the resource root's puzzle.bin",
         text(&HostOptions::stageFile, "--stage-file")},
        {"--size", "WxH", "window size in points (default 720x1280)", applySize},
        {"--tall", nullptr, "a tall phone-shaped window, 600x1296",
         [](HostOptions& options, const std::string&) {
             options.width = HostOptions::TALL_WIDTH;
             options.height = HostOptions::TALL_HEIGHT;
             return std::string();
         }},
        {"--seed", "N", "seed of the game's random choices", applySeed},
        {"--fps", "N", "frames per second (fixed frame time 1/N in headless and script runs)", applyFps},
        {"--time-host", "URL", "base URL of the time service", applyTimeHost},
        {"--clock", "T", "the device clock starts at T seconds since 1970 and runs with the frames", applyClock},
        {"--no-video", nullptr, "no rewarded video is ever ready",
         [](HostOptions& options, const std::string&) {
             options.videoAvailable = false;
             return std::string();
         }},
        {"--leaderboards-view", nullptr, "script runs show the leaderboards over the scene as a window does",
         [](HostOptions& options, const std::string&) {
             options.leaderboardsView = true;
             return std::string();
         }},
        {"--offscreen", nullptr, "render with GL without a visible window", display(HostOptions::Display::OFFSCREEN)},
        {"--headless", nullptr, "no window, no GL, no sound device: runs --script FILE as fast as possible",
         display(HostOptions::Display::HEADLESS)},
        {"--script", "FILE", "run the commands of FILE, then exit (0: all passed, 1: a command failed)",
         text(&HostOptions::scriptPath, "--script")},
        {"--help", nullptr, "print this help", nullptr},
    };
    return table;
}

// Needs the whole name; shortened flags are not matched.
const Flag* findFlag(std::string_view name) {
    for (const Flag& flag : flags()) {
        if (name == flag.name) return &flag;
    }
    return nullptr;
}

// Starts from a fresh result, so options read before the refused argument are not passed on.
CommandLine refuse(std::string error) {
    CommandLine result;
    result.outcome = CommandLine::Outcome::BAD;
    result.error = std::move(error);
    return result;
}

} // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& arguments) {
    CommandLine result;
    HostOptions& options = result.options;
    options.assetsDir = ORBOLO_DEFAULT_ASSETS;
    // These remember which flags were given, as the options alone cannot tell: --size 600x1296
    // leaves the same numbers as --tall.
    bool sized = false;
    bool tall = false;
    bool offscreen = false;
    bool headless = false;

    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        size_t equals = argument.find('=');
        // Without "=" this is the whole argument. Splitting at the first one keeps any others in
        // the value: "--data-dir=a=b" gives the value "a=b".
        std::string name = argument.substr(0, equals);
        const Flag* flag = argument.rfind("--", 0) == 0 ? findFlag(name) : nullptr;
        if (!flag) return refuse("unknown argument \"" + argument + "\"");
        // Returns before the later arguments are read and before the checks after the loop, so
        // help is shown even beside flags that clash. Calling the empty function further down
        // would throw.
        if (!flag->apply) {
            result.outcome = Outcome::HELP;
            return result;
        }

        std::string value;
        if (flag->argument && equals != std::string::npos) {
            // May be empty, as in "--seed="; the apply functions of flags with a value refuse that
            // themselves.
            value = argument.substr(equals + 1);
        } else if (flag->argument) {
            // A flag in place of the value means the value was forgotten.
            if (i + 1 >= arguments.size() || arguments[i + 1].rfind("--", 0) == 0) {
                return refuse(name + " wants a value (" + flag->argument + ")");
            }
            // Steps over the value so that the loop does not read it as the next flag. A value
            // that itself starts with "--" can be given only after "=".
            value = arguments[++i];
        } else if (equals != std::string::npos) {
            return refuse(name + " takes no value");
        }
        if (std::string error = flag->apply(options, value); !error.empty()) return refuse(error);

        sized |= name == "--size";
        tall |= name == "--tall";
        offscreen |= name == "--offscreen";
        headless |= name == "--headless";
    }
    if (sized && tall) return refuse("--size and --tall cannot be used together");
    if (offscreen && headless) return refuse("--offscreen and --headless cannot be used together");
    // Without a window to close or a script to end, a headless run would never stop.
    if (headless && options.scriptPath.empty()) return refuse("--headless needs --script FILE");
    // Set from the flags and not from the numbers, so --size 720x1280 counts as chosen although it
    // equals the default.
    options.sizeChosen = sized || tall;
    return result;
}

std::string CommandLine::usage(const std::string& programName) {
    std::ostringstream out;
    out << "Usage: " << programName << " [flags]\n\n"
        << "Plays Orbolo in a window: the mouse is the finger, Escape is the back button.\n\n"
        << "Flags:\n";
    for (const Flag& flag : flags()) {
        std::string left = std::string(flag.name) + (flag.argument ? std::string(" ") + flag.argument : "");
        // Pads the left column to 18 characters: "--fps N" has 7 and gets 11 spaces. Sizes are
        // unsigned, so a longer name must not be subtracted; "--leaderboards-view" has 19 and gets
        // a single space.
        out << "  " << left << std::string(left.size() < 18 ? 18 - left.size() : 1, ' ') << flag.help << "\n";
    }
    return out.str();
}
