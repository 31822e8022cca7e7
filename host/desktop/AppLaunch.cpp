/*
 * Turns the host's options into the time settings the game starts with, and builds the game object
 * from them.
 */
#include "AppLaunch.hpp"

#include "app/GameApp.hpp"

#ifndef ORBOLO_TIME_HOST
#error "ORBOLO_TIME_HOST (the time service's base URL, empty for none) must be set by the build"
#endif

LaunchOptions LaunchOptions::of(const HostOptions& options) {
    bool player = !options.fixedFrameTime();
    LaunchOptions launch;
    // A fixed-time run skips the build's host, so only an explicit --time-host can make its day
    // depend on a server.
    launch.timeHost = !options.timeHost.empty() ? options.timeHost : player ? ORBOLO_TIME_HOST : "";
    launch.dayFromDeviceClock = player || options.clock.has_value();
    return launch;
}

std::unique_ptr<engine::Application> createGameApplication(const LaunchOptions& options) {
    return std::make_unique<GameApp>(GameParams::TimeSource{options.timeHost, options.dayFromDeviceClock});
}
