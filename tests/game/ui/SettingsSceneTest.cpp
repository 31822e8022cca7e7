// The settings screen over the menu: its switches, its buttons, going back, and its layout.
#include "support/ui/SettingsFixture.hpp"

#include "DesktopDevice.hpp"
#include "ui/GameUi.hpp"

#include "engine/core/Director.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/LayerColor.hpp"
#include "engine/ui/Button.hpp"

#include <optional>

namespace {

using Switch = SettingsScene::Switch;

// Both helpers ask settings() afresh at each call, so they stay right after a tap or a return to
// the screen. They do not check it for null: a test opens the settings screen before calling them.
class SettingsSceneTest : public SettingsFixture {
protected:
    // The button of `which` shown now.
    engine::ui::Button* shownButton(Switch which) const {
        // The answer changes with the tap it is used for. Look the button up again before the next
        // tap, since the one just tapped is then hidden.
        return settings()->isShownOn(which) ? settings()->getOnButton(which) : settings()->getOffButton(which);
    }
    // Exactly one button of each pair is shown, and it matches `expected` (sound, power-ups, fast forward).
    void expectPairs(bool sound, bool powerUps, bool fastForward) const {
        // The loop casts the index to Switch, so the order here has to be that of the enum's
        // values.
        const bool expected[] = {sound, powerUps, fastForward};
        for (int which = 0; which < SettingsScene::SWITCH_COUNT; ++which) {
            auto s = static_cast<Switch>(which);
            // Unequal visibility rules out both buttons shown as well as both hidden; the next
            // check then says which one it must be.
            EXPECT_NE(settings()->getOnButton(s)->isVisible(), settings()->getOffButton(s)->isVisible()) << which;
            EXPECT_EQ(settings()->isShownOn(s), expected[which]) << which;
        }
    }
};

TEST_F(SettingsSceneTest, TheMenuPushesItOnceAndItBuildsEveryNamedNode) {
    ASSERT_TRUE(openMenu());
    // Two presses before the next frame push one screen.
    menu()->menuSettingsCallback();
    menu()->menuSettingsCallback();
    tick(TRANSITION_FRAMES);
    EXPECT_EQ(runningName(), SettingsScene::SCENE_NAME);
    // The menu and the settings screen over it make two; a second push would make three.
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 2u);
    ASSERT_TRUE(settings());
    // Both buttons of each pair are in the list, and one of them is hidden, so this asks whether
    // the nodes exist under these names, not whether the player sees them.
    for (const char* name : {"Canvas", "header-left", "back-button", "title-bg", "title", "sound-on-button",
                             "sound-off-button", "power-on-button", "power-off-button", "fast-on-button",
                             "fast-off-button", "rate-us-button", "how-to-play-button", "leaderboard-button",
                             "social-button"}) {
        EXPECT_TRUE(shown(name)) << name;
    }
    EXPECT_TRUE(logged("screen\tSettings Scene"));
    EXPECT_TRUE(shown<engine::Label>("title")->isShadowEnabled());
}

