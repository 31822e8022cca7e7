// Puzzle boards built from stages written here, played frame by frame. A shot straight up from
// the launcher's start (x 640) runs up column 4; stage row s stands on board row s + 1 when a
// fresh stage is first ready to aim.

#include "support/puzzle/PuzzleFixture.hpp"

#include "board/BoardState.hpp"
#include "board/DoubleBall.hpp"
#include "board/RotatingObstacle.hpp"
#include "economy/QuestCounters.hpp"
#include "modes/puzzle/PuzzleProgress.hpp"
#include "ui/CongratulationPopup.hpp"
#include "ui/FooterArea.hpp"
#include "ui/HeaderArea.hpp"

using PuzzleBoardTest = PuzzleFixture;

namespace {

// In degrees, the unit shoot() takes.
constexpr float UP = 90.0f;
// A block nobody reaches (column 0 of the top stage row) keeps a stage from being won.
const char* const FAR_ROW = "999 . . . . . . . .";

// Goes through the event dispatcher instead of calling the button's handler, so a hidden or
// covered button is tested as the player meets it. Both events use the same touch id and point.
void tap(const engine::Node* node) {
    engine::Vec2 point = testing_support::screenCentreOf(*node);
    engine::Director::getInstance()->getEventDispatcher()->dispatchTouchBegan(1, point);
    engine::Director::getInstance()->getEventDispatcher()->dispatchTouchEnded(1, point);
}

// Reads the stored counter, 0 when absent. The tests expect it to grow by the blocks broken in a
// turn.
int bbc() { return engine::UserDefault::getInstance()->getIntegerForKey("bbc", 0); }

} // namespace

TEST_F(PuzzleBoardTest, FreshStageStandsOnRowsOneToNine) {
    useStages({stageOf({"1 . . . . . . . .", "2", "3", "4", "5", "6", "7", "8", "9 . . . . . . . .", "10"}),
               stageOf({". . . . . . . . .", ". . . . . . . . .", "5 . . . . . . . ."})});
    skipTutorial();
    ASSERT_TRUE(openSettled(0));
    // Stage row s holds the value s + 1 in column 0, so on the board the value equals the row. The
    // tenth stage row is not on the board yet, hence nine rows loaded.
    for (int row = 1; row <= 9; ++row) EXPECT_EQ(valueAt(row, 0), row) << row;
    EXPECT_EQ(valueAt(0, 0), 0);
    EXPECT_EQ(board->getRowsLoaded(), 9);
    EXPECT_TRUE(board->GetGameOverLine()->isVisible()); // stage row 0 already stands on row 1
    EXPECT_EQ(board->getState(), AIMING);
    ASSERT_TRUE(openSettled(1));
    EXPECT_EQ(valueAt(3, 0), 5);
    // The lowest block of this stage stands on row 3, too high for the warning line.
    EXPECT_FALSE(board->GetGameOverLine()->isVisible());
}

TEST_F(PuzzleBoardTest, RemainingRowsInTheHeader) {
    struct Case {
        int rows;
        const char* title;
        const char* count;
    };
    // Nine rows are on the board at the start, so 11 leave 2 to come, 10 leave 1 with the title in
    // the singular, and 9 leave none, which hides the title.
    for (Case c : {Case{11, "Remain rows", "2"}, Case{10, "Remain row", "1"}, Case{9, nullptr, nullptr}}) {
        SCOPED_TRACE(c.rows);
        useStages({stageOf({". . . . 5"}, static_cast<size_t>(c.rows))});
        skipTutorial();
        ASSERT_TRUE(openSettled(0));
        HeaderArea* header = screen->GetHeader();
        EXPECT_EQ(header->getRowsTitle()->isVisible(), c.title != nullptr);
        if (c.title) {
            EXPECT_EQ(header->getRowsTitle()->getString(), c.title);
            EXPECT_EQ(header->getRowsLabel()->getString(), c.count);
        }
        EXPECT_EQ(header->getStageLabel()->getString(), "Stage: 1");
    }
}

