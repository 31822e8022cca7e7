#include "support/classic/ClassicFixture.hpp"

#include <csignal>
#include <random>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using ClassicSaveCrashTest = ClassicFixture;

/// Turns the board into one of two recognisable turns: level 100 + `turn`, its blocks and
/// balls marked with the turn too.
void becomeTurn(ClassicGame* board, int turn) {
    GameParams::getInstance()->setCurrentLevel(100 + turn);
    board->setBaseBallCount(10 + turn);
    for (int row = 0; row < ClassicGame::ROWS; ++row) {
        for (int col = 0; col < ClassicGame::COLUMNS; ++col) {
            board->getSquare(row, col)->InitialValue((row * ClassicGame::COLUMNS + col + 1) * (turn + 1));
        }
    }
}

// A child process writes the current save over and over, alternating between two turns, and is
// killed at random moments. Whatever moment it dies, the file it leaves is a complete save of
// one of the two turns, and a new board restores it.
TEST_F(ClassicSaveCrashTest, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewTurn) {
    ASSERT_TRUE(createBoard());
    ASSERT_TRUE(settle());
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> delayMicros(0, 15000);
    int newerTurnsLeft = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        becomeTurn(board.get(), 0);
        board->saveGame(CURRENT);
        // The child says each save it has finished; every other round is killed only after the
        // first, so that kills also come after a newer turn is on disk however slow the machine.
        int finished[2];
        ASSERT_EQ(pipe(finished), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(finished[0]);
            for (int turn = 1;; turn = 1 - turn) {
                becomeTurn(board.get(), turn);
                board->saveGame(CURRENT);
                char done = 1;
                (void)!write(finished[1], &done, 1);
            }
        }
        close(finished[1]);
        char done = 0;
        if (round % 2 == 1) {
            ASSERT_EQ(read(finished[0], &done, 1), 1);
        }
        usleep(static_cast<useconds_t>(delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        close(finished[0]);

        std::optional<ClassicSave> save = ClassicSave::readFile(CURRENT);
        ASSERT_TRUE(save);
        int turn = save->level - 100;
        ASSERT_TRUE(turn == 0 || turn == 1) << save->level;
        EXPECT_EQ(save->ball, 10 + turn);
        for (int i = 0; i < ClassicSave::CELLS; ++i) {
            ASSERT_EQ(engine::valueInt(save->squares[static_cast<size_t>(i)], "val"), (i + 1) * (turn + 1));
        }
        newerTurnsLeft += turn;
    }
    // The restored board is the turn the file holds.
    std::optional<ClassicSave> last = ClassicSave::readFile(CURRENT);
    ASSERT_TRUE(last);
    ASSERT_TRUE(createBoard());
    EXPECT_EQ(GameParams::getInstance()->getCurrentLevel(), last->level);
    EXPECT_EQ(board->getSquare(7, 6)->GetValue(), engine::valueInt(last->squares.back(), "val"));
    // Some kills came after the child had written the other turn.
    EXPECT_GT(newerTurnsLeft, 0);
}

} // namespace
