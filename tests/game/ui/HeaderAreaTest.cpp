/*
 * Opens the game screen in a chosen mode and checks the header at its top: which panels show,
 * where the parts sit, how numbers are written and shrunk, and how the puzzle progress fills. Most
 * values are pushed in through the header's Show methods and read back from its labels. The coin
 * balance works differently: it is stored outside the header, and the label catches up on
 * UpdateCoin(), on AddCoin() or on the "UPDATE_COIN_LABEL" event. Tests that change the balance
 * therefore also have to trigger one of these, or open the screen afterwards.
 */
#include "support/ui/ScreenFixture.hpp"

#include "ui/HeaderArea.hpp"
#include "ui/PausePopup.hpp"

#include "engine/scene/Label.hpp"
#include "engine/scene/ProgressTimer.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"

#include <limits>

namespace {

class HeaderAreaTest : public ScreenFixture {
protected:
    // Each call opens a new screen, so a header fetched earlier should not be used after it.
    HeaderArea* open(GameMode mode) {
        openScreen(mode);
        return screen->GetHeader();
    }
};

TEST_F(HeaderAreaTest, PanelsFollowTheModeFlag) {
    struct Case {
        GameMode mode;
        bool best, hit, puzzle;
        float hitPanelX;
    };
    // The hit panel stands at 280 beside the best panel in Classic and moves to the left edge when
    // that panel is hidden. Puzzle shows neither, so its 0 is a filler that the loop does not
    // compare.
    const Case cases[] = {
        {GameMode::CLASSIC, true, true, false, 280.0f},
        {GameMode::HUNDRED_BALLS, false, true, false, 0.0f},
        {GameMode::PUZZLE, false, false, true, 0.0f},
    };
    for (const Case& c : cases) {
        HeaderArea* header = open(c.mode);
        EXPECT_EQ(header->getBestPanel()->isVisible(), c.best) << c.mode;
        EXPECT_EQ(header->getHitPanel()->isVisible(), c.hit) << c.mode;
        EXPECT_EQ(header->getPuzzlePanel()->isVisible(), c.puzzle) << c.mode;
        EXPECT_EQ(header->getProgressBackground()->isVisible(), c.puzzle) << c.mode;
        if (c.hit) {
            EXPECT_FLOAT_EQ(header->getHitPanel()->getPositionX(), c.hitPanelX) << c.mode;
        }
        // Normally the value is centred in the 300 high header, at 150; in Puzzle it drops to 0.36
        // x 300 = 108.
        EXPECT_FLOAT_EQ(header->getValueLabel()->getPositionY(), c.puzzle ? 0.36f * 300.0f : 150.0f) << c.mode;
    }
}

TEST_F(HeaderAreaTest, PartsSitWhereTheLayoutPutsThem) {
    HeaderArea* header = open(GameMode::CLASSIC);
    const engine::Size& size = header->getContentSize();
    EXPECT_FLOAT_EQ(size.width, 1280.0f);
    EXPECT_FLOAT_EQ(size.height, 300.0f);
    EXPECT_FLOAT_EQ(header->getBestPanel()->getScale(), 1.0f);  // 300 high already
    EXPECT_EQ(header->getCoinIcon()->getPosition(), engine::Vec2(980.0f, 190.0f));
    EXPECT_EQ(header->getCoinLabel()->getPosition(), engine::Vec2(980.0f, 70.0f));
    EXPECT_EQ(header->getValueLabel()->getPosition(), engine::Vec2(704.0f, 150.0f));
    EXPECT_EQ(header->getPauseButton()->getPosition(), engine::Vec2(1280.0f - 85.0f, 150.0f));
    EXPECT_EQ(header->getDivider()->getContentSize(), engine::Size(1280.0f, 12.0f));
    EXPECT_EQ(header->getDivider()->getOpacity(), 120);
    EXPECT_EQ(header->getBestLabel()->getPosition(), engine::Vec2(140.0f, 84.0f));
}

// Long numbers shrink to keep their places: the level between the hit panel and the balance, the
// balance under its coin clear of the pause button, the bests inside their panels.
TEST_F(HeaderAreaTest, LongNumbersShrinkToStayClearOfTheirNeighbours) {
    HeaderArea* header = open(GameMode::CLASSIC);
    // The largest balance has 19 digits, the widest the label can be asked to show. Setting it
    // does not touch the label, hence the UpdateCoin() that follows.
    setCoins(std::numeric_limits<int64_t>::max());
    header->UpdateCoin();
    header->ShowValue(1234);
    header->ShowBestLevel(100000);
    header->ShowBestHit(2000000000);
    engine::Rect value = header->getValueLabel()->getBoundingBox();
    engine::Rect coins = header->getCoinLabel()->getBoundingBox();
    EXPECT_GE(value.getMinX(), header->getHitPanel()->getBoundingBox().getMaxX());
    EXPECT_LE(value.getMaxX(), coins.getMinX());
    EXPECT_LE(coins.getMaxX(), header->getPauseButton()->getBoundingBox().getMinX());
    // Shrinking has to keep the label centred under its coin; moving it sideways would also clear
    // the pause button but fail here.
    EXPECT_NEAR(coins.getMidX(), header->getCoinIcon()->getPositionX(), 0.5f);
    for (HeaderArea::Flag panel : {HeaderArea::BEST_LEVEL_PANEL, HeaderArea::HIT_PANEL}) {
        bool best = panel == HeaderArea::BEST_LEVEL_PANEL;
        engine::Label* label = best ? header->getBestLabel() : header->getHitLabel();
        engine::Sprite* frame = best ? header->getBestPanel() : header->getHitPanel();
        // The text may fill at most 80% of its frame, which leaves a margin at the sides.
        EXPECT_LE(label->getContentSize().width, frame->getContentSize().width * 0.8f) << panel;
    }
    // Short numbers keep the full size.
    header->ShowValue(7);
    // The size is worked out afresh for each number, so an earlier long one leaves no trace.
    EXPECT_FLOAT_EQ(header->getValueLabel()->getShownFontSize(), HeaderArea::VALUE_FONT_SIZE);
}

TEST_F(HeaderAreaTest, NumbersShowAsPlainIntegers) {
    HeaderArea* header = open(GameMode::CLASSIC);
    // Beyond the 32-bit range, so a value narrowed to int on its way to the label would come out
    // wrong.
    header->ShowValue(12345678901LL);
    header->ShowBestLevel(57);
    header->ShowBestHit(1203);
    header->ShowStage(12);
    EXPECT_EQ(header->getValueLabel()->getString(), "12345678901");
    EXPECT_EQ(header->getBestLabel()->getString(), "57");
    EXPECT_EQ(header->getHitLabel()->getString(), "1203");
    EXPECT_EQ(header->getStageLabel()->getString(), "Stage: 12");
}

TEST_F(HeaderAreaTest, HundredBallsShowTheirValueInYellow) {
    EXPECT_EQ(open(GameMode::HUNDRED_BALLS)->getValueLabel()->getColor(), engine::Color3B(255, 255, 0));
    EXPECT_EQ(open(GameMode::CLASSIC)->getValueLabel()->getColor(), engine::Color3B(255, 255, 255));
}

TEST_F(HeaderAreaTest, RowsShowSingularPluralOrNothing) {
    HeaderArea* header = open(GameMode::PUZZLE);
    struct Case {
        int rows;
        bool shown;
        const char* title;
        const char* number;
    };
    // The order matters: 2 comes right after 0 to show that hidden labels return, and -4 is
    // treated like 0.
    const Case cases[] = {{3, true, "Remain rows", "3"}, {1, true, "Remain row", "1"}, {0, false, "", ""},
                          {2, true, "Remain rows", "2"}, {-4, false, "", ""}};
    for (const Case& c : cases) {
        header->ShowRows(c.rows);
        EXPECT_EQ(header->getRowsTitle()->isVisible(), c.shown) << c.rows;
        EXPECT_EQ(header->getRowsLabel()->isVisible(), c.shown) << c.rows;
        if (!c.shown) continue;
        EXPECT_EQ(header->getRowsTitle()->getString(), c.title) << c.rows;
        EXPECT_EQ(header->getRowsLabel()->getString(), c.number) << c.rows;
    }
}

TEST_F(HeaderAreaTest, ProgressFillsStarsThatStayFilled) {
    HeaderArea* header = open(GameMode::PUZZLE);
    // Reads the stars at the moment of the call, so it can be used before and after the bar's
    // movement.
    auto stars = [header] {
        return std::vector<bool>{header->getStar(0)->isVisible(), header->getStar(1)->isVisible(),
                                 header->getStar(2)->isVisible()};
    };
    EXPECT_EQ(stars(), (std::vector<bool>{false, false, false}));
    header->ShowProgress(0.0f);
    EXPECT_EQ(stars(), (std::vector<bool>{false, false, false}));
    // A star lights as soon as its mark is reached by the new value, without waiting for the bar:
    // 0.3 lights the first and 0.7 the second.
    header->ShowProgress(0.3f);
    EXPECT_EQ(stars(), (std::vector<bool>{true, false, false}));
    // Long enough for the bar to be on its way when the next value arrives; the later 0.6 s lets
    // the second movement finish at 70.
    wait(0.25f);
    header->ShowProgress(0.7f);  // stops the first movement
    EXPECT_EQ(stars(), (std::vector<bool>{true, true, false}));
    wait(0.6f);
    EXPECT_NEAR(header->getProgressBar()->getPercentage(), 70.0f, 0.01f);
    header->ShowProgress(0.2f);
    EXPECT_EQ(stars(), (std::vector<bool>{true, true, false}));
    // Values above 1 are capped, so 1.8 fills the bar to 100 and lights the last star.
    header->ShowProgress(1.8f);
    wait(0.6f);
    EXPECT_EQ(stars(), (std::vector<bool>{true, true, true}));
    EXPECT_FLOAT_EQ(header->getProgressBar()->getPercentage(), 100.0f);
    // Markers stand at their share of the 560 wide bar, here 0.7 x 560 = 392, so the second star
    // lights where its marker is.
    EXPECT_FLOAT_EQ(header->getStarMarker(1)->getPositionX(), 0.7f * 560.0f);
}

TEST_F(HeaderAreaTest, CoinLabelFollowsEveryCoinEvent) {
    setCoins(1234);
    HeaderArea* header = open(GameMode::CLASSIC);
    EXPECT_EQ(header->getCoinLabel()->getString(), "1234");
    setCoins(5000);
    EXPECT_EQ(header->getCoinLabel()->getString(), "1234");  // no event yet
    // The event carries no amount; the header reads the stored balance again when it arrives.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("UPDATE_COIN_LABEL");
    EXPECT_EQ(header->getCoinLabel()->getString(), "5000");
    EXPECT_EQ(header->getShownCoins(), 5000);
}

TEST_F(HeaderAreaTest, AddCoinEarnsOneCoinAndRefreshes) {
    setCoins(10);
    HeaderArea* header = open(GameMode::CLASSIC);
    header->AddCoin();
    header->AddCoin();
    EXPECT_EQ(coins(), 12);
    EXPECT_EQ(header->getCoinLabel()->getString(), "12");
    // One analytics event of value 1 goes out per coin, not one for the sum.
    EXPECT_EQ(count({"earn_virtual_currency", "collect coin", "coins", 1}), 2);
}

TEST_F(HeaderAreaTest, PauseButtonOpensThePausePopupThatPausesTheBoard) {
    HeaderArea* header = open(GameMode::CLASSIC);
    tapNode(header->getPauseButton());
    EXPECT_EQ(played("Sounds/HitBrick.ogg"), 1);
    auto* pause = popup<PausePopup>(PausePopup::NAME);
    ASSERT_NE(pause, nullptr);
    // The board counts its pause calls; exactly one shows that a single tap does not pause it
    // twice.
    EXPECT_EQ(board->pauses, 1);
}

} // namespace