// Each tap of a switch shows the other button, plays the click, changes the setting (stored,
// but for the sound) and sends its event; a second tap switches it back.
TEST_F(SettingsSceneTest, EverySwitchTurnsItsSettingAndSaysSo) {
    struct Case {
        Switch which;
        bool startsOn;
        const char* storedKey; // null: not stored
        const char* action;
        const char* onLabel;
        const char* offLabel;
    };
    // Fast forward starts off, so its labels come in the other order: its first tap logs "fast
    // forward on", while the first tap of the sound logs "sound off".
    const Case cases[] = {
        {SettingsScene::SOUND, true, nullptr, "sound", "sound on", "sound off"},
        {SettingsScene::POWER_UPS, true, GameParams::SHOW_POWER_UPS_KEY, "show power ups", "power ups on", "power ups off"},
        {SettingsScene::FAST_FORWARD, false, GameParams::AUTO_FAST_FORWARD_KEY, "auto fast forward", "fast forward on",
         "fast forward off"},
    };
    ASSERT_TRUE(openSettings());
    GameParams* profile = GameParams::getInstance();
    // Reads the profile itself, so the setting is checked apart from what the buttons show.
    // FAST_FORWARD takes the default branch.
    auto setting = [profile](Switch which) {
        switch (which) {
        case SettingsScene::SOUND: return profile->getIsSoundOn();
        case SettingsScene::POWER_UPS: return profile->getShowPowerUpsEnable();
        default: return profile->getAutoFastForwardEnable();
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // The expected state is kept by the test and flipped after each tap, never read back from
        // the screen.
        bool on = c.startsOn;
        EXPECT_EQ(settings()->isShownOn(c.which), on);
        // Two rounds bring the switch back to where it began, so a case leaves its setting as it
        // found it.
        for (int round = 0; round < 2; ++round) {
            // Without this the click of an earlier tap would satisfy wasPlayed below.
            audio().clearPlayedEffects();
            tap(centreOf(shownButton(c.which)));
            on = !on;
            EXPECT_EQ(settings()->isShownOn(c.which), on);
            EXPECT_NE(settings()->getOnButton(c.which)->isVisible(), settings()->getOffButton(c.which)->isVisible());
            EXPECT_EQ(setting(c.which), on);
            EXPECT_TRUE(audio().wasPlayed(gameui::BUTTON_SOUND));
            std::string label = on ? c.onLabel : c.offLabel;
            // Action and label differ in each of the six rounds, so a line logged by an earlier
            // tap cannot pass for this one.
            EXPECT_TRUE(logged(std::string("event\tsettings\t") + c.action + "\t" + label + "\t1")) << label;
            if (c.storedKey) {
                EXPECT_TRUE(store()->hasKey(c.storedKey));
                // The default handed in is the opposite of what is expected, so a value that is
                // missing from the store fails the check instead of agreeing by chance.
                EXPECT_EQ(store()->getBoolForKey(c.storedKey, !on), on);
                // Looks for the key in the text of the store's file: the tap has to write the
                // store out, not just change it in memory.
                EXPECT_NE(storeFile().find(std::string("<key>") + c.storedKey + "</key>"), std::string::npos) << "flushed";
            }
            if (c.which == SettingsScene::SOUND) {
                EXPECT_FLOAT_EQ(effectsVolume(), on ? 1.0f : gameui::MUTED_EFFECTS_VOLUME);
            }
        }
    }
    // The sound case has a null storedKey and skips the store checks in the loop, so its absence
    // from the store is checked here.
    EXPECT_FALSE(store()->hasKey("sound")) << "the sound flag is not stored";
}

// An audio back end that notes the effects volume each play request meets.
class VolumeAtPlay : public engine::AudioEngine {
public:
    // One entry for each play request, in order, so the size also tells how many sounds were asked
    // for.
    std::vector<float> volumes;
    void preload(const std::string&) override {}
    bool isEffectPlaying(int) const override { return false; }
    void stopEffect(int) override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void stopAllEffects() override {}
    void end() override {}

private:
    // Reads the engine's effects volume at the moment of the request. A volume change made after
    // the click therefore does not show in the entry, which is what tells the two orders apart.
    int startEffect(const std::string&, bool, float, float, float) override {
        volumes.push_back(getEffectsVolume());
        return 1;
    }
};

// The click of switching the sound off is heard: it plays before the volume drops.
TEST_F(SettingsSceneTest, TheSoundOffClickPlaysBeforeTheVolumeDrops) {
    ASSERT_TRUE(openSettings());
    auto recording = std::make_unique<VolumeAtPlay>();
    // Taken before the move, which leaves `recording` empty; the test reads the back end through
    // this pointer while the engine holds it.
    VolumeAtPlay* audio = recording.get();
    // Swapped in after the screen is open, so the click that opened it is not noted and the one
    // tap below gives exactly one entry.
    engine::AudioEngine::setInstance(std::move(recording));
    tap(centreOf(settings()->getOnButton(SettingsScene::SOUND)));
    ASSERT_EQ(audio->volumes.size(), 1u);
    EXPECT_FLOAT_EQ(audio->volumes[0], 1.0f);
    EXPECT_FLOAT_EQ(effectsVolume(), gameui::MUTED_EFFECTS_VOLUME);
}

// The first expectation is the reverse of a fresh profile (on, on, off), so a screen that showed
// its defaults instead of the settings would fail.
TEST_F(SettingsSceneTest, ThePairsShowTheSettingsAtEveryEntryAlsoBackFromHelp) {
    GameParams* profile = launch();
    gameui::setSoundOn(false);
    profile->enableShowPowerUps(false);
    profile->enableAutoFastForward(true);
    ASSERT_TRUE(openSettings());
    expectPairs(false, false, true);

    tapShown("how-to-play-button");
    tick();
    ASSERT_TRUE(help());
    // Changed while the settings screen is covered: it shows the change on its return.
    gameui::setSoundOn(true);
    profile->enableAutoFastForward(false);
    pressBack();
    tick(TRANSITION_FRAMES);
    ASSERT_TRUE(settings());
    // The power-ups were left alone while the screen was covered, so their pair must still show
    // off while the other two have changed.
    expectPairs(true, false, false);
}

TEST_F(SettingsSceneTest, AfterARestartThePanelAndFastForwardKeepTheirSwitchesAndTheSoundIsOn) {
    ASSERT_TRUE(openSettings());
    for (Switch which : {SettingsScene::SOUND, SettingsScene::POWER_UPS, SettingsScene::FAST_FORWARD}) {
        // One tap for each switch turns on, on, off into off, off, on.
        tap(centreOf(shownButton(which)));
    }
    expectPairs(false, false, true);

    // Lets go of the fixture's scene before the director is reset, so the test keeps no screen of
    // the old run through the relaunch.
    scene = nullptr;
    engine::Director::getInstance()->reset();
    GameParams* again = relaunch();
    // All three were changed before the restart, but the sound is not stored and comes back on;
    // the other two are read back as they were left.
    EXPECT_TRUE(again->getIsSoundOn());
    EXPECT_FALSE(again->getShowPowerUpsEnable());
    EXPECT_TRUE(again->getAutoFastForwardEnable());
    ASSERT_TRUE(openSettings());
    expectPairs(true, false, true);
}

TEST_F(SettingsSceneTest, RateLeaderboardsAndSocialGoThroughThePlatform) {
    ASSERT_TRUE(openSettings());
    tapShown("rate-us-button");
    tapShown("leaderboard-button");
    tapShown("social-button");
    // The links are compared in the order of the taps, rating first. The leaderboard opens no link
    // and is counted by its own service below.
    const std::vector<std::string> links{DesktopDevice::getRatingUrl(), ORBOLO_TEST_SOCIAL_URL};
    EXPECT_EQ(platform->getDevice().getOpenedLinks(), links);
    EXPECT_EQ(platform->getLeaderboards().getShownCount(), 1);
    // The rate button reports under "lobby scene", while the other two report under "settings".
    EXPECT_TRUE(logged("event\tlobby scene\tbutton\trate\t1"));
    EXPECT_TRUE(logged("event\tsettings\tbutton\tleaderboard\t1"));
    EXPECT_TRUE(logged("event\tsettings\tbutton\tsocial\t1"));
    EXPECT_EQ(audio().getPlayCount(gameui::BUTTON_SOUND), 4u) << "the settings button and the three";
}

// The button and the back key before the next frame, or two taps: the screen goes back once, to
// the menu, which stays.
TEST_F(SettingsSceneTest, TwoBacksBeforeTheNextFrameGoBackOnce) {
    for (bool twoTaps : {false, true}) {
        SCOPED_TRACE(twoTaps ? "two taps" : "button and back key");
        ASSERT_TRUE(openSettings());
        engine::Vec2 back = centreOf(shown("back-button"));
        engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
        // The touches go straight to the dispatcher with no tick before the second back, so both
        // arrive within the same frame.
        events->dispatchTouchBegan(0, back);
        events->dispatchTouchEnded(0, back);
        if (twoTaps) {
            events->dispatchTouchBegan(0, back);
            events->dispatchTouchEnded(0, back);
        } else {
            pressBack();
        }
        tick(TRANSITION_FRAMES);
        EXPECT_FALSE(engine::Director::getInstance()->isEnding());
        EXPECT_EQ(runningName(), MenuScene::SCENE_NAME);
        // One back takes the stack from two to one. If the second acted too, it would reach the
        // menu, the last scene left.
        EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 1u);
        EXPECT_EQ(running(), scene.get()) << "the menu it was pushed over";
        // Empties the director, so the second pass opens its own menu and settings screen from the
        // start.
        engine::Director::getInstance()->reset();
    }
}

