/*
 * Checks what the header and the footer of the Classic screen show while a turn is played: level,
 * bests, hits, coins, cheers and the undo button. The tests act on the board or on a button and
 * then read the labels, so the path from the game to both areas is covered too. Undo goes further:
 * it charges its price, replaces the running scene and restores the turn from the save made at its
 * start.
 */
#include "support/classic/ClassicFixture.hpp"

#include "ui/FooterArea.hpp"
#include "ui/HeaderArea.hpp"

#include "engine/scene/Label.hpp"
#include "engine/ui/Button.hpp"

namespace {

class ClassicHeaderFooterTest : public ClassicFixture {
protected:
    void SetUp() override {
        ClassicFixture::SetUp();
        ASSERT_TRUE(createQuietBoard(6, 100000));
    }

    // Both areas belong to the screen the fixture made. After an undo another scene is running,
    // and its header has to be asked for there.
    HeaderArea* header() const { return screen->GetHeader(); }
    FooterArea* footer() const { return screen->GetFooter(); }
};

// A volley size with the hits at which the footer must start to cheer; an empty list means that it
// does not.
struct CheerCase {
    int volley;
    std::vector<int> milestones;  ///< the hit counts that start each cheer level, in order

    friend void PrintTo(const CheerCase& c, std::ostream* os) {
        *os << "volley " << c.volley;
        if (c.milestones.empty()) *os << " never cheers";
        else *os << " cheers at";
        for (int hit : c.milestones) *os << ' ' << hit;
    }
};

class ClassicCheerTest : public ClassicHeaderFooterTest, public ::testing::WithParamInterface<CheerCase> {};

// Every hit of a Classic volley reaches the footer: a volley of 20 cheers at 61, 81, 101 and 161
// hits (3, 4, 5 and 8 times the volley, plus one); a volley below 10 never cheers.
TEST_P(ClassicCheerTest, TheFooterCheersAtTheMilestonesOfTheVolley) {
    // Adds 200 hits one by one and notes those after which a cheer is running.
    const CheerCase& param = GetParam();
    setBalls(param.volley);
    std::vector<int> startedAt;
    for (int hit = 1; hit <= 200; ++hit) {
        board->AddHit();
        // The level is read right after the hit, so a cheer is put down to the hit that started
        // it.
        if (footer()->getCheeringLevel() == FooterArea::NO_CHEER) continue;
        startedAt.push_back(hit);
        // The cheer plays out before the next hit.
        ASSERT_TRUE(runUntil([this] { return footer()->getCheeringLevel() == FooterArea::NO_CHEER; }, 120));
    }
    EXPECT_EQ(startedAt, param.milestones);
    EXPECT_EQ(footer()->getLastHits(), 200);
    EXPECT_EQ(footer()->getPromptLabel()->getString(), "200 hits");
}

// For a volley of 10 the milestones are 3 × 10 + 1 = 31, then 41, 51 and 81. The sizes 9 and 10
// lie on either side of the lower limit.
INSTANTIATE_TEST_SUITE_P(Volleys, ClassicCheerTest,
                         ::testing::Values(CheerCase{20, {61, 81, 101, 161}}, CheerCase{10, {31, 41, 51, 81}},
                                           CheerCase{9, {}}, CheerCase{1, {}}));

TEST_F(ClassicHeaderFooterTest, TheHeaderShowsTheLevelAndTheBests) {
    EXPECT_EQ(header()->getValueLabel()->getString(), "1");
    EXPECT_EQ(header()->getBestLabel()->getString(), "1");
    // Its value of 5 is more than the three balls of the turn, so the square outlasts the 3 hits
    // that the header shows.
    board->getSquare(4, 3)->InitialValue(5);
    setBalls(3);
    ASSERT_TRUE(playTurn(90.0f));
    EXPECT_EQ(header()->getValueLabel()->getString(), "2");
    EXPECT_EQ(header()->getBestLabel()->getString(), "2");
    EXPECT_EQ(header()->getHitLabel()->getString(), "3");
}

TEST_F(ClassicHeaderFooterTest, ACollectedCoinIsPaidThroughTheHeader) {
    // Read before the turn, so the check does not depend on what the profile held at the start.
    int64_t coins = GameParams::getInstance()->getTotalCoin();
    auto coin = CoinItem::create(board.get());
    // Cell (3, 3) lies on the path of a ball shot straight up. The coin goes into the coin layer,
    // where the game keeps its own.
    coin->MoveAndShowAtCell(3, 3);
    board->getCoinLayer()->addChild(coin);
    ASSERT_TRUE(playTurn(90.0f));
    EXPECT_EQ(GameParams::getInstance()->getTotalCoin(), coins + 1);
    EXPECT_EQ(header()->getCoinLabel()->getString(), std::to_string(coins + 1));
    EXPECT_EQ(countOf({GoogleAnalyticsHelper::EARN_VIRTUAL_CURRENCY, "collect coin", "coins", 1}), 1);
}

TEST_F(ClassicHeaderFooterTest, TheUndoButtonShowsDuringAVolleyAndGoesAtTheAdvance) {
    EXPECT_FALSE(footer()->getUndoButton()->isVisible());
    shoot(90.0f);
    EXPECT_TRUE(footer()->getUndoButton()->isVisible());
    // Settling takes the board through the advance, after which there is no volley left to undo.
    ASSERT_TRUE(settle());
    EXPECT_FALSE(footer()->getUndoButton()->isVisible());
}

// The footer's undo charges the price and reopens the Classic screen on the save of the start
// of the turn: the coin collected during the volley stays paid, the other coins come back.
TEST_F(ClassicHeaderFooterTest, UndoFromTheFooterReplaysTheTurnFromItsStart) {
    // A save at level 8 with 2 balls and a square of 40 in cell (6, 0), all three looked up again
    // after the undo.
    ClassicSave start = makeSave(8, 2, {{{6, 0}, 40}});
    // The coin at (4, 3) is in the way of the straight shot; the other two are out of it and must
    // survive.
    start.coinItems = {{4, 3}, {6, 1}, {5, 5}};
    start.writeFile(CURRENT);
    ASSERT_TRUE(createBoard());
    ASSERT_TRUE(settle());
    // Set once the board has settled, so the sums below start from exactly 100.
    ProfileTestAccess::setTotalCoin(100);
    shoot(90.0f);
    // Two coins left out of three means that one was collected, and the volley must still be
    // running for undo to be offered.
    ASSERT_TRUE(runUntil([this] { return pickupCells(board->getCoinLayer()).size() == 2; }));
    ASSERT_EQ(board->getState(), SHOOTING);
    EXPECT_EQ(GameParams::getInstance()->getTotalCoin(), 101);

    GamePlayScene* before = screen.get();
    engine::ui::Button* undo = footer()->getUndoButton();
    tick(30);  // the button has slid in
    // The dispatcher takes world coordinates, so the middle of the button is converted from the
    // button's own space.
    engine::Vec2 point = undo->convertToWorldSpace(
        engine::Vec2(undo->getContentSize().width / 2.0f, undo->getContentSize().height / 2.0f));
    dispatcher()->dispatchTouchBegan(0, point);
    dispatcher()->dispatchTouchEnded(0, point);
    // 100 + 1 collected − 90 for the undo = 11, which the header of the new scene shows as well.
    EXPECT_EQ(GameParams::getInstance()->getTotalCoin(), 101 - 90);
    EXPECT_EQ(countOf({"game play scene", "action", "undo 2", 90}), 1);
    // Gives the director time to change scenes before the running one is read.
    tick(2);
    auto* running = dynamic_cast<GamePlayScene*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(running, nullptr);
    // A different scene object proves that the screen was opened again and not just reset.
    ASSERT_NE(running, before);
    auto* restored = dynamic_cast<ClassicGame*>(running->GetGame());
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(GameParams::getInstance()->getCurrentLevel(), 8);
    EXPECT_EQ(restored->getBaseBallCount(), 2);
    // The coin at (4, 3) was paid before the undo, so it does not return to be collected a second
    // time.
    EXPECT_EQ(pickupCells(restored->getCoinLayer()), (std::vector<ClassicSave::Cell>{{6, 1}, {5, 5}}));
    EXPECT_EQ(restored->getSquare(6, 0)->GetValue(), 40);
    EXPECT_EQ(running->GetHeader()->getCoinLabel()->getString(), "11");
}

} // namespace
