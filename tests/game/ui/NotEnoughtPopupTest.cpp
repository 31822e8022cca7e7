/*
 * Drives the popup that tells a player something can't be paid for, checking its effect on the
 * board, its OK button and its text layout. A test opens the screen, adds the popup to it, ticks
 * and taps OK, then reads the board's counters, the popup's parent and the running scene. The
 * screen must be open first, since it holds the popup.
 */
#include "support/ui/ScreenFixture.hpp"

#include "economy/ShopScene.hpp"
#include "ui/NotEnoughtPopup.hpp"

#include "engine/scene/Label.hpp"
#include "engine/ui/Button.hpp"

namespace {

using NotEnoughtPopupTest = ScreenFixture;

TEST_F(NotEnoughtPopupTest, PausesTheBoardOnlyWhenAskedAndOkResumesIt) {
    openScreen();
    for (bool pauseGame : {true, false}) {
        // The board's counters run on through both passes, so each pass compares with the values
        // at its start.
        int pauses = board->pauses;
        int resumes = board->resumes;
        engine::RefPtr<NotEnoughtPopup> notice = NotEnoughtPopup::create("No coins", pauseGame, board);
        ASSERT_TRUE(notice);
        EXPECT_EQ(board->pauses - pauses, pauseGame ? 1 : 0);
        screen->addPopup(notice);
        tick();
        tapNode(notice->getOkButton());
        tick();
        EXPECT_EQ(board->resumes - resumes, pauseGame ? 1 : 0);
        EXPECT_EQ(notice->getParent(), nullptr);
        // OK goes on to the shop screen, on its coins panel.
        auto* shop = dynamic_cast<ShopScene*>(engine::Director::getInstance()->getRunningScene());
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->getPanel(), ShopHost::Panel::COINS);
        EXPECT_EQ(shop->getContent()->getPositionX(), -NORMAL_SIZE.width);
        shop->menuBackCallback();
        tick();
        // The second pass adds its popup to this same screen, so the shop has to be popped before
        // the loop goes round.
        ASSERT_EQ(engine::Director::getInstance()->getRunningScene(), screen.get());
    }
    EXPECT_EQ(played("Sounds/HitBrick.ogg"), 4);  // OK and back, twice
    EXPECT_TRUE(events.empty());
}

TEST_F(NotEnoughtPopupTest, MessageWrapsInsideThePanel) {
    openScreen();
    engine::RefPtr<NotEnoughtPopup> notice =
        NotEnoughtPopup::create("You need 90 coins to use this function!", false, nullptr);
    ASSERT_TRUE(notice);
    screen->addPopup(notice);
    tick();
    engine::Label* message = notice->getMessageLabel();
    // The text box is 1024 by 372: 0.8 of 1280 wide and 0.3 of 1240 high.
    EXPECT_EQ(message->getDimensions(), engine::Size(0.8f * 1280.0f, 0.3f * 1240.0f));
    EXPECT_GT(message->getStringNumLines(), 1);
    EXPECT_EQ(notice->getOkButton()->getPositionY(), 240.0f);
    tapNode(notice->getOkButton());  // no board to resume
    tick();
    EXPECT_EQ(notice->getParent(), nullptr);
}

} // namespace
