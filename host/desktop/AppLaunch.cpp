#include "AppLaunch.hpp"

#include "app/GameApp.hpp"

std::unique_ptr<engine::Application> createGameApplication(const LaunchOptions& options) {
    return std::make_unique<GameApp>(GameParams::TimeSource{options.timeHost, options.dayFromDeviceClock});
}
