#pragma once

// The main menu on a fresh install: the built assets, the desktop platform side recording what it
// is asked (analytics in its log, leaderboards, videos), silent audio that records its requests,
// and a director driven at 1/60 s with touches in screen points.

#include "support/Frames.hpp"
#include "support/ProfileHarness.hpp"

#include "DesktopPlatform.hpp"
#include "ui/MenuScene.hpp"

#include "engine/audio/AudioEngine.hpp"
#include "engine/audio/NullAudio.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/io/FileUtils.hpp"
#include "engine/layout/LayoutReader.hpp"
#include "engine/scene/Scene.hpp"
#include "platform/RewardedVideoAdsManager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

class MenuFixture : public ProfileHarness {
protected:
    /// A phone screen of 9:16, points.
    static constexpr engine::Size PHONE{720.0f, 1280.0f};
    /// A tall phone screen of 1:2.16, points.
    static constexpr engine::Size TALL_PHONE{720.0f, 1555.0f};

    void SetUp() override {
        ProfileHarness::SetUp();
        engine::FileUtils::getInstance()->setResourceRoot(ORBOLO_TEST_ASSETS);
        engine::Director::getInstance()->reset();
        engine::AudioEngine::setInstance(nullptr);
        RewardedVideoAdsManager::getInstance()->resetCallback();
        platform = std::make_unique<DesktopPlatform>(DesktopPlatformOptions{});
        platform->registerAll();
        // A returning player's flag: no first-run hint over the menu unless a test asks for it.
        store()->setBoolForKey(GameParams::FIRST_RUN_KEY, false);
        store()->flush();
        // Read again from the file by the first to use it, as at a launch.
        engine::UserDefault::destroyInstance();
    }

    /// A first visit: the menu shows its first-run hint ("ftc" as a new install has it).
    static void firstVisit() {
        store()->deleteValueForKey(GameParams::FIRST_RUN_KEY);
        store()->flush();
    }

    void TearDown() override {
        scene = nullptr;
        engine::Director::getInstance()->reset();
        RewardedVideoAdsManager::getInstance()->resetCallback();
        platform->unregisterAll();
        platform.reset();
        ProfileHarness::TearDown();
    }

    /// Sets the platform side up again, with rewarded videos ready or never ready.
    void setVideoAvailable(bool available) {
        platform->unregisterAll();
        DesktopPlatformOptions options;
        options.videoAvailable = available;
        platform = std::make_unique<DesktopPlatform>(options);
        platform->registerAll();
    }

    /// Starts the game's profile on a screen of `visible` points and runs a new menu.
    MenuScene* openMenu(engine::Size visible = PHONE) {
        engine::Director::getInstance()->setVisibleSize(visible);
        launch()->checkIphoneX();
        scene = MenuScene::createScene();
        if (!scene) return nullptr;
        engine::Director::getInstance()->runWithScene(scene);
        tick();
        return menu();
    }

    /// The menu node of the running scene.
    MenuScene* menu() const { return engine::layout::find<MenuScene>(scene.get(), MenuScene::NODE_NAME); }
    /// The first node called `name` in the menu's scene.
    template <typename T = engine::Node>
    T* node(const std::string& name) const {
        return engine::layout::find<T>(scene.get(), name);
    }

    /// Runs `frames` frames of 1/60 s.
    static void tick(int frames = 1) { testing_support::tickFrames(frames); }

    /// The centre of `target` on the screen, points.
    static engine::Vec2 centreOf(const engine::Node* target) { return testing_support::screenCentreOf(*target); }
    /// A finger down and up on `point`, then a few frames.
    static void tap(engine::Vec2 point) {
        engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
        events->dispatchTouchBegan(0, point);
        events->dispatchTouchEnded(0, point);
        tick(2);
    }
    /// A finger dragged from `from` to `to` over `steps` frames, lifted, then the page left to settle.
    static void swipe(engine::Vec2 from, engine::Vec2 to, int steps = 12) {
        engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
        events->dispatchTouchBegan(0, from);
        for (int i = 1; i <= steps; ++i) {
            tick();
            events->dispatchTouchMoved(0, from + (to - from) * (static_cast<float>(i) / steps));
        }
        events->dispatchTouchEnded(0, to);
        tick(60);
    }

    /// The analytics log lines written so far.
    std::vector<std::string> analytics() const {
        std::istringstream lines(engine::FileUtils::getInstance()->getStringFromFile(
            platform->getAnalytics().getFilePath()));
        std::vector<std::string> out;
        for (std::string line; std::getline(lines, line);) out.push_back(line);
        return out;
    }
    /// True when `line` was logged by the analytics.
    bool logged(const std::string& line) const {
        for (const std::string& entry : analytics()) {
            if (entry == line) return true;
        }
        return false;
    }

    /// The silent audio back end and what it was asked.
    static engine::NullAudio& audio() { return *engine::NullAudio::getInstalled(); }

    std::unique_ptr<DesktopPlatform> platform;
    engine::RefPtr<engine::Scene> scene;
};
