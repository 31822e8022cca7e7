#pragma once

#include "CommandLine.hpp"

#include "engine/core/Application.hpp"

#include <memory>
#include <string>

/// What the host tells the game's entry object.
struct LaunchOptions {
    std::string timeHost;            ///< base URL of the time service; empty: none
    bool dayFromDeviceClock = false; ///< with no time host, the device clock gives the day

    /// What a run with `options` tells the game: a player's run asks --time-host or the build's
    /// time host (ORBOLO_TIME_HOST), and with neither reads the day off the device clock; a run on
    /// a fixed frame time takes a day only from --time-host or --clock, so that scripts replay.
    static LaunchOptions of(const HostOptions& options);
};

/// The game's entry object, not launched yet: the one place where the host hands over to the
/// game. The host calls `applicationDidFinishLaunching` on it once the files, the sound, the
/// renderer, the view and the platform side are set up.
std::unique_ptr<engine::Application> createGameApplication(const LaunchOptions& options);