TEST_F(SettingsSceneTest, WithNothingBelowBackOpensANewMenu) {
    launch()->checkIphoneX();
    // Run as the first scene instead of being pushed, so there is no menu to return to and going
    // back has to create one.
    engine::RefPtr<engine::Scene> alone = SettingsScene::createScene();
    ASSERT_TRUE(alone);
    engine::Director::getInstance()->runWithScene(alone);
    tick();
    pressBack();
    tick(TRANSITION_FRAMES);
    EXPECT_FALSE(engine::Director::getInstance()->isEnding());
    EXPECT_EQ(runningName(), MenuScene::SCENE_NAME);
}

// A screen shape the settings screen is laid out for.
struct Shape {
    // Becomes the ending of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    engine::Size size;
    // Says whether margins and bands are expected. It is set by hand for each shape, so the test
    // does not repeat the screen's own rule for what counts as tall.
    bool tall;
};

class SettingsLayoutTest : public SettingsFixture, public testing::WithParamInterface<Shape> {};

// The canvas is scaled by the height between the margins on every shape, centred; the back button
// sits at the left edge; a tall screen gets its two bands.
TEST_P(SettingsLayoutTest, TheCanvasFitsBetweenTheMarginsOnEveryShape) {
    const Shape& shape = GetParam();
    ASSERT_TRUE(openSettings(shape.size));
    float top = shape.tall ? SettingsScene::TALL_TOP_MARGIN : 0.0f;
    float bottom = shape.tall ? SettingsScene::TALL_BOTTOM_MARGIN : 0.0f;
    // The width plays no part: 800 x 1200 and 768 x 1024 are scaled by 1200 and 1024 over the
    // design height, and what is left at the sides is shared by the centring.
    float s = (shape.size.height - top - bottom) / GameParams::DESIGN_SIZE.height;
    engine::Node* canvas = shown("Canvas");
    EXPECT_FLOAT_EQ(canvas->getScaleX(), s);
    EXPECT_FLOAT_EQ(canvas->getScaleY(), s);
    engine::Rect box = canvas->getBoundingBox();
    EXPECT_NEAR(box.getMinY(), bottom, 0.5f);
    EXPECT_NEAR(box.getMaxY(), shape.size.height - top, 0.5f);
    EXPECT_NEAR(box.getMidX(), shape.size.width / 2.0f, 0.5f);
    // The node's own origin is its lower left corner, so x = 0 in world space means the screen's
    // left edge, even where the centred canvas does not reach it.
    EXPECT_NEAR(shown("header-left")->convertToWorldSpace({}).x, 0.0f, 0.5f);
    // Every button lies wholly on the screen.
    for (const char* name : {"back-button", "sound-on-button", "fast-off-button", "rate-us-button",
                             "how-to-play-button", "leaderboard-button", "social-button"}) {
        engine::Node* button = shown(name);
        // The corners are converted from the button's own space, so the scale of the canvas is
        // included; half a point is allowed for rounding.
        engine::Vec2 low = button->convertToWorldSpace({});
        engine::Vec2 high = button->convertToWorldSpace({button->getContentSize().width, button->getContentSize().height});
        EXPECT_GE(low.x, -0.5f) << name;
        EXPECT_GE(low.y, -0.5f) << name;
        EXPECT_LE(high.x, shape.size.width + 0.5f) << name;
        EXPECT_LE(high.y, shape.size.height + 0.5f) << name;
    }

    auto* topBand = shown<engine::LayerColor>(SettingsScene::TOP_BAND_NAME);
    auto* bottomBand = shown<engine::LayerColor>(SettingsScene::BOTTOM_BAND_NAME);
    // The bands must exist on a tall screen and be absent elsewhere. The return below then keeps
    // the null pointers of the other shapes from being used.
    ASSERT_EQ(topBand != nullptr, shape.tall);
    ASSERT_EQ(bottomBand != nullptr, shape.tall);
    if (!shape.tall) return;
    EXPECT_EQ(topBand->getColor(), engine::Color3B(12, 4, 42));
    EXPECT_EQ(bottomBand->getColor(), engine::Color3B(33, 33, 33));
    // On the 1555 point high screen the top band must run from 1555 less the top margin up to
    // 1555, and the bottom band from 0 up to the bottom margin, so neither overlaps the canvas.
    EXPECT_NEAR(topBand->convertToWorldSpace({0.0f, topBand->getContentSize().height}).y, shape.size.height, 0.5f);
    EXPECT_NEAR(topBand->convertToWorldSpace({}).y, shape.size.height - top, 0.5f);
    EXPECT_NEAR(bottomBand->convertToWorldSpace({}).y, 0.0f, 0.5f);
    EXPECT_NEAR(bottomBand->convertToWorldSpace({0.0f, bottomBand->getContentSize().height}).y, bottom, 0.5f);
    // A bounding box is in the parent's coordinates, unlike the world positions above, so the
    // middle is compared with half the design width and not half the screen's.
    EXPECT_NEAR(topBand->getBoundingBox().getMidX(), GameParams::DESIGN_SIZE.width / 2.0f, 0.5f);
}

// The last argument names each run after its shape, so a failure reads as TallPhone and not as an
// index.
INSTANTIATE_TEST_SUITE_P(Shapes, SettingsLayoutTest,
                         testing::Values(Shape{"Phone", {720.0f, 1280.0f}, false},
                                         Shape{"TallPhone", {720.0f, 1555.0f}, true},
                                         Shape{"Wide", {800.0f, 1200.0f}, false},
                                         Shape{"Tablet", {768.0f, 1024.0f}, false}),
                         [](const testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

} // namespace
