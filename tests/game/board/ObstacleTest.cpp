// Rocks, rotating bars and triangles, and lasers on a test board.

#include "BoardFixture.hpp"

#include "board/BoardTag.hpp"
#include "board/Laser.hpp"
#include "board/Rock.hpp"
#include "board/WheelRect.hpp"
#include "board/WheelTriangle.hpp"

using ObstacleTest = BoardFixture;

namespace {

constexpr engine::Size PIECE{132.0f, 132.0f};

// Sets the cell before the item joins the board. The board's reference keeps the item alive, so
// the plain pointer must not be used once the item has been removed.
template <typename T>
T* place(TestBoard* board, engine::RefPtr<T> item, int row, int col) {
    item->MoveAndShowAtCell(row, col);
    board->addChild(item);
    return item.get();
}

} // namespace

// The lowest bit decides, and not the remainder: in C++ −1 % 2 is −1, while −1 & 1 is 1. So −1 and
// −3 turn like 1 and 3, and −2 like 0 and 4.
TEST_F(ObstacleTest, DirectionTypeSetsTheTurnByItsLowestBit) {
    struct Case {
        int type;
        int sign;
    };
    // A negative odd parameter turns anticlockwise like a positive odd one.
    for (Case c : {Case{0, 1}, Case{4, 1}, Case{1, -1}, Case{3, -1}, Case{-1, -1}, Case{-3, -1}, Case{-2, 1}}) {
        SCOPED_TRACE(c.type);
        RotatingObstacle* bar = place(board.get(), WheelRect::create(board.get(), PIECE, c.type), 4, 3);
        tick(60); // 1 s: 0.8 s of the first touch's pause are over from the start, all of it turns
        EXPECT_EQ(bar->getRotationSign(), c.sign);
        // Multiplying by the sign makes the angle positive for both directions if the bar has
        // turned the right way.
        EXPECT_GT(bar->getAngle() * static_cast<float>(c.sign), 0.0f);
        EXPECT_NEAR(bar->getRotation(), bar->getAngle(), 1e-4);
        // The node's angle is in degrees and grows clockwise, the body's is in radians and grows
        // anticlockwise, hence the minus and the factor. An angle of 90 on the node is about
        // −1.571 on the body.
        EXPECT_NEAR(bar->getBody()->GetAngle(), -bar->getAngle() * engine::PI / 180.0f, 1e-5);
        // Clears the cell for the next case, which is placed on the same one.
        bar->removeFromParent();
    }
}

// The second touch comes 0.5 s after the first. At 0.75 s after it, 1.25 s after the first, the
// triangle still stands, so the pause is counted anew from the last touch. Ten more frames make
// 55, about 0.92 s, and it turns again.
TEST_F(ObstacleTest, TouchStopsTheTurnFor08SecondsFromTheLastTouch) {
    RotatingObstacle* triangle = place(board.get(), WheelTriangle::create(board.get(), PIECE, 2), 4, 3);
    tick(30);
    triangle->Contact();
    float stopped = triangle->getAngle();
    tick(30);
    triangle->Contact(); // a second touch within 0.8 s
    tick(45);            // 0.75 s after the second touch
    EXPECT_FLOAT_EQ(triangle->getAngle(), stopped);
    tick(10);
    // Type 2 is even, so the angle grows; an odd type would need the opposite comparison.
    EXPECT_GT(triangle->getAngle(), stopped);
    EXPECT_TRUE(triangle->isTouched());
}

TEST_F(ObstacleTest, TouchFlashesAndSoundsOnlyAtNormalSpeed) {
    RotatingObstacle* bar = place(board.get(), WheelRect::create(board.get(), PIECE, 0), 4, 3);
    // At three times the speed a touch leaves the flash dark, and the same touch at normal speed
    // lights it fully.
    setTimeScale(3.0f);
    bar->Contact();
    EXPECT_EQ(bar->getFlash()->getOpacity(), 0);
    setTimeScale(1.0f);
    bar->Contact();
    EXPECT_EQ(bar->getFlash()->getOpacity(), 255);
}

TEST_F(ObstacleTest, TouchedObstacleLeavesAtTheRowMoveAndAnUntouchedOneMovesDown) {
    RotatingObstacle* touched = place(board.get(), WheelRect::create(board.get(), PIECE, 0), 4, 3);
    RotatingObstacle* untouched = place(board.get(), WheelTriangle::create(board.get(), PIECE, 1), 4, 5);
    Rock* rock = place(board.get(), Rock::create(board.get(), PIECE), 4, 7);
    touched->Contact();
    // The three pointers have different types, so the list names their common base Item.
    for (Item* item : std::initializer_list<Item*>{touched, untouched, rock}) item->MoveDown();
    EXPECT_FALSE(touched->IsActive());
    EXPECT_TRUE(touched->ToValueMap().empty());
    // The untouched obstacle goes from row 4 to 3 and saves its type as "t", which it needs to
    // turn the same way again. The rock has no such entry.
    EXPECT_EQ(untouched->ToValueMap(), (engine::ValueMap{{"r", 3}, {"c", 5}, {"t", 1}}));
    EXPECT_EQ(rock->ToValueMap(), (engine::ValueMap{{"r", 3}, {"c", 7}}));
}

