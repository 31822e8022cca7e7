#include "app/GameApp.hpp"

#include "support/ui/MenuFixture.hpp"

#include "profile/GameParams.hpp"

#include "engine/core/DeviceClock.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/io/UserDefault.hpp"

#include <vector>

namespace {

class GameAppTest : public MenuFixture {
protected:
    void TearDown() override {
        app.reset();
        engine::DeviceClock::useSystemClock();
        MenuFixture::TearDown();
    }
    // Launches the game on a screen of `visible` points, asking for the day from `timeSource`.
    bool launchApp(engine::Size visible = PHONE, GameParams::TimeSource timeSource = {}) {
        engine::Director::getInstance()->setVisibleSize(visible);
        app = std::make_unique<GameApp>(timeSource);
        return app->applicationDidFinishLaunching();
    }
    static engine::Director& director() { return *engine::Director::getInstance(); }
    MenuScene* runningMenu() const {
        return engine::layout::find<MenuScene>(director().getRunningScene(), MenuScene::NODE_NAME);
    }

    std::unique_ptr<GameApp> app;
};

// A node that counts the frames it is updated in.
class FrameCounter : public engine::Node {
public:
    static engine::RefPtr<FrameCounter> create() { return engine::RefPtr<FrameCounter>(new FrameCounter()); }
    void update(float) override { ++frames; }
    int frames = 0;
};

} // namespace

TEST_F(GameAppTest, StartsOnTheMainMenuAtSixtyFramesASecond) {
    director().setAnimationInterval(0.5f);
    ASSERT_TRUE(launchApp());
    tick();
    ASSERT_TRUE(runningMenu());
    EXPECT_EQ(director().getRunningScene()->getName(), MenuScene::SCENE_NAME);
    EXPECT_EQ(director().getSceneStackSize(), 1u);
    EXPECT_FLOAT_EQ(director().getAnimationInterval(), 1.0f / 60.0f);
    EXPECT_EQ(RewardedVideoAdsManager::getInstance()->getCallbackTarget(), runningMenu());
}

TEST_F(GameAppTest, PreloadsEverySoundInOrder) {
    ASSERT_TRUE(launchApp());
    std::vector<std::string> expected(GameApp::SOUND_EFFECTS.begin(), GameApp::SOUND_EFFECTS.end());
    EXPECT_EQ(audio().getPreloaded(), expected);
    for (const std::string& sound : expected) {
        EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(sound)) << sound;
    }
}

TEST_F(GameAppTest, ChecksForATallScreenAsItStarts) {
    struct Case {
        engine::Size screen;
        bool tall;
    };
    for (const Case& c : {Case{PHONE, false}, Case{TALL_PHONE, true}, Case{{1000.0f, 2000.0f}, true},
                          Case{{1000.0f, 1999.0f}, false}}) {
        GameParams::destroyInstance();
        ASSERT_TRUE(launchApp(c.screen));
        EXPECT_EQ(GameParams::getInstance()->getIsIphoneX(), c.tall) << c.screen.width << " x " << c.screen.height;
        app.reset();
        director().reset();
    }
}

TEST_F(GameAppTest, ForgetsTheVideoReceiverOfAnEarlierRun) {
    engine::RefPtr<engine::Node> old = engine::Node::create();
    RewardedVideoAdsManager::getInstance()->setCallback(old, [](int) { ADD_FAILURE() << "an old receiver was paid"; });
    ASSERT_TRUE(launchApp());
    EXPECT_FALSE(RewardedVideoAdsManager::getInstance()->hasCallback());
    EXPECT_EQ(old->getReferenceCount(), 1);
}

TEST_F(GameAppTest, KeepsAViewThatIsThereAndMakesOneWhenNoneIs) {
    engine::NullRenderer hostView;
    director().setRenderer(&hostView);
    ASSERT_TRUE(launchApp());
    EXPECT_EQ(director().getRenderer(), &hostView);
    app.reset();
    EXPECT_EQ(director().getRenderer(), &hostView);

    director().reset();
    ASSERT_TRUE(launchApp());
    ASSERT_TRUE(director().getRenderer());
    tick();
    EXPECT_EQ(director().getRunningScene()->getName(), MenuScene::SCENE_NAME);
    app.reset();
    EXPECT_EQ(director().getRenderer(), nullptr);
}

TEST_F(GameAppTest, NothingMovesInTheBackground) {
    ASSERT_TRUE(launchApp());
    tick();
    engine::RefPtr<FrameCounter> counter = FrameCounter::create();
    director().getRunningScene()->addChild(counter);
    counter->scheduleUpdate();
    tick(3);
    ASSERT_EQ(counter->frames, 3);

    app->applicationDidEnterBackground();
    tick(30);
    EXPECT_EQ(counter->frames, 3);
    EXPECT_FALSE(director().isAnimating());
    EXPECT_TRUE(audio().isPaused());

    app->applicationWillEnterForeground();
    tick(2);
    EXPECT_EQ(counter->frames, 5);
    EXPECT_FALSE(audio().isPaused());
}

TEST_F(GameAppTest, ShutsTheSoundDownWhenDestroyed) {
    ASSERT_TRUE(launchApp());
    engine::NullAudio& sound = audio();
    app.reset();
    EXPECT_TRUE(sound.isEnded());
}

TEST_F(GameAppTest, AsksForTheDayOnceTheMenuIsRunning) {
    ASSERT_TRUE(launchApp());
    EXPECT_EQ(GameParams::getInstance()->getDailyRequest(), GameParams::DailyRequest::NONE);
    app.reset();
    director().reset();

    // A player whose last day was yesterday: the day is taken before the menu is on screen, so
    // the menu's entry check is what finds the waiting bonus.
    engine::UserDefault::getInstance()->setIntegerForKey("ldk", 19999);
    engine::DeviceClock::startAt(20000 * 86400.0);
    int events = 0;
    director().getEventDispatcher()->addCustomEventListener(GameParams::SHOW_DAILY_REWARD_EVENT,
                                                            [&](engine::EventCustom*) { ++events; });
    ASSERT_TRUE(launchApp(PHONE, {"", true}));
    EXPECT_EQ(GameParams::getInstance()->getDailyRequest(), GameParams::DailyRequest::NEW_DAY);
    EXPECT_TRUE(GameParams::getInstance()->getIsHaveDailyReward());
    EXPECT_EQ(events, 1);
    EXPECT_EQ(director().getRunningScene(), nullptr);  // the menu comes in on the next frame
    tick();
    EXPECT_TRUE(runningMenu());
}