TEST_F(PuzzleBoardTest, BonusBallsJoinTheFifty) {
    useStages({stageOf({". . . . 5"})});
    skipTutorial();
    for (int bonus : {0, 7}) {
        ASSERT_TRUE(openSettled(0, bonus));
        EXPECT_EQ(board->getVolleySize(), 50 + bonus);
        EXPECT_EQ(board->getBaseBallCount(), 50 + bonus);
        // Opening a stage takes up its save, so without this the second pass would resume the game
        // of 50 balls instead of starting one with 57.
        PuzzleSave::erase();
    }
}

TEST_F(PuzzleBoardTest, BlockLeftInRowOneLosesAtTheTurnChange) {
    useStages({stageOf({"99 . . . . . . . ."})});
    skipTutorial();
    ASSERT_TRUE(openSettled(0));
    // The volley runs up column 4 and misses the block in column 0, which stands on row 1 and has
    // no row left to move down to.
    ASSERT_TRUE(playTurn(UP));
    EXPECT_EQ(board->getState(), STOPPED);
    ASSERT_TRUE(board->getOutcome());
    EXPECT_FALSE(board->getOutcome()->won);
    // A lost stage must not be resumed, so its save is gone.
    EXPECT_TRUE(saveFile().empty());
    EXPECT_EQ(countOf({"Puzzle", "stage 1", "failed", 1}), 1);
}

TEST_F(PuzzleBoardTest, BlocksOfATurnScoreTenTwentyThirty) {
    // Three 1s up column 4, then a 60 that the rest of the volley leaves at 13.
    useStages({stageOf({".", ".", ".", ". . . . 1", ". . . . 1", ". . . . 1", ". . . . 60", FAR_ROW})});
    skipTutorial();
    ASSERT_TRUE(openSettled(0));
    ASSERT_TRUE(playTurn(UP));
    // The blocks broken in one turn give 10, 20 and 30 points, together 60.
    EXPECT_EQ(board->getScore(), 60);
    // Three of the 50 balls are spent on the 1s and the other 47 hit the 60 once each: 60 - 47 =
    // 13. It started on row 7 and is read on row 6, after the turn change.
    EXPECT_EQ(valueAt(6, 4), 13);
    EXPECT_EQ(bbc(), 3);
    ASSERT_TRUE(playTurn(UP));
    EXPECT_EQ(board->getScore(), 70); // the count starts again: the next block is worth 10
    EXPECT_EQ(screen->GetHeader()->getValueLabel()->getString(), "70");
}

TEST_F(PuzzleBoardTest, LastBlockMidVolleyWinsASecondLaterWithoutATurnChange) {
    useStages({stageOf({".", ".", ".", ". . . . 3"})});
    skipTutorial();
    ASSERT_TRUE(openSettled(0));
    int rowsBefore = board->getRowsLoaded();
    shoot(UP);
    // The board stops as soon as the last block breaks, while balls are still in the air, but the
    // outcome is only decided later. The checks on both sides of the delay find none after 55
    // frames and one after 65.
    ASSERT_TRUE(runUntil([this] { return board->getState() == STOPPED; }));
    EXPECT_FALSE(board->getOutcome());
    EXPECT_FALSE(screen->GetFooter()->getCollectButton()->isVisible());
    tick(55);
    EXPECT_FALSE(board->getOutcome());
    tick(10);
    ASSERT_TRUE(board->getOutcome());
    EXPECT_TRUE(board->getOutcome()->won);
    // The only block gives 10 points, the most this stage can yield, so the win has three stars.
    EXPECT_EQ(board->getOutcome()->stars, 3);
    EXPECT_TRUE(board->getOutcome()->rewarded);
    // The row count is the sign that no turn change ran.
    EXPECT_EQ(board->getRowsLoaded(), rowsBefore);
    EXPECT_EQ(bbc(), 1); // the last turn counts, though no turn change ran
    EXPECT_TRUE(saveFile().empty());
    EXPECT_EQ(PuzzleProgress::read().stars(), std::vector<int>{3});
    EXPECT_EQ(storeInt(GameParams::BEST_PUZZLE_LEVEL_KEY), 1);
    EXPECT_EQ(scores, (std::vector<std::pair<std::string, int64_t>>{{PuzzleGame::STAR_LEADERBOARD, 3}}));
    EXPECT_EQ(countOf({"Puzzle", "stage 1", "success", 3}), 1);
    tick(120); // the balls come home to a decided board: nothing changes
    EXPECT_EQ(board->getState(), STOPPED);
    EXPECT_FALSE(board->acceptsPause());
}

