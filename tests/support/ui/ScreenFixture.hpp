#pragma once

// A game screen on a fresh profile, headless: the built assets, a 720 × 1280 view (or another
// size), seeded random, frames of 1/60 s, the silent audio back end, and a platform side that
// records analytics events and answers the rewarded-video calls (ready or not, as the test says).
// The board is the small test board, so the screen is tested apart from any mode.

#include "support/Frames.hpp"
#include "support/ProfileHarness.hpp"
#include "support/ProfileTestAccess.hpp"
#include "support/SentEvents.hpp"
#include "support/board/TestBoard.hpp"

#include "platform/GoogleAnalyticsHelper.hpp"
#include "platform/IronSourceHelper.hpp"
#include "platform/RewardedVideoAdsManager.hpp"
#include "modes/GameMode.hpp"
#include "ui/FooterArea.hpp"
#include "ui/GamePlayScene.hpp"

#include "engine/audio/AudioEngine.hpp"
#include "engine/audio/NullAudio.hpp"
#include "engine/base/Random.hpp"
#include "engine/core/DeviceClock.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/EventListenerTouchOneByOne.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/io/FileUtils.hpp"
#include "engine/ui/Widget.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

/// A mode by its name, in the messages of failed checks.
inline std::ostream& operator<<(std::ostream& out, GameMode mode) { return out << GameModeInfo::of(mode).name; }

class ScreenFixture : public ProfileHarness {
protected:
    static constexpr float FRAME = testing_support::FRAME;
    static constexpr engine::Size NORMAL_SIZE{720.0f, 1280.0f};
    static constexpr engine::Size TALL_SIZE{720.0f, 1560.0f};
    /// The device clock at the start of each test, seconds since 1970; it runs with the frames.
    static constexpr int64_t START_TIME = 1'700'000'000;

    void SetUp() override {
        ProfileHarness::SetUp();
        engine::FileUtils::getInstance()->setResourceRoot(ORBOLO_TEST_ASSETS);
        engine::Director::getInstance()->reset();
        engine::AudioEngine::setInstance(nullptr);
        engine::setRandomSeed(11);
        engine::DeviceClock::startAt(static_cast<double>(START_TIME));
        registerPlatform();
        useViewSize(NORMAL_SIZE);
        events.clear();  // the new install's welcome coins
    }

    void TearDown() override {
        screen = nullptr;
        RewardedVideoAdsManager::getInstance()->resetCallback();
        engine::Director::getInstance()->reset();
        engine::DeviceClock::useSystemClock();
        engine::AudioEngine::setInstance(nullptr);
        ProfileHarness::TearDown();
    }

    /// Sets the view size and the tall-screen mark as start-up would.
    void useViewSize(engine::Size size) {
        engine::Director::getInstance()->setVisibleSize(size);
        GameParams::getInstance()->checkIphoneX(size);
    }

    /// The next launch on a view of `size`: no screen, the profile read again.
    void relaunchWithView(engine::Size size) {
        screen = nullptr;
        engine::Director::getInstance()->reset();
        GameParams::destroyInstance();
        useViewSize(size);
    }

    /// A game screen of `mode` over a test board, running (one frame ticked). Fails the test when
    /// it cannot be built.
    GamePlayScene* openScreen(GameMode mode = GameMode::CLASSIC) {
        screen = GamePlayScene::create(mode, [this](GamePlayScene*) -> engine::RefPtr<BaseGame> {
            engine::RefPtr<TestBoard> made = TestBoard::create();
            board = made.get();
            return made;
        });
        EXPECT_TRUE(screen);
        if (!screen) return nullptr;
        engine::Director::getInstance()->runWithScene(screen);
        tick();
        return screen.get();
    }

    /// A Classic game screen of `startBonus`, running (one frame ticked); null when it cannot be built.
    GamePlayScene* openClassicScreen(int startBonus = 0) {
        screen = GamePlayScene::createClassicScene(startBonus);
        board = nullptr;
        if (!screen) return nullptr;
        engine::Director::getInstance()->runWithScene(screen);
        tick();
        return screen.get();
    }

    /// The name of the running scene.
    static std::string runningScene() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene ? scene->getName() : "";
    }

    static void tick(int frames = 1) { testing_support::tickFrames(frames); }
    /// Runs frames for `seconds` of frame time.
    static void wait(float seconds) { tick(static_cast<int>(seconds / FRAME + 0.5f)); }

    /// A tap at the screen point `point`.
    static void tap(engine::Vec2 point) {
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        dispatcher->dispatchTouchBegan(1, point);
        dispatcher->dispatchTouchEnded(1, point);
    }
    /// A tap on the centre of `node` (in screen points).
    static void tapNode(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        tap(testing_support::screenCentreOf(*node));
    }
    /// The centre of `node` in screen points.
    static engine::Vec2 worldCentre(const engine::Node* node) { return testing_support::screenCentreOf(*node); }

    /// The popup called `name` on the running screen, or null.
    template <typename T = engine::Node>
    T* popup(const std::string& name) const {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene ? dynamic_cast<T*>(scene->getChildByName(name)) : nullptr;
    }

    /// The rewarded video finishes with its reward, as the platform reports it.
    static void completeVideo() { Java_com_zyqo_ads_IronSourceHelper_nativeRewardedChipsReceived(1); }

    /// True when an event (category, "button", label, 1) was sent.
    bool sentButton(const std::string& category, const std::string& label) const {
        return std::find(events.begin(), events.end(), SentEvent{category, "button", label, 1}) != events.end();
    }
    /// Number of events equal to `event`.
    int count(const SentEvent& event) const { return static_cast<int>(std::count(events.begin(), events.end(), event)); }

    static engine::NullAudio* audio() { return engine::NullAudio::getInstalled(); }
    static int played(const std::string& path) { return static_cast<int>(audio()->getPlayCount(path)); }

    static void setCoins(int64_t coins) { ProfileTestAccess::setTotalCoin(coins); }
    static int64_t coins() { return GameParams::getInstance()->getTotalCoin(); }

    void registerPlatform() {
        recordSentEvents(&events);
        auto& registry = engine::PlatformRegistry::getInstance();
        registry.registerMethod(GoogleAnalyticsHelper::CLASS_PATH, "sSendScreenView", "(Ljava/lang/String;)V",
                                [this](const engine::ValueVector& args) {
                                    screenViews.push_back(args.at(0).asString());
                                    return engine::Value();
                                });
        registry.registerMethod(IronSourceHelper::CLASS_PATH, "sIsRewardedVideoReady", "()Z",
                                [this](const engine::ValueVector&) { return engine::Value(videoReady); });
        registry.registerMethod(IronSourceHelper::CLASS_PATH, "sShowRewardedVideoAd", "()Z",
                                [this](const engine::ValueVector&) {
                                    ++videosShown;
                                    return engine::Value(videoReady);
                                });
    }

    engine::RefPtr<GamePlayScene> screen;
    TestBoard* board = nullptr;
    std::vector<SentEvent> events;
    std::vector<std::string> screenViews;
    bool videoReady = false;
    int videosShown = 0;
};
