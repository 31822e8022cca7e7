/*
 * Plays whole turns on a nearly empty board and checks each stage: aiming, firing, flight,
 * collecting, the advance and the return to aiming. Tests place blocks or pickups in the
 * launcher's column or well away from it, so that the path of a shot is known and hits can be
 * counted exactly. They then step the game frame by frame, often stopping in the middle of a
 * volley to look at counters that the advance resets. Results are compared on the board, in the
 * profile, in the key store and in the save file, which have to agree.
 */
#include "support/classic/ClassicFixture.hpp"

#include "economy/QuestCounters.hpp"
#include "ui/HeaderArea.hpp"

#include "engine/audio/NullAudio.hpp"
#include "engine/ui/Button.hpp"

namespace {

// Gives each test a settled starting point with one strong block, and empty lists of events and
// scores. The block also keeps the board from counting as cleared, which would put the clearing
// stage in place of a normal advance.
class ClassicTurnTest : public ClassicFixture {
protected:
    // A failed assertion in here makes the test framework skip the body of the test, so tests
    // needn't check the board again.
    void SetUp() override {
        ClassicFixture::SetUp();
        // The block left is far from every test path.
        ASSERT_TRUE(createQuietBoard(KEEPER_ROW, 1000));
        // Creating the board may already have reported something. Clearing the lists lets a test
        // count only what it causes.
        events.clear();
        scores.clear();
    }

    // High enough to come down for several turns without reaching the rows that show the game-over
    // line.
    static constexpr int KEEPER_ROW = 6;

    /// The pool balls of the board on screen.
    std::vector<Ball*> visibleBalls() const {
        // The balls stay in the pool's hands; the list holds plain pointers for looking at them. A
        // visible ball is taken as one in play.
        std::vector<Ball*> balls;
        for (Ball* ball : BallsManager::getInstance()->getBalls()) {
            if (ball->isVisible()) balls.push_back(ball);
        }
        return balls;
    }

    /// A square of `value` at (row, col).
    Square* block(int row, int col, int value) {
        Square* square = board->getSquare(row, col);
        square->InitialValue(value);
        return square;
    }

    /// Levels are the profile's.
    static int level() { return GameParams::getInstance()->getCurrentLevel(); }

    /// The launcher's column: x = 640 is the centre of column 3.
    static constexpr int LAUNCHER_COLUMN = 3;
};

// `claimed` tells whether the first touch starts an aim, `fired` whether the release shoots. They
// differ when a good aim is released at a bad angle.
struct AimCase {
    const char* what;
    float downDegrees;
    float upDegrees;
    float downDistance;
    bool claimed;
    bool fired;

