/*
 * Checks the popup that offers a skin for a limited trial, from the figures it shows to the trial
 * it starts. Popups are made through a helper that opens a screen first, because the popup needs
 * one to be added to; taps then drive its close and try buttons. Closing leaves stored state
 * alone, while a completed video stores the start time under "ttb_" plus the skin's id and selects
 * the skin. The last test leaves the popup out and moves the device clock by hand.
 */
#include "support/ui/ScreenFixture.hpp"

#include "economy/TrialClock.hpp"
#include "economy/TryPopup.hpp"

#include "engine/core/DeviceClock.hpp"
#include "engine/io/UserDefault.hpp"
#include "engine/layout/LayoutReader.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"

namespace {

class TryPopupTest : public ScreenFixture {
protected:
    // Returns null when the popup refuses the id. The pointer stays good after `made` goes out of
    // scope because the popup was added to the screen, so it must not be used once the popup is
    // closed unless a reference is held.
    TryPopup* offer(int id) {
        openScreen();
        engine::RefPtr<TryPopup> made = TryPopup::create(id);
        if (!made) return nullptr;
        screen->addPopup(made);
        tick();
        return made.get();
    }
    static std::string text(engine::Node* root, const char* name) {
        auto* label = engine::layout::find<engine::Label>(root, name);
        return label ? label->getString() : "<none>";
    }
};

TEST_F(TryPopupTest, ShowsTheSkinItsStatsAndTrialLength) {
    struct Case {
        int id;
        const char *px, *speed, *aim, *label;
    };
    const Case cases[] = {{8, "28", "+30%", "+20%", "Try 16h"}, {13, "26", "+100%", "+80%", "Try 10h"},
                          {20, "25", "+130%", "+110%", "Try 4h"}, {3, "28", "+0%", "+30%", "Try 24h"}};
    for (const Case& c : cases) {
        TryPopup* popup = offer(c.id);
        ASSERT_NE(popup, nullptr) << c.id;
        EXPECT_EQ(text(popup, "px"), c.px);
        EXPECT_EQ(text(popup, "speed"), c.speed);
        EXPECT_EQ(text(popup, "aim"), c.aim);
        EXPECT_EQ(text(popup, "try-label"), c.label);
        engine::Node* ball = engine::layout::find(popup, "ball");
        ASSERT_EQ(ball->getChildrenCount(), 1u);
        EXPECT_FLOAT_EQ(ball->getChildren()[0]->getScale(), 1.5f);
        EXPECT_EQ(static_cast<engine::Sprite*>(ball->getChildren()[0].get())->getContentSize(),
                  engine::Size(400.0f, 400.0f));
    }
}

TEST_F(TryPopupTest, RefusesSkinsThatCannotBeTried) {
    for (int id : {0, 1, 2, 21, -5}) EXPECT_FALSE(TryPopup::create(id)) << id;
}

TEST_F(TryPopupTest, CanvasIsCentredAndFitsTheScreen) {
    for (engine::Size view : {NORMAL_SIZE, TALL_SIZE}) {
        relaunchWithView(view);
        TryPopup* popup = offer(10);
        ASSERT_NE(popup, nullptr);
        // The bounding box is in the parent's coordinates, so its middle is converted to world
        // space before it is compared with the screen's middle.
        engine::Rect box = popup->getCanvas()->getBoundingBox();
        engine::Vec2 centre = popup->getCanvas()->getParent()->convertToWorldSpace(
            engine::Vec2(box.getMidX(), box.getMidY()));
        EXPECT_NEAR(centre.x, view.width / 2.0f, 0.01f);
        EXPECT_NEAR(centre.y, view.height / 2.0f, 0.01f);
        EXPECT_LE(box.size.width, view.width);
        EXPECT_LE(box.size.height, view.height);
    }
}

TEST_F(TryPopupTest, CloseRemovesThePopupAndChangesNothing) {
    TryPopup* popup = offer(11);
    ASSERT_NE(popup, nullptr);
    // Keeps the popup alive after the screen lets go of it, so that its parent can still be read
    // below.
    engine::RefPtr<TryPopup> held(popup);
    tapNode(popup->getCloseButton());
    tick();
    EXPECT_EQ(held->getParent(), nullptr);
    EXPECT_TRUE(sentButton("try ball popup", "close"));
    EXPECT_EQ(played("Sounds/HitBrick.ogg"), 1);
    EXPECT_EQ(GameParams::getInstance()->getCurrentOrbixType(), 1);
    EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey("ttb_11"));
}

TEST_F(TryPopupTest, TryWithoutAVideoDoesNothingMore) {
    TryPopup* popup = offer(11);
    ASSERT_NE(popup, nullptr);
    tapNode(popup->getTryButton());
    EXPECT_EQ(videosShown, 0);
    EXPECT_TRUE(sentButton("try ball popup", "try ball"));
    EXPECT_NE(this->popup(TryPopup::NAME), nullptr);
}

TEST_F(TryPopupTest, CompletedVideoStartsTheTrialAndSelectsTheSkin) {
    videoReady = true;
    // Set beforehand so that the check after the video shows the trial left this key as it was.
    engine::UserDefault::getInstance()->setIntegerForKey("lsb", 1);
    TryPopup* popup = offer(12);
    ASSERT_NE(popup, nullptr);
    tapNode(popup->getTryButton());
    EXPECT_EQ(videosShown, 1);
    completeVideo();
    tick();

    EXPECT_EQ(this->popup(TryPopup::NAME), nullptr);
    EXPECT_EQ(GameParams::getInstance()->getCurrentOrbixType(), 12);
    // The start time is stored as a float, which cannot hold every second of a present-day clock,
    // so the expected value is rounded the same way.
    EXPECT_FLOAT_EQ(engine::UserDefault::getInstance()->getFloatForKey("ttb_12"), static_cast<float>(engine::DeviceClock::now()));
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("lsb"), 1);
    EXPECT_EQ(board->resumes, 1);  // so that the board takes the skin while aiming
    // The list starts at index 0 and ids at 1: skin 12 is entry 11.
    const sShopOrbixType& skin = GameParams::getInstance()->getShopOrbixList()[11];
    EXPECT_TRUE(TrialClock::isActive(skin));
    EXPECT_EQ(coins(), 200);  // a trial, not coins
}

TEST_F(TryPopupTest, TrialClockRunsForTheSkinsHours) {
    const sShopOrbixType& skin = GameParams::getInstance()->getShopOrbixList()[19];  // 4 hours
    EXPECT_FALSE(TrialClock::isActive(skin));
    // Floats between 2^30 and 2^31 are 128 apart, and 1,600,000,000 is 128 × 12,500,000, so no
    // rounding disturbs the seconds below.
    engine::DeviceClock::startAt(1'600'000'000);  // a multiple of 128: exact as a float
    TrialClock::startTrial(skin.id);
    EXPECT_DOUBLE_EQ(TrialClock::remaining(skin), 4 * 3600.0);
    // 14,399 of the 14,400 seconds have passed: the trial is active with one second left and over
    // when that second is gone.
    engine::DeviceClock::advance(4 * 3600 - 1);
    EXPECT_DOUBLE_EQ(TrialClock::remaining(skin), 1.0);
    EXPECT_TRUE(TrialClock::isActive(skin));
    engine::DeviceClock::advance(1);
    EXPECT_FALSE(TrialClock::isActive(skin));
}

} // namespace