TEST_F(PuzzleBoardTest, SecondWinOfAStageWithNoMoreStarsIsNotRewarded) {
    useStages({stageOf({".", ".", ".", ". . . . 1"})});
    skipTutorial();
    for (bool first : {true, false}) {
        ASSERT_TRUE(openSettled(0));
        ASSERT_TRUE(playTurn(UP));
        ASSERT_TRUE(board->getOutcome());
        // The first win raises the stage from no stars to three. The second reaches three again,
        // which improves nothing.
        EXPECT_EQ(board->getOutcome()->rewarded, first);
    }
    EXPECT_EQ(PuzzleProgress::read().stars(), std::vector<int>{3});
}

TEST_F(PuzzleBoardTest, StarsAtBothThresholds) {
    // Four blocks: three stars from 100 points on, two from 70.
    struct Case {
        int score;
        int stars;
    };
    for (Case c : {Case{100, 3}, Case{99, 2}, Case{70, 2}, Case{69, 1}, Case{10, 1}}) {
        EXPECT_EQ(PuzzleGame::starsFor(c.score, 4), c.stars) << c.score;
    }
    // In both examples the mark for three stars is the score for breaking every block in a single
    // turn: 10 + 20 + 30 + 40 = 100 for four blocks, and 10 + 20 and so on up to 100 = 550 for
    // ten.
    EXPECT_EQ(PuzzleGame::starsFor(550, 10), 3);
    EXPECT_EQ(PuzzleGame::starsFor(549, 10), 2);
}

TEST_F(PuzzleBoardTest, BombInACornerBreaksItsTwoNeighbours) {
    useStages({stageOf({".", ".", ".", ".", ".", ".", ".", "5 5 . . . . . . 9", "b1 5 . . . . . . ."})});
    skipTutorial();
    ASSERT_TRUE(openSettled(0));
    ASSERT_EQ(valueAt(9, 0), 1);
    // The bomb has the value 1, so one decrement sets it off. Its neighbours lose their whole
    // value of 5, not one point, and the 9 at the far end of row 8 keeps the stage from being won.
    board->getSquare(9, 0)->Decrement();
    EXPECT_EQ(valueAt(9, 0), 0);
    EXPECT_EQ(valueAt(8, 0), 0);
    EXPECT_EQ(valueAt(9, 1), 0);
    EXPECT_EQ(valueAt(8, 1), 5); // diagonal
    // Counts broken blocks: the bomb and its two neighbours.
    EXPECT_EQ(board->GetCurrentBlock(), 3);
}

TEST_F(PuzzleBoardTest, AdjacentBombsBreakEachOthersNeighbours) {
    useStages({stageOf({".", ".", ".", ". . . 9 9 9 .", ". . . 9 b1 b9 9 .", ". . . 9 9 9 .", FAR_ROW})});
    skipTutorial();
    ASSERT_TRUE(openSettled(0));
    // The bomb at (5, 4) breaks the one at (5, 5) outright although that has the value 9, and the
    // second one then breaks its own neighbours. The first bomb is among those, so one that has
    // already gone off must not go off again, or the chain would never end.
    board->getSquare(5, 4)->Decrement();
    for (auto [row, col] : {std::pair{5, 3}, {4, 4}, {6, 4}, {5, 5}, {5, 6}, {4, 5}, {6, 5}}) {
        EXPECT_EQ(valueAt(row, col), 0) << row << "," << col;
    }
    // These two touch the first bomb only at a corner and the second not at all.
    EXPECT_EQ(valueAt(4, 3), 9);
    EXPECT_EQ(valueAt(6, 3), 9);
}