TEST_F(ObstacleTest, BallBouncesOffARock) {
    Rock* rock = place(board.get(), Rock::create(board.get(), PIECE), 5, 3);
    // A sensor fixture would report the contact but let the ball through, so the bounce depends on
    // this.
    ASSERT_FALSE(rock->getBody()->GetFixtureList()->IsSensor());
    engine::Vec2 centre = board->CellToPixel(5, 3);
    Ball* ball = board->launch(centre - engine::Vec2(0.0f, 200.0f), direction(engine::PI / 2.0f));
    // The ball starts upwards, so a negative y velocity means that it has turned back. Being still
    // below the rock's centre then rules out that it passed through first.
    ASSERT_TRUE(runUntil([&] { return ball->getVelocity().y < 0.0f; }, 120));
    EXPECT_LT(ball->getPositionY(), centre.y);
}

// Makes a laser of each kind, with its beams in a separate node, and checks which beams exist and
// that they span the board with a gap of OFFSET at both ends.
TEST_F(ObstacleTest, LaserHasTheBeamsOfItsKind) {
    struct Case {
        Laser::Flag type;
        bool horizontal;
        bool vertical;
    };
    for (Case c : {Case{Laser::HORIZONTAL, true, false}, Case{Laser::VERTICAL, false, true}, Case{Laser::BOTH, true, true}}) {
        SCOPED_TRACE(c.type);
        auto beams = engine::Node::create();
        board->addChild(beams);
        Laser* laser = place(board.get(), Laser::create(board.get(), beams.get(), c.type), 4, 2);
        laser->MoveFlash();
        EXPECT_EQ(laser->getHorizontalBeam() != nullptr, c.horizontal);
        EXPECT_EQ(laser->getVerticalBeam() != nullptr, c.vertical);
        if (c.horizontal) {
            // The beam starts at the left gap on the laser's own row, and its width is the 1280 of
            // the board less the two gaps.
            EXPECT_EQ(laser->getHorizontalBeam()->getPosition(), engine::Vec2(Laser::OFFSET, laser->getPositionY()));
            EXPECT_NEAR(laser->getHorizontalBeam()->getBoundingBox().size.width, 1280.0f - 2.0f * Laser::OFFSET, 0.5f);
        }
        if (c.vertical) {
            EXPECT_EQ(laser->getVerticalBeam()->getPosition(), engine::Vec2(laser->getPositionX(), Laser::OFFSET));
            EXPECT_NEAR(laser->getVerticalBeam()->getBoundingBox().size.height, 1720.0f - 2.0f * Laser::OFFSET, 0.5f);
        }
        // The two flags add up as 0 or 1 each: one beam for a single kind, 1 + 1 = 2 for BOTH.
        EXPECT_EQ(beams->getChildrenCount(), static_cast<size_t>(c.horizontal + c.vertical));
        // The beams are not children of the laser, so they are taken off the board separately.
        beams->removeFromParent();
        laser->removeFromParent();
    }
    // 4 is none of the three kinds, and create answers with null.
    EXPECT_FALSE(Laser::create(board.get(), board.get(), static_cast<Laser::Flag>(4)));
}

TEST_F(ObstacleTest, SecondShotDoesNotRestartABrightBeam) {
    auto beams = engine::Node::create();
    board->addChild(beams);
    Laser* laser = place(board.get(), Laser::create(board.get(), beams.get(), Laser::HORIZONTAL), 4, 2);
    laser->Shoot();
    EXPECT_TRUE(laser->isFired());
    EXPECT_EQ(laser->getHorizontalBeam()->getOpacity(), 255);
    tick(6); // 0.1 s: still bright
    // The beam grows while it is bright. The scale is kept here to show that a second shot in that
    // time does not begin the growth again.
    float grown = laser->getHorizontalBeam()->getScaleY();
    laser->Shoot();
    EXPECT_GT(grown, 1.0f);
    EXPECT_GE(laser->getHorizontalBeam()->getScaleY(), grown); // not set back to 1
    tick(30);
    laser->Shoot(); // faded: a new flash
    EXPECT_EQ(laser->getHorizontalBeam()->getOpacity(), 255);
    EXPECT_FLOAT_EQ(laser->getHorizontalBeam()->getScaleY(), 1.0f);
}

// Beams live in a shared node, so a laser has to take its own along when it leaves. A fired laser
// goes at the row move, a destroyed one at once, and an unfired one moves down with its beam.
TEST_F(ObstacleTest, BeamsGoWithTheirLaser) {
    auto beams = engine::Node::create();
    board->addChild(beams);
    Laser* fired = place(board.get(), Laser::create(board.get(), beams.get(), Laser::BOTH), 4, 2);
    Laser* armed = place(board.get(), Laser::create(board.get(), beams.get(), Laser::HORIZONTAL), 6, 2);
    Laser* destroyed = place(board.get(), Laser::create(board.get(), beams.get(), Laser::VERTICAL), 7, 2);
    // BOTH brings two beams and the other lasers one each: 2 + 1 + 1 = 4.
    ASSERT_EQ(beams->getChildrenCount(), 4u);
    fired->Shoot();
    fired->MoveDown();
    armed->MoveDown();
    destroyed->Destroy(); // as a power-up would
    tick();
    // Two beams went with the fired laser and one with the destroyed one: 4 − 3 = 1, the beam of
    // the armed laser.
    EXPECT_EQ(beams->getChildrenCount(), 1u);
    EXPECT_EQ(beams->getChildren()[0].get(), armed->getHorizontalBeam());
    // The beam follows its laser from row 6 to row 5.
    EXPECT_EQ(armed->getHorizontalBeam()->getPositionY(), board->CellToPixel(5, 2).y);
    EXPECT_EQ(armed->ToValueMap(), (engine::ValueMap{{"r", 5}, {"c", 2}, {"t", 1}}));
}
