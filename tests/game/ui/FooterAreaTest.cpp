/*
 * Checks the bar below the board: the hit counter with its cheers, and the undo and collect
 * buttons. ShowHit feeds the counter; a hit that reaches a milestone starts a cheer, or is kept as
 * pending while another one plays, and the top cheer also raises a stored counter. Undo compares
 * the coins with its price, then either charges and has the board replay the turn, or pauses the
 * board under a notice. The fixture's board counts replays, pauses and resumes, so the tests can
 * see what the footer asked of it.
 */
#include "support/ui/ScreenFixture.hpp"

#include "ui/FooterArea.hpp"
#include "ui/HeaderArea.hpp"
#include "ui/NotEnoughtPopup.hpp"

#include "engine/io/UserDefault.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"

#include <limits>

namespace {

class FooterAreaTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        openScreen();
        // Borrowed from the screen, so it is valid only while this screen lives.
        footer = screen->GetFooter();
    }

    /// Shows every hit from 1 to `hits` of a volley of `volley` balls.
    void hitUpTo(int hits, int volley, GameMode mode = GameMode::CLASSIC) {
        // Goes on from the last hit shown, so hitUpTo(31) followed by hitUpTo(51) shows 32 to 51
        // without repeats. A target at or below the last hit does nothing.
        for (int i = footer->getLastHits() + 1; i <= hits; ++i) footer->ShowHit(i, volley, mode);
    }
    static int crazyShots() { return engine::UserDefault::getInstance()->getIntegerForKey("csc", 0); }
    bool cheerPlayed(int level) { return played("Sounds/Cheering" + std::to_string(level) + ".ogg") > 0; }

    FooterArea* footer = nullptr;
};

struct MilestoneCase {
    GameMode mode;
    int volley;
    std::array<int, 4> milestones;
};

TEST_F(FooterAreaTest, MilestonesAreMultiplesOfTheVolleyPlusOne) {
    // The multiples are 3, 4, 5 and 8 in Classic and 10, 15, 20 and 30 with a hundred balls. For a
    // volley of 33, 3 * 33 + 1 = 100 and 8 * 33 + 1 = 265. A 0 stands for no milestone.
    const MilestoneCase cases[] = {
        {GameMode::CLASSIC, 10, {31, 41, 51, 81}},
        {GameMode::CLASSIC, 20, {61, 81, 101, 161}},
        {GameMode::CLASSIC, 33, {100, 133, 166, 265}},
        {GameMode::HUNDRED_BALLS, 100, {1001, 1501, 2001, 3001}},
        {GameMode::PUZZLE, 20, {0, 0, 0, 0}},
    };
    for (const MilestoneCase& c : cases) {
        for (int level = 0; level < 4; ++level) {
            EXPECT_EQ(FooterArea::milestone(level, c.volley, c.mode), c.milestones[level])
                << "mode " << c.mode << ", volley " << c.volley << ", level " << level;
        }
    }
}

TEST_F(FooterAreaTest, PromptCountsHitsAndAVolleyOfNineNeverCheers) {
    EXPECT_EQ(footer->getPromptLabel()->getString(), "TAP TO SHOOT");
    // By the multiples alone nine balls would cheer from 28 hits on, so 400 hits show that so
    // small a volley is left out.
    hitUpTo(400, 9);
    EXPECT_EQ(footer->getPromptLabel()->getString(), "400 hits");
    EXPECT_TRUE(footer->getPromptLabel()->isVisible());
    EXPECT_EQ(footer->getCheeringLevel(), FooterArea::NO_CHEER);
    for (int level = 0; level < 4; ++level) EXPECT_FALSE(cheerPlayed(level));
}