TEST_F(PuzzleBoardTest, BrickHoldsOnceThenBreaks) {
    useStages({stageOf({".", ".", ".", ". . . . k2", ".", ".", ".", FAR_ROW})});
    skipTutorial();
    ASSERT_TRUE(openSettled(0));
    Brick* brick = board->getBrick(4, 4);
    shoot(UP);
    // The first hit freezes the brick instead of lowering its value, so the rest of the volley
    // cannot break it.
    ASSERT_TRUE(runUntil([&] { return brick->isFrozen(); }));
    EXPECT_EQ(brick->GetValue(), 2);
    ASSERT_TRUE(settle());
    // The brick is looked up again by its cell, one row lower after the turn change. It is no
    // longer frozen but still counts as broken, so the next hit finishes it.
    Brick* moved = board->getBrick(3, 4);
    EXPECT_EQ(moved->GetValue(), 2);
    EXPECT_TRUE(moved->IsBroken());
    EXPECT_FALSE(moved->isFrozen());
    ASSERT_TRUE(playTurn(UP));
    // Row 2 is where the brick would stand had it survived the second volley.
    EXPECT_EQ(valueAt(2, 4), 0);
}

TEST_F(PuzzleBoardTest, LaserClearsAHitOffItsRow) {
    useStages({stageOf({".", ".", ".", "3 . . . L1 . . . 1", ".", FAR_ROW})});
    skipTutorial();
    ASSERT_TRUE(openSettled(0));
    shoot(UP);
    // Stopping in the frame in which the 1 breaks lets the next check see the first shot of the
    // laser alone: the 3 at the other end has lost exactly one.
    ASSERT_TRUE(runUntil([this] { return valueAt(4, 8) == 0; }, 600));
    EXPECT_EQ(valueAt(4, 0), 2);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(board->activeItems().empty()); // fired: gone with the row move
    // The beams have a layer of their own, which has to be emptied along with the items.
    EXPECT_EQ(board->getLaserLayer()->getChildrenCount(), 0u);
}

TEST_F(PuzzleBoardTest, TutorialShotOnlyInItsRangeAndAlongItsLine) {
    useStages({stageOf({".", ".", ".", ". . . . 5", FAR_ROW})});
    ASSERT_TRUE(openSettled(0));
    EXPECT_TRUE(board->isTutorial());
    // The default here is true, so the check passes only if opening the tutorial has stored false.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey(PuzzleGame::FIRST_TUTORIAL_KEY, true));
    ASSERT_TRUE(board->getTutorialPicture());
    // Shots at 20 and 55 degrees are ignored and the board keeps aiming. The one at 30 degrees is
    // accepted, but the balls leave along the fixed tutorial direction, not at the angle given.
    shoot(20.0f); // 0.35 rad
    tick();
    EXPECT_EQ(board->getState(), AIMING);
    shoot(55.0f); // 0.96 rad
    tick();
    EXPECT_EQ(board->getState(), AIMING);
    shoot(30.0f);
    tick();
    EXPECT_EQ(board->getState(), SHOOTING);
    EXPECT_EQ(board->getAimDirection(), PuzzleGame::TUTORIAL_DIRECTION);
    EXPECT_FALSE(board->getTutorialPicture());
    // Winning the tutorial stage (here through the turn change: no hit follows these breaks)
    // opens the congratulation.
    board->getSquare(4, 4)->Break(false);
    board->getSquare(5, 0)->Break(false);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(board->getOutcome());
    bool congratulated = false;
    // The popup has no accessor, so it is looked for by type among the children of the screen.
    for (const auto& child : screen->getChildren()) congratulated |= dynamic_cast<CongratulationPopup*>(child.get()) != nullptr;
    EXPECT_TRUE(congratulated);
    // The next play of stage 0 has no tutorial.
    ASSERT_TRUE(openSettled(0));
    EXPECT_FALSE(board->isTutorial());
}

