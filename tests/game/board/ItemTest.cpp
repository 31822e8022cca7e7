/*
 * Checks the pickups, the ball splitter and the power-up ring on a test board. Items are placed on
 * cells, then touched by launched balls or driven by direct calls, and the board's counters show
 * what was paid or fired. Many effects come in two parts: the state changes at once, while bodies,
 * parents and new balls change at the next frame, so the tests look both before and after a tick.
 * The ring tests pass time in by hand through Update.
 */
#include "BoardFixture.hpp"

#include "board/BoardPhysics.hpp"
#include "board/DoubleBall.hpp"
#include "board/Ring.hpp"

#include "engine/actions/CallFunc.hpp"
#include "engine/scene/ProgressTimer.hpp"

using ItemTest = BoardFixture;

namespace {

// Puts an item on its cell and hands it to the board, whose child list then keeps it alive. The
// returned plain pointer is good while the item has its parent; a test that reads the item after
// it leaves must hold its own RefPtr.
template <typename T>
T* place(TestBoard* board, engine::RefPtr<T> item, int row, int col) {
    item->MoveAndShowAtCell(row, col);
    board->addChild(item);
    return item.get();
}

} // namespace

TEST_F(ItemTest, TwoBallsOnOnePickupInOneStepCountOnce) {
    BallItem* item = place(board.get(), BallItem::create(board.get(), 1, 1.0f), 3, 3);
    engine::Vec2 centre = board->CellToPixel(3, 3);
    // The balls start 80 points below and above the pickup and fly towards each other, so they
    // reach it in the same step.
    board->launch(centre - engine::Vec2(0.0f, 80.0f), direction(engine::PI / 2.0f));
    board->launch(centre + engine::Vec2(0.0f, 80.0f), direction(-engine::PI / 2.0f));
    for (int step = 0; step < 6; ++step) board->fixedUpdate();
    EXPECT_EQ(board->ballsGained, 1);
    EXPECT_EQ(item->GetState(), BallItem::STATE_DROPPED);
    // The pickup is inactive as soon as it is touched, which keeps the second ball from counting
    // again.
    EXPECT_FALSE(item->IsActive());
    // The body goes at the next frame, because Box2D does not allow a body to be destroyed while
    // the world is stepping.
    tick();
    EXPECT_EQ(item->getBody(), nullptr);
    tick(60);
    // After a second the pickup rests on the floor straight below its cell, its centre one radius
    // up.
    EXPECT_FLOAT_EQ(item->getPositionY(), BallItem::RADIUS);
    EXPECT_FLOAT_EQ(item->getPositionX(), centre.x);
}

TEST_F(ItemTest, CollectedPickupFliesHomeThenLeaves) {
    BallItem* item = place(board.get(), BallItem::create(board.get(), 1, 1.0f), 3, 3);
    // Keeps the item alive after it leaves its parent, since its state and position are read
    // afterwards.
    engine::RefPtr<BallItem> hold(item);
    item->Drop();
    tick(60);
    bool arrived = false;
    // The callback writes to a local through a reference, so the flight has to end inside this
    // test; the wait below sees to that.
    item->Collect({340.0f, 28.0f}, engine::CallFunc::create([&] { arrived = true; }));
    ASSERT_TRUE(runUntil([&] { return item->getParent() == nullptr; }, 120));
    EXPECT_TRUE(arrived);
    EXPECT_EQ(item->GetState(), BallItem::STATE_COLLECTED);
    EXPECT_EQ(item->getPosition(), engine::Vec2(340.0f, 28.0f));
}

TEST_F(ItemTest, PickupInBottomRowLeavesTheBoardWithItsBody) {
    CoinItem* coin = place(board.get(), CoinItem::create(board.get()), 0, 2);
    engine::RefPtr<CoinItem> hold(coin);
    // Counted with the coin's body included, so the removal must show as exactly one less.
    const int bodies = board->GetWorld()->GetBodyCount();
    EXPECT_EQ(coin->ToValueMap(), (engine::ValueMap{{"r", 0}, {"c", 2}}));
    // There is no row below row 0. The coin turns inactive and its saved map becomes empty at
    // once, but it keeps its parent and its body until the next frame.
    coin->MoveDown();
    EXPECT_FALSE(coin->IsActive());
    EXPECT_EQ(coin->getParent(), board.get());
    EXPECT_TRUE(coin->ToValueMap().empty());
    tick();
    EXPECT_EQ(coin->getParent(), nullptr);
    EXPECT_EQ(board->GetWorld()->GetBodyCount(), bodies - 1);
}

