/*
 * Runs short scripts through a ScriptDriver that has the board commands registered, against a real
 * board ticked frame by frame. A script shoots, settles until the board aims again and checks
 * values of the state dump by names such as board.state; a failing line makes run() return false
 * and leaves its message in `errors`. Most tests use the fixture's Classic board, and one puts
 * PlainBoard on screen to show that the commands work through BaseGame alone. A fresh board is
 * still advancing, so scripts settle before they shoot.
 */
#include "BoardScript.hpp"
#include "ScriptDriver.hpp"

#include "support/classic/ClassicFixture.hpp"

#include "ui/PopupLayer.hpp"
#include "board/BoardSettings.hpp"

#include "engine/core/EventListenerTouchOneByOne.hpp"

#include <sstream>

namespace {

/// A board of no mode of the game, on the shared turn alone: balls drawn at 0.85 of the skin,
/// no rows; a volley ends with the launcher where the first ball came down, and it aims again.
class PlainBoard : public BaseGame {
public:
    // Returns null if the board cannot be set up. The launcher is placed after initBoard, because
    // ballRadius() depends on the ball scale given there, and before the first turn is opened for
    // aiming.
    static engine::RefPtr<PlainBoard> create() {
        engine::RefPtr<PlainBoard> board(new PlainBoard());
        BoardSettings settings;
        settings.ballScale = 0.85f;
        if (!board->initBoard(settings)) return nullptr;
        board->setBallPosition(GAME_AREA_SIZE.width / 2.0f, board->ballRadius());
        board->startTurns();
        board->turnReady();
        return board;
    }

    void Replay() override {}
    void onHit() override {}
    // Row 2, column 3 gives x = 68 + 342 = 410 and y = 558 + 228 = 786.
    engine::Vec2 CellToPixel(int row, int col) override { return {68.0f + 114.0f * col, 558.0f + 114.0f * row}; }
    // The inverse, with the row returned in x and the column in y: (410, 786) gives (2, 3). The
    // casts cut towards zero, so a point less than one cell below or left of the origin still
    // counts as row or column 0.
    engine::Vec2 PixelToCell(engine::Vec2 point) override {
        return {static_cast<float>(static_cast<int>((point.y - 558.0f) / 114.0f)),
                static_cast<float>(static_cast<int>((point.x - 68.0f) / 114.0f))};
    }
    int lastRow() const override { return -1; }
    void ballContact(Ball* ball, engine::Node* other) override {
        markLanding(ball, other);
        ball->BeginContact(other);
    }
    // The base writes the shared values first; the mode is added on top, for scripts to check as
    // board.mode.
    void describe(engine::ValueMap& state) const override {
        BaseGame::describe(state);
        state["mode"] = "plain";
    }

protected:
    // Places the launcher for the next shot before aiming opens again; without turnReady() a
    // script's settle would wait for an aim that never comes.
    void onVolleyEnded() override {
        prepareLauncher();
        turnReady();
    }

private:
    PlainBoard() = default;
};

class BoardScriptTest : public ClassicFixture {
protected:
    void SetUp() override {
        ClassicFixture::SetUp();
        registerBoardScript(driver);
        ASSERT_TRUE(createBoard());
    }

    bool run(const std::string& text) {
        // Cleared for each run, so a test finds messages of its latest script only. The name
        // "board.txt" is what the messages start with, as in "board.txt:1:".
        errors.str("");
        return driver.run(text, "board.txt", errors);
    }

    // A frame of the script is one tick of the real director, so settling moves the running scene
    // on.
    ScriptDriver driver{FRAME, [] {
                            engine::Director::getInstance()->tick(FRAME);
                            return std::string();
                        }};
    std::ostringstream errors;
};

TEST_F(BoardScriptTest, ShootsAtTheGivenAngleAndSettlesAtTheNextAim) {
    ASSERT_TRUE(run("settle\n"
                    "expect board.state == AIMING\n"
                    "expect board.level == 1\n"
                    "shoot 60\n"
                    "expect board.state == SHOOTING\n"
                    "expect board.ballsLeft == 1\n"
                    "settle 60\n"
                    "expect board.state == AIMING\n"
                    "expect board.level == 2\n"))
        << errors.str();
    // Scripts give degrees and the board keeps radians: 60 becomes about 1.0472.
    EXPECT_NEAR(board->getAimDirection().getAngle(), 60.0f * engine::PI / 180.0f, 1e-4f);
}

TEST_F(BoardScriptTest, ShootsTowardsTheWallsFromALauncherBesideThem) {
    // The two places mirror each other about the middle at 640. From the left one the shot goes
    // left at 170 degrees, from the right one right at 10, so the ball starts towards the wall
    // beside it.
    for (float x : {29.0f, 1251.0f}) {
        ASSERT_TRUE(run("settle\n")) << errors.str();
        board->setBallPosition(x, board->getSkinRadius());
        ASSERT_TRUE(run(x < 640.0f ? "shoot 170\n" : "shoot 10\n")) << errors.str();
        EXPECT_EQ(board->getState(), SHOOTING) << x;
        ASSERT_TRUE(run("settle\n")) << errors.str();
    }
}

TEST_F(BoardScriptTest, ClassicOpensAGameScreenWithTheStartBonus) {
    // Removes a kept game, so the level comes from the bonus alone: 20 on top of the first level
    // and the first ball gives 21 of both.
    ClassicSave::erase(CURRENT);
    ASSERT_TRUE(run("classic 20\n"
                    "expect scene == GamePlayScene\n"
                    "expect board.level == 21\n"
                    "expect board.baseBalls == 21\n"
                    "settle\n"
                    "expect board.state == AIMING\n"))
        << errors.str();
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), screen.get());
    EXPECT_EQ(GameParams::getInstance()->getGameType(), GameMode::CLASSIC);
    EXPECT_FALSE(run("classic twenty\n"));
}