TEST_F(PuzzleBoardTest, CollectEndsTheVolleyOnceASecondLater) {
    useStages({stageOf({".", ".", ".", ". . . . 999", ".", ".", ".", FAR_ROW, "1", "1", "1"})});
    skipTutorial();
    ASSERT_TRUE(openSettled(0));
    // The stage has eleven rows and nine are loaded, which leaves one for each of the two turn
    // changes below.
    int rows = board->getRowsLoaded();
    shoot(UP);
    // Twenty of the 50 balls are out at this point; collecting drops the 30 not yet fired.
    ASSERT_TRUE(runUntil([this] { return board->getBallsLeftToFire() == 30; }));
    EXPECT_TRUE(screen->GetFooter()->getCollectButton()->isVisible());
    tap(screen->GetFooter()->getCollectButton());
    EXPECT_FALSE(screen->GetFooter()->getCollectButton()->isVisible());
    board->ForceNextLevel(); // a second press does nothing more
    EXPECT_EQ(board->getBallsLeftToFire(), 0);
    tick(50);
    // The turn does not end at the press: after 50 frames the board still counts as shooting.
    EXPECT_EQ(board->getState(), SHOOTING);
    ASSERT_TRUE(settle());
    // Exactly one more row shows that the second press did not cause a turn change of its own.
    EXPECT_EQ(board->getRowsLoaded(), rows + 1);
    EXPECT_EQ(board->getBallsNotReturned(), 0);
    // The next volley is whole: it ends when its own balls are home, with one turn change.
    ASSERT_TRUE(playTurn(UP));
    EXPECT_EQ(board->getRowsLoaded(), rows + 2);
    EXPECT_EQ(board->getBallsNotReturned(), 0);
    EXPECT_EQ(board->getState(), AIMING);
}

TEST_F(PuzzleBoardTest, UndoAndReplayResumeTheTurnsStart) {
    useStages({stageOf({".", ".", ".", ". . . . 1", ". . . . 1", ". . . . 90", ".", FAR_ROW, "1"})});
    skipTutorial();
    ASSERT_TRUE(openSettled(0));
    ASSERT_TRUE(playTurn(UP));
    ASSERT_EQ(board->getScore(), 30);
    std::vector<int> values;
    for (int col = 0; col < PuzzleGame::COLUMNS; ++col) values.push_back(valueAt(4, col));
    float launcher = board->GetStartBall()->getPositionX();
    shoot(UP);
    // The two 1s took two balls of the first volley, so the other 48 brought the 90 down to 42.
    // The second volley breaks it and adds 10, which puts the score past 30 in the middle of the
    // turn.
    ASSERT_TRUE(runUntil([this] { return board->getScore() > 30; }));
    board->Replay();
    tick();
    // Replay() puts a new scene in place, and the tick lets the director switch to it. The old
    // pointer belongs to the scene that was left, so the board has to be fetched again before it
    // is used.
    board = static_cast<PuzzleGame*>(static_cast<GamePlayScene*>(engine::Director::getInstance()->getRunningScene())->GetGame());
    ASSERT_TRUE(settle());
    // Back to the 10 + 20 points and two broken blocks of the turn's start; what the interrupted
    // volley scored is gone.
    EXPECT_EQ(board->getScore(), 30);
    EXPECT_EQ(board->GetCurrentBlock(), 2);
    EXPECT_EQ(board->getBonusBalls(), 0);
    EXPECT_FLOAT_EQ(board->GetStartBall()->getPositionX(), launcher);
    for (int col = 0; col < PuzzleGame::COLUMNS; ++col) EXPECT_EQ(valueAt(4, col), values[static_cast<size_t>(col)]);
    EXPECT_EQ(countOf({"Puzzle", "stage 1", "undo", 1}), 1);
}