TEST_F(FooterAreaTest, TenBallsCheerFirstAtThirtyOneHits) {
    // One hit short of the first milestone, 3 * 10 + 1.
    hitUpTo(30, 10);
    EXPECT_EQ(footer->getCheeringLevel(), FooterArea::NO_CHEER);
    footer->ShowHit(31, 10, GameMode::CLASSIC);
    EXPECT_EQ(footer->getCheeringLevel(), 0);
    EXPECT_TRUE(cheerPlayed(0));
    EXPECT_FALSE(footer->getPromptLabel()->isVisible());

    // Half a second in, the cheer is fully shown; after another 0.6 it has faded and the prompt is
    // back with the latest count.
    wait(0.5f);
    engine::Sprite* good = footer->getCheeringSprite(0);
    EXPECT_EQ(good->getOpacity(), 255);
    EXPECT_FLOAT_EQ(good->getScale(), 1.0f);
    wait(0.6f);
    EXPECT_EQ(good->getOpacity(), 0);
    EXPECT_EQ(footer->getCheeringLevel(), FooterArea::NO_CHEER);
    EXPECT_TRUE(footer->getPromptLabel()->isVisible());
    EXPECT_EQ(footer->getPromptLabel()->getString(), "31 hits");
}

TEST_F(FooterAreaTest, MilestonesReachedDuringACheerPlayLevelByLevel) {
    hitUpTo(31, 10);
    ASSERT_EQ(footer->getCheeringLevel(), 0);
    hitUpTo(51, 10);  // passes 41 (level 1) and 51 (level 2) while "Good" plays
    EXPECT_EQ(footer->getCheeringLevel(), 0);
    // Pending holds the highest level reached, not a list. Level 1 still gets its turn, as the
    // sequence below shows.
    EXPECT_EQ(footer->getPendingLevel(), 2);

    std::vector<int> levels;
    for (int frame = 0; frame < 300; ++frame) {
        // Notes a level only when it differs from the last one noted, which reduces 300 frames to
        // the order of the cheers.
        if (levels.empty() || levels.back() != footer->getCheeringLevel()) levels.push_back(footer->getCheeringLevel());
        tick();
    }
    EXPECT_EQ(levels, (std::vector<int>{0, 1, 2, FooterArea::NO_CHEER}));
    EXPECT_FALSE(cheerPlayed(3));
    EXPECT_EQ(footer->getPendingLevel(), FooterArea::NO_CHEER);
    EXPECT_TRUE(footer->getPromptLabel()->isVisible());
}

TEST_F(FooterAreaTest, EveryCrazyCheerCountsOnceInTheQuestCounter) {
    EXPECT_EQ(crazyShots(), 0);
    hitUpTo(81, 10);  // 31, 41, 51 and 81 all reached
    // Long enough for the four cheers to play one after another; the counter rises for the last of
    // them alone.
    wait(5.0f);
    EXPECT_EQ(played("Sounds/Cheering3.ogg"), 1);
    EXPECT_EQ(crazyShots(), 1);

    footer->startCheering(3);
    wait(1.0f);
    EXPECT_EQ(crazyShots(), 2);
    // Level 2 is the control: it plays but leaves the counter at 2.
    footer->startCheering(2);
    wait(1.0f);
    EXPECT_EQ(crazyShots(), 2);

    // The counter stops at the top.
    engine::UserDefault::getInstance()->setIntegerForKey("csc", std::numeric_limits<int>::max());
    // One more than the largest int would overflow, so the count has to stay where it is.
    footer->startCheering(3);
    wait(1.0f);
    EXPECT_EQ(crazyShots(), std::numeric_limits<int>::max());
}

TEST_F(FooterAreaTest, HundredBallsCheerAtTheirOwnMilestonesAndPuzzleNever) {
    // One hit short of 10 * 100 + 1.
    hitUpTo(1000, 100, GameMode::HUNDRED_BALLS);
    EXPECT_EQ(footer->getCheeringLevel(), FooterArea::NO_CHEER);
    footer->ShowHit(1001, 100, GameMode::HUNDRED_BALLS);
    EXPECT_EQ(footer->getCheeringLevel(), 0);

    wait(2.0f);
    // Sets the last hit back to 0. Without it hitUpTo would start from 1002, past its target of
    // 500, and show nothing.
    footer->ShowHit(0, 0, GameMode::PUZZLE);
    hitUpTo(500, 20, GameMode::PUZZLE);
    EXPECT_EQ(footer->getCheeringLevel(), FooterArea::NO_CHEER);
}

