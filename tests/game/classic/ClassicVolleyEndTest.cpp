#include "support/classic/ClassicFixture.hpp"

#include <cstdlib>
#include <random>

namespace {

class ClassicVolleyEndTest : public ClassicFixture {
protected:
    /// The one ball of a volley fired straight up from a quiet board, once it has left.
    Ball* fireOneBall() {
        if (!createQuietBoard(7, 1000)) return nullptr;
        setBalls(1);
        shoot(90.0f);
        if (!runUntil([this] { return board->getBallsLeftToFire() == 0; }, 60)) return nullptr;
        for (Ball* ball : BallsManager::getInstance()->getBalls()) {
            if (ball->isVisible() && ball->isFlying()) return ball;
        }
        return nullptr;
    }

    /// Runs until the volley is over; true when it ended with its ball landing on the floor
    /// (rather than by the stop of a volley that gets nowhere).
    bool volleyEndsByLanding(Ball* ball) {
        bool landed = false;
        bool ended = runUntil(
            [&] {
                landed = landed || ball->getState() == Ball::STATE_LANDED || ball->getState() == Ball::STATE_GOING_HOME;
                return board->getState() != SHOOTING;
            },
            BaseGame::PROGRESS_STEP_LIMIT + 600);
        return ended && landed;
    }
};

struct FlatLaunch {
    float height;
    float sense;

    friend void PrintTo(const FlatLaunch& c, std::ostream* os) { *os << c.height << (c.sense > 0 ? " right" : " left"); }
};

class FlatVolleyTest : public ClassicVolleyEndTest, public ::testing::WithParamInterface<FlatLaunch> {};

// A ball moving exactly along the horizontal bounces between the side walls on one line until
// a wall turns it.
TEST_P(FlatVolleyTest, ABallMovingExactlyHorizontallyLandsAndEndsTheVolley) {
    Ball* ball = fireOneBall();
    ASSERT_NE(ball, nullptr);
    const FlatLaunch c = GetParam();
    ball->setCentre(BoardPhysics::toMeters({640.0f, c.height}));
    ball->setVelocity({c.sense * Ball::SPEED / BoardPhysics::PTM_RATIO, 0.0f});
    EXPECT_TRUE(volleyEndsByLanding(ball));
    EXPECT_TRUE(settle());
    EXPECT_EQ(board->getState(), AIMING);
}

INSTANTIATE_TEST_SUITE_P(Heights, FlatVolleyTest,
                         ::testing::Values(FlatLaunch{60.0f, 1.0f}, FlatLaunch{700.0f, 1.0f}, FlatLaunch{700.0f, -1.0f},
                                           FlatLaunch{1250.0f, -1.0f}, FlatLaunch{1650.0f, 1.0f},
                                           // Resting against the top wall, as a ball that slid onto it.
                                           FlatLaunch{BaseGame::GAME_AREA_SIZE.height - Ball::RADIUS, 1.0f}));

/// Frames a volley of the soak may take: an hour of game time at fast forward.
constexpr int VOLLEY_FRAMES = 60 * 60 * 60 / 3;

/// Volleys of the soak: a modest number by default, more with ORBOLO_SOAK_VOLLEYS.
int soakVolleys() {
    const char* text = std::getenv("ORBOLO_SOAK_VOLLEYS");
    int volleys = text ? std::atoi(text) : 0;
    return volleys > 0 ? volleys : 150;
}

// Seeded shots at every valid angle over whole games: each volley ends by its balls coming home,
// never by the stop that ends a volley getting nowhere.
TEST_F(ClassicVolleyEndTest, ASeededSoakOfVolleysNeverNeedsTheStop) {
    std::mt19937 aims(20240613);
    std::uniform_real_distribution<float> degrees(9.1f, 170.9f);
    ASSERT_TRUE(createBoard());
    int games = 1;
    for (int volley = 0; volley < soakVolleys(); ++volley) {
        ASSERT_TRUE(settle()) << "volley " << volley;
        if (board->getState() == STOPPED) {
            ASSERT_TRUE(createBoard());
            ++games;
            ASSERT_TRUE(settle());
        }
        shoot(degrees(aims));
        tick();
        // Fast forward runs three fixed steps a frame: a counter that reached its limit was seen
        // at most three short of it.
        board->fastForwardClickEventListener();
        int mostIdle = 0, mostAimless = 0;
        bool ended = runUntil(
            [&] {
                mostIdle = std::max(mostIdle, board->getIdleSteps());
                mostAimless = std::max(mostAimless, board->getStepsWithoutProgress());
                return board->getState() != SHOOTING;
            },
            VOLLEY_FRAMES);
        ASSERT_TRUE(ended) << "volley " << volley << " of " << board->getVolleySize() << " balls";
        ASSERT_LT(mostIdle, BaseGame::IDLE_STEP_LIMIT - 10) << "volley " << volley;
        ASSERT_LT(mostAimless, BaseGame::PROGRESS_STEP_LIMIT - 10) << "volley " << volley;
    }
    EXPECT_GT(games, 1);
}

} // namespace