TEST_F(PuzzleBoardTest, SaveIsTakenUpOnlyByItsOwnStage) {
    useStages({stageOf({".", ".", ".", ". . . . 1", ".", FAR_ROW}), stageOf({".", ". . . . 1", FAR_ROW}),
               stageOf({". . 4"})});
    skipTutorial();
    ASSERT_TRUE(openSettled(1));
    ASSERT_TRUE(playTurn(UP));
    ASSERT_EQ(board->getScore(), 10);
    // Opening another stage writes a save of its own, so this one is kept aside and written back
    // afterwards.
    engine::ValueMap stage1 = saveFile();
    ASSERT_TRUE(openSettled(0)); // another stage's save: a fresh start
    EXPECT_EQ(board->getScore(), 0);
    EXPECT_EQ(valueAt(4, 4), 1);
    engine::FileUtils::getInstance()->writeValueMapToFile(stage1, PuzzleSave::path());
    ASSERT_TRUE(openSettled(1));
    EXPECT_EQ(board->getScore(), 10);
    // With three stages, index 7 becomes 2. The save has to carry 2 as well, because a save is
    // only taken up by the stage it names. The header counts from 1 and shows 3.
    ASSERT_TRUE(openSettled(7)); // past the table: the last stage, saved as itself
    EXPECT_EQ(board->getStage(), 2);
    EXPECT_EQ(engine::valueInt(saveFile(), "level"), 2);
    EXPECT_EQ(screen->GetHeader()->getStageLabel()->getString(), "Stage: 3");
}

TEST_F(PuzzleBoardTest, EveryPieceSurvivesSaveAndRestore) {
    useStages({stageOf({".", ".", "2 t1:3 b4 k5 . . . . .", "+ L1 L2 L3 s w-3 v4 r .", ".", FAR_ROW})});
    skipTutorial();
    ASSERT_TRUE(openSettled(0));
    engine::ValueMap before;
    board->describe(before);
    // One item for each of the eight symbols in the upper row; the four blocks below it are
    // compared through their own list.
    ASSERT_EQ(before["items"].asValueVector().size(), 8u);
    // Opening the same stage again restores it from the save that the first opening wrote.
    ASSERT_TRUE(openSettled(0));
    engine::ValueMap after;
    board->describe(after);
    EXPECT_EQ(after["blocks"], before["blocks"]);
    EXPECT_EQ(after["grid"], before["grid"]);
    // Rotating obstacles need not stand at the same angle when the two states are taken, so the
    // angle is left out. The state is passed by value, so the originals stay whole.
    auto withoutAngles = [](engine::ValueMap state) {
        engine::ValueVector items = state["items"].asValueVector();
        for (engine::Value& item : items) item.asValueMap().erase("angle");
        return items;
    };
    EXPECT_EQ(withoutAngles(after), withoutAngles(before));
}

TEST_F(PuzzleBoardTest, HitPickupIsNotSaved) {
    useStages({stageOf({".", ".", ". + . . + . . . .", ".", FAR_ROW})});
    skipTutorial();
    ASSERT_TRUE(openSettled(0));
    std::vector<Item*> items = board->activeItems();
    ASSERT_EQ(items.size(), 2u);
    // Stands in for a ball hitting the pickup in column 1. Only the one in column 4 may be saved;
    // with both, the hit one would be back after a resume.
    static_cast<BallItem*>(items[0])->Drop();
    board->saveGame();
    engine::ValueVector saved = saveFile()["ballItem"].asValueVector();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(engine::valueInt(saved[0].asValueMap(), "c"), 4);
}