TEST_F(BoardScriptTest, ShootFailsWhenTheBoardIsNotAiming) {
    // Nothing has settled yet, so the angle is fine and the board's state is the reason given. The
    // next script settles first, which leaves the malformed word as the cause.
    EXPECT_FALSE(run("shoot 90\n"));
    EXPECT_NE(errors.str().find("not waiting for an aim (ADVANCING)"), std::string::npos) << errors.str();
    EXPECT_FALSE(run("settle\nshoot ninety\n"));
    EXPECT_NE(errors.str().find("malformed"), std::string::npos) << errors.str();
}

TEST_F(BoardScriptTest, SettleFailsWhenTheBoardStaysBusy) {
    // A shot at 10 degrees climbs with only about 0.17 of its speed, so the ball is still out when
    // the half second is up.
    ASSERT_TRUE(run("settle\nshoot 10\n"));
    EXPECT_FALSE(run("settle 0.5\n"));
    EXPECT_NE(errors.str().find("still busy after 0.5 s"), std::string::npos) << errors.str();
}

// An aim the board cannot take is an error naming the range, not a shot that silently never
// leaves; so is a shot the board let go by.
TEST_F(BoardScriptTest, ShotsOutsideTheAimRangeOrNotTakenFail) {
    ASSERT_TRUE(run("settle\n")) << errors.str();
    // 9 and 171 fall just outside the two limits, -90 and 270 both point straight down, and 1e300
    // is a readable number far out of range. The message repeats the angle as it was written.
    for (const char* degrees : {"0", "-90", "180", "9", "171", "270", "1e300"}) {
        EXPECT_FALSE(run(std::string("shoot ") + degrees + "\n")) << degrees;
        EXPECT_NE(errors.str().find("board.txt:1: shoot: " + std::string(degrees) +
                                    " degrees is outside the aim, which lies strictly between 9.06 and 170.83 degrees"),
                  std::string::npos)
            << errors.str();
        EXPECT_EQ(board->getState(), AIMING) << degrees;
    }
    // A popup over the board takes the touch: the board fires nothing.
    engine::RefPtr<engine::Node> cover = engine::Node::create();
    auto swallow = engine::EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    // Returning true claims the touch, and with swallowing on it goes no further to the board
    // below.
    swallow->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallow, cover.get());
    screen->addChild(cover, PopupLayer::POPUP_Z);
    EXPECT_FALSE(run("shoot 90\n"));
    EXPECT_NE(errors.str().find("shoot: the board did not take the shot"), std::string::npos) << errors.str();
    cover->removeFromParent();
    // With the cover gone, 9.1 is taken: it lies just inside the lower limit of 9.06.
    ASSERT_TRUE(run("shoot 9.1\nexpect board.state == SHOOTING\n")) << errors.str();
}

TEST_F(BoardScriptTest, StartBonusesAndSettleTimesAreBounded) {
    // 100001 is one more than the largest bonus, which is accepted below and opens level 100001.
    for (const char* line : {"classic 2147483647", "classic 100001", "classic -1", "settle 1e300", "settle 86401"}) {
        EXPECT_FALSE(run(std::string(line) + "\n")) << line;
        EXPECT_NE(errors.str().find("board.txt:1: malformed line"), std::string::npos) << line << ": " << errors.str();
    }
    ClassicSave::erase(CURRENT);
    ASSERT_TRUE(run("classic 100000\nexpect board.level == 100001\n")) << errors.str();
}