TEST_F(ItemTest, PickupMovesDownOneRow) {
    CoinItem* coin = place(board.get(), CoinItem::create(board.get()), 4, 2);
    coin->MoveDown();
    EXPECT_EQ(coin->GetRow(), 3);
    EXPECT_EQ(coin->getPosition(), board->CellToPixel(3, 2));
    // The body must move along with the node. Physics works in metres at 32 points each, hence the
    // factor.
    EXPECT_FLOAT_EQ(coin->getBody()->GetPosition().y * 32.0f, board->CellToPixel(3, 2).y);
}

TEST_F(ItemTest, CoinPaysOnceAndGoes) {
    CoinItem* coin = place(board.get(), CoinItem::create(board.get()), 3, 3);
    board->launch(board->CellToPixel(3, 3) - engine::Vec2(0.0f, 100.0f), direction(engine::PI / 2.0f));
    // Ten steps carry the ball from 100 points below into the coin, and the coin must pay a single
    // time.
    for (int step = 0; step < 10; ++step) board->fixedUpdate();
    EXPECT_EQ(board->coins, 1);
    EXPECT_FALSE(coin->IsActive());
}

TEST_F(ItemTest, SplitAtFortyFiveDegreesGivesSeventyFiveAndFifteen) {
    const float deg = engine::PI / 180.0f;
    // The two directions lie 30 degrees to either side of the flight: 45 + 30 = 75 and 45 − 30 =
    // 15. They come back with length 1, so the incoming speed of 46.875 is not carried in them.
    auto [left, right] = DoubleBall::splitDirections(46.875f * b2Vec2(std::cos(45.0f * deg), std::sin(45.0f * deg)));
    EXPECT_NEAR(left.getAngle(), 75.0f * deg, 1e-5f);
    EXPECT_NEAR(right.getAngle(), 15.0f * deg, 1e-5f);
    EXPECT_NEAR(left.length(), 1.0f, 1e-6f);
}

TEST_F(ItemTest, SplitFiresTwoBallsAtTheNextFrame) {
    // Held here too: the splitter leaves the board at the end, and the test looks at it after.
    engine::RefPtr<DoubleBall> splitter = place(board.get(), DoubleBall::create(board.get(), 1.0f), 3, 3);
    engine::RefPtr<DoubleBall> hold(splitter);
    // One ball is out, the one that hits the splitter. The split takes it off and adds two: 1 − 1
    // + 2 = 2.
    board->setBallsNotReturned(1);
    const float deg = engine::PI / 180.0f;
    b2Vec2 position = BoardPhysics::toMeters({640.0f, 700.0f});
    splitter->Split(position, 46.875f * b2Vec2(std::cos(45.0f * deg), std::sin(45.0f * deg)));
    // Split just queues the request; the balls are launched in the next frame.
    EXPECT_TRUE(BallsManager::getInstance()->getBalls().empty());
    tick();
    const auto& balls = BallsManager::getInstance()->getBalls();
    ASSERT_EQ(balls.size(), 2u);
    // The left ball is launched first, so the order in the list is fixed.
    EXPECT_NEAR(angleOf(balls[0]), 75.0f * deg, 1e-4f);
    EXPECT_NEAR(angleOf(balls[1]), 15.0f * deg, 1e-4f);
    for (Ball* ball : balls) {
        EXPECT_EQ(ball->getSkill(), 1);
        EXPECT_TRUE(ball->isFlying());
        EXPECT_NEAR(speedOf(ball), Ball::SPEED, 0.01f);
    }
    // The ball that hit is replaced by two.
    EXPECT_EQ(board->getBallsNotReturned(), 2);
    EXPECT_EQ(splitter->getPendingSplits(), 0);

    // A splitter that has been used leaves at the row move, unlike the unused one tested further
    // down.
    splitter->MoveDown();
    tick();
    EXPECT_EQ(splitter->getParent(), nullptr);
}