    friend void PrintTo(const AimCase& c, std::ostream* os) { *os << c.what; }
};

class AimLimitTest : public ClassicTurnTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(AimLimitTest, OnlyAimsStrictlyAboveTheFloorAndInsideTheBoardFire) {
    const AimCase& param = GetParam();
    touchDown(aimPoint(param.downDegrees, param.downDistance));
    // The guide is looked at before the finger moves, so this shows the answer to the first touch
    // alone.
    tick(2);
    EXPECT_EQ(board->GetGuide()->isVisible(), param.claimed);
    touchMove(aimPoint(param.upDegrees));
    tick();
    touchUp(aimPoint(param.upDegrees));
    EXPECT_EQ(board->getState(), param.fired ? SHOOTING : AIMING);
    // A refused aim must not count as a shot in the quests either.
    EXPECT_EQ(storeInt(QuestCounters::key(QuestCounter::SHOTS)), param.fired ? 1 : 0);
    EXPECT_FALSE(board->GetGuide()->isVisible());
}

// The bound on the right lies between 8.9 and 9.2 degrees, on the left between 170.7 and 171. A
// touch refused at 8.9 degrees stays refused although it is released at 60. A touch accepted at 60
// and released at 5 hides the guide without firing.
INSTANTIATE_TEST_SUITE_P(
    Aims, AimLimitTest,
    ::testing::Values(AimCase{"up", 90.0f, 90.0f, 400.0f, true, true},
                      AimCase{"just_inside_the_right_bound", 9.2f, 9.2f, 400.0f, true, true},
                      AimCase{"just_inside_the_left_bound", 170.7f, 170.7f, 400.0f, true, true},
                      AimCase{"too_flat_to_the_right", 8.9f, 60.0f, 400.0f, false, false},
                      AimCase{"too_flat_to_the_left", 171.0f, 60.0f, 400.0f, false, false},
                      AimCase{"down", -60.0f, 60.0f, 20.0f, false, false},
                      AimCase{"above_the_board", 90.0f, 90.0f, 1800.0f, false, false},
                      AimCase{"released_below_the_bound", 60.0f, 5.0f, 400.0f, true, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ClassicTurnTest, ALockedAimFiresWhereItWasLockedEvenWhenTheFingerMovedALittle) {
    touchDown(aimPoint(60.0f));
    // The finger rests long enough for the guide to lock at 60 degrees.
    tick(100);
    ASSERT_TRUE(board->GetGuide()->IsLock());
    touchMove(aimPoint(62.0f));
    tick();
    touchUp(aimPoint(62.0f));
    ASSERT_EQ(board->getState(), SHOOTING);
    // 60 degrees is 1.0472 in radians and the released 62 degrees is 1.0821, so the narrow
    // tolerance tells the two apart.
    EXPECT_NEAR(board->getAimDirection().getAngle(), 60.0f * engine::PI / 180.0f, 1e-4f);
    EXPECT_EQ(countOf({"Game", "guide line", "lock", 1}), 1);
}

TEST_F(ClassicTurnTest, AShotResetsTheCountersAndHidesTheRingAndTheGameOverLine) {
    // Shown by hand, since this board has no block low enough to bring the line up. Otherwise the
    // check that it is hidden would prove nothing.
    board->showGameOverLine();
    setBalls(3);
    shoot(90.0f);
    EXPECT_EQ(board->getState(), SHOOTING);
    // Two counts run side by side: balls still to leave and balls not yet back. No frame has
    // passed since the shot, so both are at the full three.
    EXPECT_EQ(board->getBallsLeftToFire(), 3);
    EXPECT_EQ(board->getBallsNotReturned(), 3);
    EXPECT_FALSE(board->getRing()->isVisible());
    EXPECT_FALSE(board->GetGameOverLine()->isVisible());
    EXPECT_EQ(countOf({"game play scene", "action", "shoot", 3}), 1);
    EXPECT_EQ(storeInt(QuestCounters::key(QuestCounter::SHOTS)), 1);
}

TEST_F(ClassicTurnTest, OneBallLeavesEverySixFixedSteps) {
    setBalls(4);
    shoot(90.0f);
    std::vector<int> firedAt;
    int left = board->getBallsLeftToFire();
    // The four balls are out after 24 frames. The last six would reveal a fifth.
    for (int frame = 1; frame <= 30; ++frame) {
        tick();
        if (board->getBallsLeftToFire() != left) {
            left = board->getBallsLeftToFire();
            firedAt.push_back(frame);
        }
    }
    // The first ball also waits the full six steps and doesn't leave with the shot itself.
    EXPECT_EQ(firedAt, (std::vector<int>{6, 12, 18, 24}));
    EXPECT_FALSE(board->GetStartBall()->isVisible());
    EXPECT_FALSE(board->GetBallCountLabel()->isVisible());
}

TEST_F(ClassicTurnTest, TheFirstBallDownFixesTheNextLaunchPoint) {
    setBalls(3);
    // A slanted shot, so that the ball comes down somewhere other than where it started.
    shoot(70.0f);
    ASSERT_TRUE(runUntil([this] { return board->GetEndBall()->isVisible(); }));
    // Read now, because the marker of the landing point is hidden again once the next turn is set
    // up.
    float landedAt = board->GetEndBall()->getPositionX();
    EXPECT_NE(landedAt, 640.0f);
    ASSERT_TRUE(settle());
    EXPECT_FLOAT_EQ(board->GetStartBall()->getPositionX(), landedAt);
    EXPECT_FLOAT_EQ(board->getRing()->getPositionX(), landedAt);
    EXPECT_FALSE(board->GetEndBall()->isVisible());
    EXPECT_TRUE(board->GetStartBall()->isVisible());
    EXPECT_EQ(level(), 2);
}

TEST_F(ClassicTurnTest, ExtraBallsHitDuringTheVolleyJoinTheNextOne) {
    // A game owns no more balls than its level.
    GameParams::getInstance()->setCurrentLevel(4);
    setBalls(2);
    auto item = BallItem::create(board.get(), 1, 1.0f);
    item->MoveAndShowAtCell(2, LAUNCHER_COLUMN);
    board->getBallItemLayer()->addChild(item);
    shoot(90.0f);
    // Stops at the first state after the flight. The gained ball is counted there but not yet
    // added to the base, a moment that settling would pass over.
    ASSERT_TRUE(runUntil([this] { return board->getState() != SHOOTING; }));
    EXPECT_EQ(board->getState(), COLLECTING);
    EXPECT_EQ(board->getBallsGained(), 1);
    ASSERT_TRUE(settle());
    // The two owned balls and the one gained, in the board and in the save of the new turn.
    EXPECT_EQ(board->getBaseBallCount(), 3);
    EXPECT_EQ(board->getVolleySize(), 3);
    EXPECT_EQ(board->getPendingCollects(), 0);
    std::optional<ClassicSave> save = ClassicSave::readFile(CURRENT);
    ASSERT_TRUE(save);
    EXPECT_EQ(save->ball, 3);
}

struct PowerUpCase {
    int itemTag;

    friend void PrintTo(const PowerUpCase& c, std::ostream* os) {
        if (c.itemTag == Square::ITEM_DOUBLE) *os << "double";
        else if (c.itemTag == Square::ITEM_TRAJECTORY) *os << "trajectory";
        else *os << "item " << c.itemTag;
    }
};

class PowerUpPickupTest : public ClassicTurnTest, public ::testing::WithParamInterface<PowerUpCase> {};

// A pickup released from its square during a volley switches its ring on at the advance, before
// the volley size is worked out: a double collected in this turn doubles the very next volley.
TEST_P(PowerUpPickupTest, ACollectedPickupSwitchesItsRingOnForTheNextVolley) {
    bool isDouble = GetParam().itemTag == Square::ITEM_DOUBLE;
    engine::Sprite* icon = isDouble ? board->getDoubleIcon() : board->getTrajectoryIcon();
    setBalls(3);
    // Worth 1, so the first ball breaks it and sets the pickup free.
    Square* square = block(4, LAUNCHER_COLUMN, 1);
    // The icon is placed by hand instead of by the random draw, so it has to be made visible here
    // as well.
    icon->setVisible(true);
    square->SetItem(icon);
    shoot(90.0f);
    // A negative tag marks a pickup that has left its square but isn't switched on yet. After the
    // advance the tag is back to its usual value.
    ASSERT_TRUE(runUntil([icon] { return icon->getTag() < 0; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(icon->getTag(), GetParam().itemTag);
    EXPECT_EQ(board->getBaseBallCount(), 3);
    if (isDouble) {
        EXPECT_TRUE(board->getRing()->isDouble());
        // Doubling changes only the volley, 3 * 2 = 6. The base count stays 3, so nothing has to
        // be undone in it when the ring ends.
        EXPECT_EQ(board->getVolleySize(), 6);
        EXPECT_EQ(board->GetBallCountLabel()->getString(), "6");
    } else {
        EXPECT_TRUE(board->getRing()->isTranjectory());
        EXPECT_TRUE(board->GetGuide()->isTrajectory());
        EXPECT_EQ(board->getVolleySize(), 3);
    }
    // The ring runs only while aiming, and its end takes the power-up back.
    float seconds = isDouble ? Ring::DOUBLE_MAX_TIME : Ring::TRANJECTORY_MAX_TIME;
    // The time in seconds at 60 steps each, with two steps to spare for rounding.
    tick(static_cast<int>(seconds * 60.0f) + 2);
    EXPECT_FALSE(board->getRing()->isDouble());
    EXPECT_FALSE(board->getRing()->isTranjectory());
    EXPECT_EQ(board->getVolleySize(), 3);
    EXPECT_FALSE(board->GetGuide()->isTrajectory());
}

INSTANTIATE_TEST_SUITE_P(Pickups, PowerUpPickupTest,
                         ::testing::Values(PowerUpCase{Square::ITEM_DOUBLE}, PowerUpCase{Square::ITEM_TRAJECTORY}));

TEST_F(ClassicTurnTest, ACoinTouchedByTwoBallsInOneStepIsPaidOnce) {
    int64_t coinsBefore = GameParams::getInstance()->getTotalCoin();
    auto coin = CoinItem::create(board.get());
    coin->MoveAndShowAtCell(4, LAUNCHER_COLUMN);
    board->getCoinLayer()->addChild(coin);
    // A coin outside the path of the ball. It shows that the save loses just the collected coin
    // and isn't simply emptied.
    auto other = CoinItem::create(board.get());
    other->MoveAndShowAtCell(6, 1);
    board->getCoinLayer()->addChild(other);
    // Puts both coins in the file, so the shorter list read later must have been written during
    // the volley.
    board->saveGame(CURRENT);

    setBalls(1);
    shoot(90.0f);
    ASSERT_TRUE(runUntil([this] { return board->getBallsLeftToFire() == 0; }));
    std::vector<Ball*> flying = visibleBalls();
    ASSERT_EQ(flying.size(), 1u);
    // A second ball exactly on the first: both reach the coin in the same step.
    Ball* twin = BallsManager::getInstance()->getAvailableBall(1.0f);
    // The first ball is still in flight, so the pool has to hand out another one.
    ASSERT_NE(twin, flying[0]);
    // The ball's centre is in physics units while Shoot expects points, hence the conversion.
    twin->Shoot(BoardPhysics::toPoints(flying[0]->getCentre()), board->getAimDirection(), 0);
    // The twin didn't leave through the board's own firing, so it has to be added by hand to the
    // balls the volley waits for.
    board->AddEndBallNumber(1);
    ASSERT_TRUE(runUntil([&] { return !coin->IsActive(); }));
    // One coin for two touches: the first makes it inactive and the second finds nothing left to
    // pay.
    EXPECT_EQ(GameParams::getInstance()->getTotalCoin(), coinsBefore + 1);
    auto* audio = engine::NullAudio::getInstalled();
    // The sound can be checked only when the silent audio engine is installed; otherwise this
    // check is passed over.
    if (audio) {
        EXPECT_TRUE(audio->wasPlayed("Sounds/HitItems.ogg"));
    }
    // The coin list of the save keeps the other coin only.
    std::optional<ClassicSave> save = ClassicSave::readFile(CURRENT);
    ASSERT_TRUE(save);
    EXPECT_EQ(save->coinItems, (std::vector<ClassicSave::Cell>{{6, 1}}));
    ASSERT_TRUE(settle());
    // Looked at again after the turn, in case a second payment arrived late.
    EXPECT_EQ(GameParams::getInstance()->getTotalCoin(), coinsBefore + 1);
}

// However many coins a ball takes in one step, the balance and the save's coin list are written
// once for all of them.
TEST_F(ClassicTurnTest, CoinsCollectedInOneFrameArePaidAndWrittenOnce) {
    int64_t coinsBefore = GameParams::getInstance()->getTotalCoin();
    // All fifty lie on one cell, so a single ball reaches them in the same step.
    for (int i = 0; i < 50; ++i) {
        auto coin = CoinItem::create(board.get());
        coin->MoveAndShowAtCell(4, LAUNCHER_COLUMN);
        board->getCoinLayer()->addChild(coin);
    }
    auto other = CoinItem::create(board.get());
    other->MoveAndShowAtCell(6, 1);
    board->getCoinLayer()->addChild(other);
    board->saveGame(CURRENT);
    // One event carrying the sum of 50, as opposed to fifty events of 1 each.
    const SentEvent earned{GoogleAnalyticsHelper::EARN_VIRTUAL_CURRENCY, "collect coin", "coins", 50};

    setBalls(1);
    shoot(90.0f);
    // Ends at the first frame in which the balance differs. A payment spread over frames would
    // show less than 50 here.
    ASSERT_TRUE(runUntil([&] { return GameParams::getInstance()->getTotalCoin() != coinsBefore; }));
    EXPECT_EQ(GameParams::getInstance()->getTotalCoin(), coinsBefore + 50);
    EXPECT_EQ(countOf(earned), 1);
    EXPECT_EQ(screen->GetHeader()->getCoinLabel()->getString(), std::to_string(coinsBefore + 50));
    std::optional<ClassicSave> save = ClassicSave::readFile(CURRENT);
    ASSERT_TRUE(save);
    EXPECT_EQ(save->coinItems, (std::vector<ClassicSave::Cell>{{6, 1}}));
    ASSERT_TRUE(settle());
    EXPECT_EQ(GameParams::getInstance()->getTotalCoin(), coinsBefore + 50);
    EXPECT_EQ(countOf(earned), 1);
}

TEST_F(ClassicTurnTest, QuestCountersStopAtTheTopAndNeverGoBelowZero) {
    // One more shot would overflow the counter, so it has to stay where it is.
    engine::UserDefault::getInstance()->setIntegerForKey(QuestCounters::key(QuestCounter::SHOTS), std::numeric_limits<int>::max());
    // Breaking one block makes -7 + 1 = -6, which is raised to 0 before it is stored.
    engine::UserDefault::getInstance()->setIntegerForKey(QuestCounters::key(QuestCounter::BLOCKS_BROKEN), -7);
    block(3, LAUNCHER_COLUMN, 1);
    setBalls(1);
    ASSERT_TRUE(playTurn(90.0f));
    EXPECT_EQ(storeInt(QuestCounters::key(QuestCounter::SHOTS)), std::numeric_limits<int>::max());
    EXPECT_EQ(storeInt(QuestCounters::key(QuestCounter::BLOCKS_BROKEN)), 0);
}

TEST_F(ClassicTurnTest, AVolleyThatTouchesNothingForThreeHundredStepsIsEnded) {
    setBalls(1);
    shoot(90.0f);
    // This 1 and the 5 added below make up the six steps until the first ball leaves; the loop
    // counts on from there.
    int steps = 1;
    ASSERT_TRUE(runUntil([this] { return board->getBallsLeftToFire() == 0; }));
    steps += 5;
    std::vector<Ball*> flying = visibleBalls();
    ASSERT_EQ(flying.size(), 1u);
    // The ball stops in mid-air: nothing solid is touched again.
    flying[0]->setVelocity({0.0f, 0.0f});
    // The bound of 400 ends the loop even if the volley never does, and the check below then
    // fails.
    while (board->getState() == SHOOTING && steps < 400) {
        tick();
        ++steps;
    }
    EXPECT_EQ(steps, BaseGame::IDLE_STEP_LIMIT);
    EXPECT_EQ(level(), 2);
    EXPECT_EQ(board->getBaseBallCount(), 1);
    // The stuck ball left with its volley and counts nothing against the next one.
    EXPECT_TRUE(visibleBalls().empty());
    ASSERT_TRUE(settle());
    // Another complete turn shows that the abandoned ball isn't still being waited for.
    ASSERT_TRUE(playTurn(90.0f));
    EXPECT_EQ(level(), 3);
}

TEST_F(ClassicTurnTest, TheAdvanceCountsBrokenBlocksAndBestHitsInTheStore) {
    block(3, LAUNCHER_COLUMN, 1);
    // Two of its three points are taken, leaving 1, and the advance brings it from row 5 to row 4.
    block(5, LAUNCHER_COLUMN, 3);
    setBalls(3);
    ASSERT_TRUE(playTurn(90.0f));
    // The first ball breaks the lower block, the other two hit the upper one twice.
    EXPECT_EQ(storeInt(QuestCounters::key(QuestCounter::BLOCKS_BROKEN)), 1);
    EXPECT_EQ(board->getSquare(4, LAUNCHER_COLUMN)->GetValue(), 1);
    // One hit on the lower block and two on the upper one. The counters of the volley itself are
    // back at zero after the advance.
    EXPECT_EQ(board->getBestHit(), 3);
    EXPECT_EQ(storeInt(GameParams::BEST_CLASSIC_HIT_KEY), 3);
    EXPECT_EQ(GameParams::getInstance()->getBestClassicHit(), 3);
    EXPECT_EQ(board->GetCurrentHit(), 0);
    EXPECT_EQ(board->GetCurrentBlock(), 0);
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_EQ(scores[0].second, 1);  // the level just played
    EXPECT_EQ(scores[1].second, 3);  // the hits of the volley

    // A weaker volley leaves the best as it is; the next break adds to the count.
    setBalls(1);
    // The single ball breaks the remaining block with one hit, which is less than the best of 3.
    ASSERT_TRUE(playTurn(90.0f));
    EXPECT_EQ(board->getBestHit(), 3);
    EXPECT_EQ(storeInt(QuestCounters::key(QuestCounter::BLOCKS_BROKEN)), 2);
    EXPECT_EQ(storeInt(QuestCounters::key(QuestCounter::SHOTS)), 2);
}

TEST_F(ClassicTurnTest, PauseHoldsTheVolleyAtNormalSpeedAndResumeGoesOnAtItsSpeed) {
    // Sixty balls need 360 steps to leave, so firing is still going on when the pause comes.
    setBalls(60);
    shoot(90.0f);
    ASSERT_TRUE(runUntil([this] { return board->getFastForwardButton()->isVisible(); }));
    board->fastForwardClickEventListener();
    EXPECT_FLOAT_EQ(timeScale(), board->getFastScale());
    board->Pause();
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    int left = board->getBallsLeftToFire();
    // Enough steps for at least five balls to leave if the volley weren't held.
    tick(30);
    EXPECT_EQ(board->getBallsLeftToFire(), left);
    board->Resume();
    EXPECT_FLOAT_EQ(timeScale(), board->getFastScale());
    tick(30);
    EXPECT_LT(board->getBallsLeftToFire(), left);
}

TEST_F(ClassicTurnTest, AContinueEmptiesRowsOneAndTwoAndAdvances) {
    // Takes away the usual strong block, so that only the three below decide what happens.
    clearBoard();
    // This block loses the game. The one in row 2 would threaten the next turn and goes with it,
    // while the one in row 3 stays.
    block(1, 0, 500);
    block(2, 6, 500);
    block(3, 5, 500);
    ASSERT_TRUE(settle());
    shoot(90.0f);
    ASSERT_TRUE(settle());
    ASSERT_EQ(board->getState(), STOPPED);
    EXPECT_TRUE(readFile(CURRENT).empty());

    board->Continue();
    ASSERT_TRUE(settle());
    EXPECT_EQ(board->getState(), AIMING);
    EXPECT_EQ(level(), 2);
    EXPECT_EQ(blocksInRow(0), 0);
    EXPECT_EQ(blocksInRow(1), 0);
    // Came down from row 3 to row 2. Having stood in row 3 at the turn change, it brings up the
    // game-over line.
    EXPECT_EQ(board->getSquare(2, 5)->GetValue(), 500);
    EXPECT_TRUE(board->GetGameOverLine()->isVisible());
    EXPECT_TRUE(ClassicSave::readFile(CURRENT));
}

TEST_F(ClassicTurnTest, ResumeWhileAimingTakesUpASkinChosenMeanwhile) {
    GameParams::getInstance()->setCurrentOrbixType(7);  // radius 29
    // No pause went before: Resume also takes in a skin that was changed while the board was
    // waiting.
    board->Resume();
    EXPECT_EQ(board->getSkinId(), 7);
    EXPECT_FLOAT_EQ(board->getSkinRadius(), 29.0f);
    // The sprite is scaled against the standard radius, and its centre sits one radius above the
    // floor at height 0.
    EXPECT_FLOAT_EQ(board->GetStartBall()->getScale(), 29.0f / Ball::RADIUS);
    EXPECT_FLOAT_EQ(board->GetStartBall()->getPositionY(), 29.0f);
    ASSERT_TRUE(playTurn(90.0f));
    for (Ball* ball : BallsManager::getInstance()->getBalls()) EXPECT_FLOAT_EQ(ball->getRadius(), 29.0f);
}

TEST_F(ClassicTurnTest, ClearingTheBoardPaysACoinOnEveryFreeCellAndWritesACheckpoint) {
    // With the strong block gone, breaking the single block below leaves the board without any.
    clearBoard();
    block(4, LAUNCHER_COLUMN, 1);
    auto coin = CoinItem::create(board.get());
    coin->MoveAndShowAtCell(6, 0);
    board->getCoinLayer()->addChild(coin);
    auto item = BallItem::create(board.get(), 1, 1.0f);
    item->MoveAndShowAtCell(5, 6);
    board->getBallItemLayer()->addChild(item);
    shoot(90.0f);
    ASSERT_TRUE(runUntil([this] { return board->getState() == CLEARING; }));
    // The checkpoint is only noted here. It is written with the advance, once the clearing stage
    // is over.
    EXPECT_TRUE(board->isSaveCheckpointPending());
    EXPECT_EQ(storeInt(QuestCounters::key(QuestCounter::BOARD_CLEARS)), 1);
    EXPECT_TRUE(board->GetClearBanner()->isVisible());
    int frames = 0;
    // The bound keeps a stage that never ends from hanging the test.
    while (board->getState() == CLEARING && frames < 600) {
        tick();
        ++frames;
        // Every free cell without a pickup gets a coin once the banner has gone.
        if (board->getCoinLayer()->getChildrenCount() > 1 && board->getState() == CLEARING) {
            // 56 cells less the one with the ball pickup. The coin that was there before is among
            // the 55.
            EXPECT_EQ(pickupCells(board->getCoinLayer()).size(), 55u);
        }
    }
    EXPECT_NEAR(frames, 4 * 60, 3);
    EXPECT_EQ(board->getState(), ADVANCING);
    EXPECT_FALSE(board->isSaveCheckpointPending());
    EXPECT_FALSE(board->GetClearBanner()->isVisible());
    EXPECT_EQ(level(), 2);

    std::optional<ClassicSave> checkpoint = ClassicSave::readFile(CHECKPOINT);
    ASSERT_TRUE(checkpoint);
    EXPECT_TRUE(checkpoint->coinItems.empty());
    std::optional<ClassicSave> current = ClassicSave::readFile(CURRENT);
    ASSERT_TRUE(current);
    // The coins of row 0 left the board at the advance; the rest moved one row down.
    std::vector<ClassicSave::Cell> coins = pickupCells(board->getCoinLayer());
    // 55 coins less the seven of row 0 leaves 48, and the new row may bring one more.
    EXPECT_GE(coins.size(), 48u);
    EXPECT_EQ(current->coinItems, coins);
    EXPECT_EQ(checkpoint->level, current->level);
    // Checkpoint and current save describe the same turn and differ in their coins: the checkpoint
    // has none.
    EXPECT_EQ(checkpoint->squares, current->squares);
    ASSERT_TRUE(settle());
    EXPECT_EQ(board->getState(), AIMING);
}

TEST_F(ClassicTurnTest, ANewBestHitReachesTheStoreFileWhenTheVolleyPausesAndWhenItEnds) {
    // Reads the file itself and not the store in memory, where a value not yet flushed would
    // already be visible. A missing key gives -1, which can't be taken for a count.
    auto storedBestHit = [] {
        std::string path = engine::UserDefault::getInstance()->getFilePath();
        return engine::valueInt(engine::FileUtils::getInstance()->getValueMapFromFile(path),
                                GameParams::BEST_CLASSIC_HIT_KEY, -1);
    };
    block(4, LAUNCHER_COLUMN, 1000);
    setBalls(20);
    shoot(90.0f);
    ASSERT_TRUE(runUntil([this] { return board->GetCurrentHit() >= 5; }));
    board->Pause();
    // Compared with the board's own value, since the wait asks for at least five hits and not for
    // exactly five.
    EXPECT_EQ(storedBestHit(), board->getBestHit());
    board->Resume();
    ASSERT_TRUE(settle());
    // Each of the twenty balls goes straight up and hits the block once; at 1000 points the block
    // outlasts them all.
    EXPECT_EQ(board->getBestHit(), 20);
    EXPECT_EQ(storedBestHit(), 20);
}

// A pause holds the whole volley, balls on their way home too, and the resume lets it go on:
// the board never stays frozen because the volley would have ended during the pause.
TEST_F(ClassicTurnTest, APauseWhileTheLastBallRollsHomeHoldsItUntilTheResume) {
    setBalls(1);
    shoot(70.0f);
    ASSERT_TRUE(runUntil([this] {
        std::vector<Ball*> balls = visibleBalls();
        // No ball is visible in the first steps after the shot, so the list is tested for being
        // empty before its first entry is used.
        return !balls.empty() && balls[0]->getState() == Ball::STATE_GOING_HOME;
    }));
    board->Pause();
    tick(300);
    EXPECT_EQ(board->getState(), SHOOTING);
    // The ball is still counted as out, so the resumed volley has something to finish and can end
    // in the normal way.
    EXPECT_EQ(board->getBallsNotReturned(), 1);
    EXPECT_EQ(level(), 1);
    board->Resume();
    ASSERT_TRUE(settle());
    EXPECT_EQ(level(), 2);
    EXPECT_FALSE(board->isPaused());
    ASSERT_TRUE(playTurn(90.0f));
    EXPECT_EQ(level(), 3);
}

} // namespace