TEST_F(FooterAreaTest, UndoSlidesInFromTheRightWithThePrice) {
    engine::ui::Button* undo = footer->getUndoButton();
    EXPECT_FALSE(undo->isVisible());
    float width = footer->getContentSize().width;
    float y = footer->getContentSize().height / 2.0f;

    footer->showUndoButton();
    EXPECT_TRUE(undo->isVisible());
    EXPECT_EQ(undo->getOpacity(), 0);
    // The slide starts beyond the right edge, at 1.2 widths and fully transparent, and ends at
    // 0.98 widths.
    EXPECT_FLOAT_EQ(undo->getPositionX(), 1.2f * width);
    wait(0.5f);
    EXPECT_NEAR(undo->getPositionX(), 0.98f * width, 0.01f);
    EXPECT_FLOAT_EQ(undo->getPositionY(), y);
    EXPECT_EQ(undo->getOpacity(), 255);
    EXPECT_EQ(footer->getUndoPriceLabel()->getString(), "90");

    footer->hideUndoButton();
    EXPECT_FALSE(undo->isVisible());
}

TEST_F(FooterAreaTest, CollectSlidesInFromTheLeft) {
    float width = footer->getContentSize().width;
    footer->showCollectButton();
    // The mirror image of the undo button: -0.2 is 1 - 1.2, and the resting place 0.02 is 1 -
    // 0.98.
    EXPECT_FLOAT_EQ(footer->getCollectButton()->getPositionX(), -0.2f * width);
    wait(0.5f);
    EXPECT_NEAR(footer->getCollectButton()->getPositionX(), 0.02f * width, 0.01f);
    footer->hideCollectButton();
    EXPECT_FALSE(footer->getCollectButton()->isVisible());
}

TEST_F(FooterAreaTest, UndoWithTooFewCoinsOpensTheNoticeAndChangesNothing) {
    // One coin short of the price of 90.
    setCoins(89);
    // A value other than the price, so that any write to the key during the refused undo would
    // show.
    engine::UserDefault::getInstance()->setIntegerForKey("cup", 77);
    footer->showUndoButton();
    wait(0.5f);
    tapNode(footer->getUndoButton());

    auto* notice = popup<NotEnoughtPopup>(NotEnoughtPopup::NAME);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getLocalZOrder(), PopupLayer::POPUP_Z);
    EXPECT_EQ(notice->getMessageLabel()->getString(), "You need 90 coins to use this function!");
    EXPECT_EQ(played("Sounds/HitBrick.ogg"), 1);
    // The notice pauses the board once; closing it with the OK button resumes it once.
    EXPECT_EQ(board->pauses, 1);
    EXPECT_EQ(coins(), 89);
    EXPECT_EQ(board->replays, 0);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("cup"), 77);
    EXPECT_TRUE(events.empty());

    tapNode(notice->getOkButton());
    tick();
    EXPECT_EQ(popup(NotEnoughtPopup::NAME), nullptr);
    EXPECT_EQ(board->resumes, 1);
    EXPECT_EQ(coins(), 89);
}

TEST_F(FooterAreaTest, UndoChargesThePriceOnceAndReplaysTheTurn) {
    setCoins(200);
    int coinEvents = 0;
    // The listener writes to a local variable by reference, so it has to be removed before the
    // test returns, as the last line does.
    auto listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "UPDATE_COIN_LABEL", [&coinEvents](engine::EventCustom*) { ++coinEvents; });
    footer->showUndoButton();
    wait(0.5f);
    engine::Vec2 centre = worldCentre(footer->getUndoButton());
    tap(centre);
    tap(centre);  // the button is gone after the first press

    // 200 - 90 = 110; if the second tap were charged too, 20 would be left.
    EXPECT_EQ(coins(), 110);
    EXPECT_EQ(board->replays, 1);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("cup"), 90);
    EXPECT_EQ(count({"spend_virtual_currency", "undo", "coins", 90}), 1);
    EXPECT_EQ(coinEvents, 1);
    EXPECT_EQ(screen->GetHeader()->getCoinLabel()->getString(), "110");
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener.get());
}

TEST_F(FooterAreaTest, UndoChargesExactlyThePriceWhenThatIsAllThereIs) {
    // Equal to the price: the undo goes through, leaves 0 and opens no notice.
    setCoins(90);
    footer->showUndoButton();
    wait(0.5f);
    tapNode(footer->getUndoButton());
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(board->replays, 1);
    EXPECT_EQ(popup(NotEnoughtPopup::NAME), nullptr);
}

} // namespace