TEST_F(ItemTest, MoreThanTwentySplitsInOneFrameAreAllFired) {
    DoubleBall* splitter = place(board.get(), DoubleBall::create(board.get(), 1.0f), 3, 3);
    constexpr int SPLITS = 35;
    // Gives each split a ball to replace, so the count goes from 35 to 35 − 35 + 70 = 70.
    board->setBallsNotReturned(SPLITS);
    for (int i = 0; i < SPLITS; ++i) splitter->Split(BoardPhysics::toMeters({640.0f, 700.0f}), b2Vec2(10.0f, 30.0f));
    EXPECT_EQ(splitter->getPendingSplits(), SPLITS);
    tick();
    int flying = 0;
    // Counts balls in flight and not the size of the list, so a ball that was made but not
    // launched would fail the test.
    for (Ball* ball : BallsManager::getInstance()->getBalls()) flying += ball->isFlying() ? 1 : 0;
    EXPECT_EQ(flying, 2 * SPLITS);
    EXPECT_EQ(board->getBallsNotReturned(), 2 * SPLITS);
}

TEST_F(ItemTest, UnusedSplitterMovesDown) {
    DoubleBall* splitter = place(board.get(), DoubleBall::create(board.get(), 1.0f), 3, 3);
    splitter->MoveDown();
    tick();
    // With no split behind it, the splitter stays on the board and goes from row 3 to row 2.
    EXPECT_EQ(splitter->getParent(), board.get());
    EXPECT_EQ(splitter->GetRow(), 2);
}

// Adds a ring to the board before each test. The board's child list owns it, and the plain pointer
// is for reading.
class RingTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        auto made = Ring::create(board.get(), 1.0f);
        ASSERT_TRUE(made);
        ring = made.get();
        board->addChild(made);
    }
    Ring* ring = nullptr;
};

// A power-up takes the next free slot when it starts. Once the double time is over its slot 0 is
// hidden, and UpdateRings moves the trajectory ring down from slot 1 to slot 0.
TEST_F(RingTest, SlotsFollowTheOrderOfThePowerUps) {
    ring->ActiveDouble();
    EXPECT_EQ(ring->getDoubleSlot(), 0);
    ring->ActiveTranjectory();
    EXPECT_EQ(ring->getTrajectorySlot(), 1);
    EXPECT_EQ(ring->getRing(1)->getColor(), Ring::TRANJECTORY_COLOR);

    // Uses up the whole 15 s of the double power-up. The trajectory has run 15 s as well and has
    // 10 s left, so 9.5 s more keeps it on and the last 0.5 s ends it.
    ring->Update(15.0f);
    EXPECT_FALSE(ring->isDouble());
    // The board hears about the end of a power-up but not about its start, so the list holds a
    // single false.
    EXPECT_EQ(board->doubleStates, (std::vector<bool>{false}));
    EXPECT_FALSE(ring->getRing(0)->isVisible());

    ring->UpdateRings();
    EXPECT_EQ(ring->getTrajectorySlot(), 0);
    EXPECT_TRUE(ring->getRing(0)->isVisible());
    EXPECT_EQ(ring->getRing(0)->getColor(), Ring::TRANJECTORY_COLOR);
    EXPECT_FALSE(ring->getRing(1)->isVisible());

    ring->Update(9.5f);
    EXPECT_TRUE(ring->isTranjectory());
    ring->Update(0.5f);
    EXPECT_FALSE(ring->isTranjectory());
    EXPECT_EQ(board->trajectoryStates, (std::vector<bool>{false}));
}

TEST_F(RingTest, ArcFillsAsTheTimeRunsOut) {
    ring->ActiveDouble();
    EXPECT_FLOAT_EQ(ring->getProgress(0)->getPercentage(), 0.0f);
    // 15 × 0.5 s = 7.5 s, half of the 15 s, so the arc is at 50 percent with 7.5 s left.
    for (int i = 0; i < 15; ++i) ring->Update(0.5f);
    EXPECT_NEAR(ring->getProgress(0)->getPercentage(), 50.0f, 1e-3f);
    EXPECT_NEAR(ring->GetDoubleTime(), 7.5f, 1e-4f);
}

TEST_F(RingTest, RestoredTimesShowTheirRings) {
    ring->SetTranjectoryTime(12.0f);
    // A time of zero starts nothing and takes no slot, so the trajectory keeps slot 0 and the
    // double time set later gets slot 1.
    ring->SetDoubleTime(0.0f);
    EXPECT_TRUE(ring->isTranjectory());
    EXPECT_FALSE(ring->isDouble());
    EXPECT_EQ(ring->getTrajectorySlot(), 0);
    ring->SetDoubleTime(4.0f);
    EXPECT_EQ(ring->getDoubleSlot(), 1);
}
