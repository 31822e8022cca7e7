#include "app/GameApp.hpp"

#include "support/Frames.hpp"
#include "support/LogCapture.hpp"
#include "support/ui/MenuFixture.hpp"

#include "board/BaseGame.hpp"
#include "modes/classic/ClassicGame.hpp"
#include "modes/classic/ClassicState.hpp"
#include "profile/GameParams.hpp"
#include "ui/ScreenNavigator.hpp"
#include "ui/SaveNotice.hpp"

#include "engine/core/DeviceClock.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/io/LoadFailures.hpp"
#include "engine/io/UserDefault.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/Sprite.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

class GameAppTest : public MenuFixture {
protected:
    void TearDown() override {
        engine::FileUtils::getInstance()->setWriteHook({});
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

    /// The save notice on the scene on show, or null.
    static SaveNotice* notice() {
        engine::Scene* scene = director().getRunningScene();
        return scene ? dynamic_cast<SaveNotice*>(scene->getChildByName(SaveNotice::NAME)) : nullptr;
    }
    /// Opens a Classic game from the menu and waits until it aims; its board.
    static ClassicGame* openClassic() {
        GameParams::getInstance()->setGameType(GameMode::CLASSIC);
        ScreenNavigator::openGame({GameMode::CLASSIC});
        bool aiming = testing_support::tickUntil([] {
            auto* board = dynamic_cast<ClassicGame*>(BaseGame::current());
            return board && board->getState() == AIMING;
        }, 600);
        return aiming ? static_cast<ClassicGame*>(BaseGame::current()) : nullptr;
    }
    /// A finger down and up at `point` (screen points).
    static void press(engine::Vec2 point) {
        director().getEventDispatcher()->dispatchTouchBegan(0, point);
        director().getEventDispatcher()->dispatchTouchEnded(0, point);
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

// Every resource of the first screen loads: a start-up that fails has only real failures to name.
TEST_F(GameAppTest, ANormalStartRecordsNoLoadFailure) {
    engine::LoadFailures::clear();
    ASSERT_TRUE(launchApp());
    tick();
    ASSERT_TRUE(openClassic());
    EXPECT_EQ(engine::LoadFailures::recent(), std::vector<std::string>{});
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

// A turn whose save cannot be written tells the player on the game screen; the notice takes no
// touch (a shot aimed through it is fired), goes away by itself and comes back at the next failure.
TEST_F(GameAppTest, AFailedSaveShowsTheNoticeOverThePlayWithoutTakingTouches) {
    LogCapture log;
    ASSERT_TRUE(launchApp());
    tick();
    ClassicGame* board = openClassic();
    ASSERT_TRUE(board);
    ASSERT_FALSE(notice());
    const std::string save = engine::FileUtils::getInstance()->getWritablePath() + GameParams::CLASSIC_SAVED_CURRENT_FILE_NAME;
    std::filesystem::remove(save);
    std::filesystem::create_directories(save + "/in-the-way");

    // The notice sits over the top of the board: a press there aims straight up and shoots.
    auto turnFromNoticePlace = [&](engine::Vec2 place) {
        press(place);
        EXPECT_EQ(board->getState(), SHOOTING);
        EXPECT_TRUE(testing_support::tickUntil([&] { return board->getState() == AIMING; }, 20000));
    };
    engine::Vec2 place(PHONE.width / 2.0f, PHONE.height - PHONE.width / GameParams::DESIGN_SIZE.width * SaveNotice::TOP_MARGIN);
    turnFromNoticePlace(place);
    ASSERT_TRUE(notice());
    EXPECT_FLOAT_EQ(testing_support::screenCentreOf(*notice()).y, place.y);
    auto* text = dynamic_cast<engine::Label*>(notice()->getChildren().back().get());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->getString(), SaveNotice::TEXT);
    EXPECT_EQ(log.count("cannot save \"" + save + "\""), 1u);

    turnFromNoticePlace(place);
    EXPECT_TRUE(notice());
    EXPECT_EQ(log.count("cannot save"), 1u);
    tick(static_cast<int>(std::ceil((SaveNotice::SHOW_SECONDS + SaveNotice::FADE_SECONDS) * 60.0f)) + 2);
    EXPECT_FALSE(notice());

    // Still failing: it comes back. Writable again: the next save goes through, no notice.
    turnFromNoticePlace(place);
    EXPECT_TRUE(notice());
    std::filesystem::remove_all(save);
    tick(static_cast<int>(std::ceil((SaveNotice::SHOW_SECONDS + SaveNotice::FADE_SECONDS) * 60.0f)) + 2);
    turnFromNoticePlace(place);
    EXPECT_FALSE(notice());
    EXPECT_TRUE(std::filesystem::is_regular_file(save));
}

// The profile writes as it loads, before any screen: a failure then shows on the first menu.
TEST_F(GameAppTest, ASaveThatFailsBeforeTheMenuIsShownOnIt) {
    LogCapture log;
    engine::FileUtils::getInstance()->setWriteHook([](engine::FileUtils::WriteStep, const std::string&) { return false; });
    ASSERT_TRUE(launchApp());
    tick();
    ASSERT_TRUE(runningMenu());
    EXPECT_TRUE(notice());
    EXPECT_GE(log.count("orbolo-store.plist"), 1u);
}

// Writes killed half-way leave temporaries beside the saves; the next launch removes them.
TEST_F(GameAppTest, StartsWithoutTheTemporariesOfKilledWrites) {
    const std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    const std::vector<std::string> stale = {"data.plist.tmp-Ab12Cd", "checkpoint.plist.tmp-000000",
                                            "orbolo-store.plist.tmp-zzzzzz", "puzzle_data.plist.tmp-a1a1a1",
                                            "puzzle_stage.plist.tmp-b2b2b2"};
    for (const std::string& name : stale) std::ofstream(folder + name) << "half a save";
    std::ofstream(folder + "notes.txt.tmp-abcdef") << "not ours";
    ASSERT_TRUE(launchApp());
    for (const std::string& name : stale) EXPECT_FALSE(std::filesystem::exists(folder + name)) << name;
    EXPECT_TRUE(std::filesystem::exists(folder + "notes.txt.tmp-abcdef"));
}
