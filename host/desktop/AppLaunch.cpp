#include "AppLaunch.hpp"

#include "app/GameApp.hpp"

std::unique_ptr<engine::Application> createGameApplication(const LaunchOptions&) {
    return std::make_unique<GameApp>();
}