TEST_F(BoardScriptTest, TheBoardSectionShowsTheGridThePickupsAndTheCounts) {
    ASSERT_TRUE(run("settle\n"));
    // Empties the squares the board began with, so the dump holds what is placed here.
    clearBoard();
    board->getSquare(0, 1)->InitialValue(7);
    board->getSquare(6, 5)->InitialValue(12);
    auto coin = CoinItem::create(board.get());
    coin->MoveAndShowAtCell(3, 2);
    board->getCoinLayer()->addChild(coin);
    auto ball = BallItem::create(board.get(), 1, 1.0f);
    ball->MoveAndShowAtCell(5, 4);
    board->getBallItemLayer()->addChild(ball);
    board->getDoubleIcon()->setVisible(true);
    // The double icon gets its place from the square that holds it, so it must be listed at row 6,
    // column 5.
    board->getSquare(6, 5)->SetItem(board->getDoubleIcon());

    engine::ValueMap state = driver.getStateDump().collect();
    ASSERT_TRUE(state.count("board"));
    const engine::ValueMap& section = state.at("board").asValueMap();
    EXPECT_EQ(section.at("mode").asString(), "classic");
    EXPECT_EQ(section.at("state").asString(), "AIMING");
    EXPECT_EQ(section.at("level").asInt(), 1);
    EXPECT_EQ(section.at("score").asInt(), 1);
    EXPECT_EQ(section.at("baseBalls").asInt(), 1);
    EXPECT_EQ(section.at("volley").asInt(), 1);
    EXPECT_EQ(section.at("ballsLeft").asInt(), 0);
    EXPECT_DOUBLE_EQ(section.at("launcherX").asDouble(), 640.0);
    const engine::ValueVector& grid = section.at("grid").asValueVector();
    // Eight rows of seven columns, indexed by row first; an empty cell reads 0.
    ASSERT_EQ(grid.size(), 8u);
    ASSERT_EQ(grid[0].asValueVector().size(), 7u);
    EXPECT_EQ(grid[0].asValueVector()[1].asInt(), 7);
    EXPECT_EQ(grid[6].asValueVector()[5].asInt(), 12);
    EXPECT_EQ(grid[7].asValueVector()[0].asInt(), 0);
    engine::ValueVector items = section.at("items").asValueVector();
    auto item = [](const char* kind, int row, int col) {
        return engine::Value(engine::ValueMap{{"kind", kind}, {"row", row}, {"column", col}});
    };
    // The order counts in this comparison: the ball comes first although the coin was added before
    // it.
    EXPECT_EQ(items, (engine::ValueVector{item("ball", 5, 4), item("coin", 3, 2), item("double", 6, 5)}));
    EXPECT_FALSE(section.count("stage"));
}

// The driver knows boards only by what they say of themselves: a board it has never heard of is
// dumped, shot at and settled like the Classic one.
TEST_F(BoardScriptTest, ABoardOfAnotherKindIsShotAtSettledAndDumped) {
    // The mode is just what the screen is opened with; the board comes from the function passed
    // in, so nothing of Hundred Balls is on it.
    engine::RefPtr<GamePlayScene> other = GamePlayScene::create(
        GameMode::HUNDRED_BALLS, [](GamePlayScene*) -> engine::RefPtr<BaseGame> { return PlainBoard::create(); });
    ASSERT_TRUE(other);
    engine::Director::getInstance()->replaceScene(other);
    tick();
    BaseGame* plain = other->GetGame();
    ASSERT_TRUE(run("settle\n"
                    "expect board.mode == plain\n"
                    "expect board.state == AIMING\n"
                    "expect board.volley == 1\n"
                    "shoot 75\n"
                    "expect board.state == SHOOTING\n"
                    "expect board.ballsLeft == 1\n"
                    "settle 60\n"
                    "expect board.state == AIMING\n"
                    "expect board.ballsOut == 0\n"))
        << errors.str();
    // The launcher went to where the ball came down, drawn at the board's share of the skin.
    EXPECT_NE(plain->GetStartBall()->getPositionX(), 640.0f);
    // The launcher rests on the floor by its drawn radius, which is 0.85 of the skin's.
    EXPECT_FLOAT_EQ(plain->GetStartBall()->getPositionY(), 0.85f * plain->getSkinRadius());
    EXPECT_FLOAT_EQ(plain->GetStartBall()->getScale(), 0.85f * plain->getSkinRadius() / Ball::RADIUS);
    engine::ValueMap state = driver.getStateDump().collect();
    EXPECT_DOUBLE_EQ(state.at("board").asValueMap().at("launcherX").asDouble(), plain->GetStartBall()->getPositionX());
}

TEST_F(BoardScriptTest, TheBoardSectionIsLeftOutWithoutABoardOnScreen) {
    // The screen keeps running without its board, so both the dump and the shot have to cope with
    // finding none.
    board->removeFromParent();
    EXPECT_FALSE(driver.getStateDump().collect().count("board"));
    EXPECT_FALSE(run("shoot 90\n"));
    EXPECT_NE(errors.str().find("no board on screen"), std::string::npos);
}

} // namespace
