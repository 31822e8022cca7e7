#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// How the program was asked to run, from its command line.
struct HostOptions {
    /// Where frames go.
    enum class Display {
        WINDOW,    ///< a visible window, frame time from the real clock
        OFFSCREEN, ///< GL without a visible window (SDL's offscreen driver)
        HEADLESS,  ///< the null renderer, no window, no sound device, fixed frame time
    };

    /// Window size used when none is asked for, points.
    static constexpr int DEFAULT_WIDTH = 720;
    static constexpr int DEFAULT_HEIGHT = 1280;
    /// Window size of --tall (a 1:2.16 phone), points.
    static constexpr int TALL_WIDTH = 600;
    static constexpr int TALL_HEIGHT = 1296;
    /// Frame rate of fixed-time runs when --fps is not given, frames per second.
    static constexpr int DEFAULT_FPS = 60;
    /// Start of the device clock of fixed-time runs when --clock is not given, seconds since 1970
    /// (2023-11-14 22:13:20 UTC).
    static constexpr int64_t DEFAULT_CLOCK = 1'700'000'000;

    Display display = Display::WINDOW;
    int width = DEFAULT_WIDTH;   ///< window (and visible) width, points
    int height = DEFAULT_HEIGHT; ///< window (and visible) height, points
    bool sizeChosen = false;     ///< --size or --tall was given, so the size is kept exactly
    std::string assetsDir;       ///< resource root
    std::string dataDir;         ///< writable folder; empty: the default one
    std::optional<uint64_t> seed; ///< --seed
    std::optional<int> fps;       ///< --fps, frames per second
    std::string timeHost;         ///< --time-host; empty: the build's time service in a player's run, none otherwise
    std::optional<int64_t> clock; ///< --clock: the device clock's start, seconds since 1970
    bool videoAvailable = true;   ///< false with --no-video
    bool leaderboardsView = false; ///< --leaderboards-view: script runs show the leaderboards too
    std::string scriptPath;       ///< --script; empty: play
    std::string stageFile;        ///< --stage-file: the Puzzle stages; empty: the resource root's

    /// True when frames advance by a fixed time: headless, or driven by a script.
    bool fixedFrameTime() const { return display == Display::HEADLESS || !scriptPath.empty(); }
    /// The fixed frame time, seconds (1 / --fps, or 1/60).
    float frameTime() const { return 1.0f / static_cast<float>(fps.value_or(DEFAULT_FPS)); }
    /// Where the device clock starts, running with the frames: --clock, or DEFAULT_CLOCK in a
    /// fixed-time run, so that it replays; nothing in a player's run, which has the real clock.
    std::optional<int64_t> deviceClockStart() const {
        if (clock || !fixedFrameTime()) return clock;
        return DEFAULT_CLOCK;
    }
};

/// What the command line asks for: run with the options, print the help, or refuse.
struct CommandLine {
    enum class Outcome { RUN, HELP, BAD };

    Outcome outcome = Outcome::RUN;
    HostOptions options;
    std::string error; ///< why the command line was refused (Outcome::BAD)

    /// Reads the arguments after the program name. Flags take their value as the next argument
    /// or after "=" (`--size 720x1280`, `--size=720x1280`).
    static CommandLine parse(const std::vector<std::string>& arguments);
    /// The help text: every flag, one line each.
    static std::string usage(const std::string& programName);
};