TEST_F(PuzzleBoardTest, DamagedSaveStartsTheStageFresh) {
    useStages({stageOf({".", ".", ".", ". . . . 1", ".", FAR_ROW})});
    skipTutorial();
    ASSERT_TRUE(openSettled(0));
    ASSERT_TRUE(playTurn(UP));
    engine::ValueMap damaged = saveFile();
    // The list of squares is now too short for the grid. The save is refused as a whole, so the
    // score of 10 is not kept either and the broken 1 is back on row 4.
    damaged["square"].asValueVector().resize(10);
    engine::FileUtils::getInstance()->writeValueMapToFile(damaged, PuzzleSave::path());
    ASSERT_TRUE(openSettled(0));
    EXPECT_EQ(board->getScore(), 0);
    EXPECT_EQ(valueAt(4, 4), 1);
}

TEST_F(PuzzleBoardTest, StagesThatCannotBeLoadedGiveNoScreen) {
    StageGrid empty = stageOf({". . . . 0"}); // a cell valued 0 places no block
    useStages({empty});
    EXPECT_FALSE(GamePlayScene::createPuzzleScene(0, 0));
    // One stage at offset 8, whose record has 8 rows and then a run count without its type. The
    // length 10 is passed because the bytes contain zeros.
    useStageBytes(std::string("\x01\x00\x00\x00\x08\x00\x00\x00\x08\x01", 10)); // a record ending early
    EXPECT_FALSE(GamePlayScene::createPuzzleScene(0, 0));
    useStages({stageOf({". 1"})});
    // The stage file is good this time, as the next line shows, so only the negative index can be
    // the reason for the refusal.
    EXPECT_FALSE(GamePlayScene::createPuzzleScene(-1, 0));
    EXPECT_TRUE(GamePlayScene::createPuzzleScene(0, 0));
}

TEST_F(PuzzleBoardTest, NoPauseOnceDecided) {
    useStages({stageOf({".", ".", ".", ". . . . 1"})});
    skipTutorial();
    ASSERT_TRUE(openSettled(0));
    EXPECT_TRUE(board->acceptsPause());
    shoot(UP);
    ASSERT_TRUE(runUntil([this] { return board->getState() == STOPPED; }));
    size_t children = screen->getChildrenCount();
    // Pausing is already refused while the outcome is still pending, not just once it is shown.
    EXPECT_FALSE(board->acceptsPause());
    tap(screen->GetHeader()->getPauseButton());
    // A pause popup would have been added as one more child.
    EXPECT_EQ(screen->getChildrenCount(), children);
}

// The beam of a row laser rides with it as the rows slide down at a turn change.
TEST_F(PuzzleBoardTest, LaserBeamSlidesDownWithItsRow) {
    // The laser is in column 2 and the volley runs up column 4, so it is not hit and is still
    // there when the rows move.
    useStages({stageOf({".", ".", ".", ". . L1 . . . . . .", ".", FAR_ROW})});
    skipTutorial();
    ASSERT_TRUE(openSettled(0));
    ASSERT_EQ(board->activeItems().size(), 1u);
    auto* laser = static_cast<Laser*>(board->activeItems().front());
    shoot(UP);
    ASSERT_TRUE(runUntil([this] { return board->getState() == ADVANCING; }));
    tick(10); // part of the way down
    engine::Vec2 centre = laser->getParent()->convertToWorldSpace(laser->getPosition());
    // Makes sure that the laser has not reached its new cell yet; at rest the beam could match
    // even if it had not moved along.
    ASSERT_GT(centre.y, board->convertToWorldSpace(board->CellToPixel(laser->GetRow(), 0)).y) << "still sliding";
    engine::Sprite* beam = laser->getHorizontalBeam();
    ASSERT_NE(beam, nullptr);
    // The beam and the laser can have different parents, so their heights are compared in world
    // space.
    EXPECT_NEAR(beam->getParent()->convertToWorldSpace(beam->getPosition()).y, centre.y, 0.5f);
}
