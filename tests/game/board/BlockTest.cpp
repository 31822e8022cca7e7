/*
 * Exercises the blocks a ball can hit: squares, bricks and triangles. Pure helpers for colour
 * level and number text are checked from tables of cases, while the rest runs on the live board of
 * BoardFixture. Most tests place a block, call Decrement or Break directly instead of flying a
 * ball at it, then read the block's state and the board's hit and block tallies. Effects that take
 * time, such as flashes, item swaps and body changes, need tick to move forward. Saved state is
 * checked by loading a value map and comparing what the block writes back.
 */
#include "BoardFixture.hpp"

#include "board/Brick.hpp"
#include "board/Triangle.hpp"

#include "engine/scene/Label.hpp"
#include "engine/scene/Sprite.hpp"

#include <set>

using BlockTest = BoardFixture;

// One row of the colour table: the colour mode, the value left, the value the block began with,
// and the level expected.
struct LevelCase {
    int mode;
    int value;
    int initial;
    int level;

    friend void PrintTo(const LevelCase& c, std::ostream* os) {
        *os << "mode " << c.mode << ", " << c.value << " of " << c.initial << " is level " << c.level;
    }
};

class ColorLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(ColorLevelTest, LevelFromValueAndMode) {
    const LevelCase c = GetParam();
    EXPECT_EQ(Block::colorLevelFor(c.mode, c.value, c.initial), c.level);
}

// In mode 0 the initial value plays no part in the pattern: the rows fit limits that double from 3
// up to 96, and above 96 the level stays at 6. In mode 1, 200 of 400 is exactly one halving and
// drops from 7 to 6, while 201 is not there yet. A value of 1 out of 400 is eight halvings down,
// which would give -1, so the level stops at 0.
INSTANTIATE_TEST_SUITE_P(
    Modes, ColorLevelTest,
    ::testing::Values(LevelCase{0, 1, 1, 0}, LevelCase{0, 3, 3, 0}, LevelCase{0, 4, 4, 1}, LevelCase{0, 96, 96, 5},
                      LevelCase{0, 97, 97, 6}, LevelCase{0, 191, 191, 6}, LevelCase{0, 192, 192, 6},
                      LevelCase{0, 5000, 5000, 6},
                      // Relative: a fresh block is level 7 (8 with the extra level); each halving
                      // of what is left drops one level.
                      LevelCase{1, 400, 400, 7}, LevelCase{1, 200, 400, 6}, LevelCase{1, 201, 400, 7},
                      LevelCase{1, 1, 400, 0}, LevelCase{2, 600, 600, 8}, LevelCase{2, 300, 600, 7},
                      LevelCase{2, 1, 600, 0}));

struct LabelCase {
    int value;
    const char* text;

    friend void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.value << " reads " << c.text; }
};

class ValueLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(ValueLabelTest, ThousandsAboveTenThousand) {
    EXPECT_EQ(Block::formatValue(GetParam().value), GetParam().text);
}

// The short form starts above 10000, not at it, and keeps one decimal: 12345 is 12.345 thousand
// and reads 12.3K.
INSTANTIATE_TEST_SUITE_P(Values, ValueLabelTest,
                         ::testing::Values(LabelCase{1, "1"}, LabelCase{10000, "10000"}, LabelCase{10001, "10.0K"},
                                           LabelCase{12345, "12.3K"}, LabelCase{250000, "250.0K"}));

TEST_F(BlockTest, HitLabelShowsThePlainNumber) {
    Square* square = board->addSquare(4, 3, 10001);
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->getLabel()->getString(), "10.0K");
    // One hit takes 10001 to 10000, the largest value written in full, so the text changes form as
    // well as number.
    square->Decrement();
    tick();
    EXPECT_EQ(square->getLabel()->getString(), "10000");
    EXPECT_EQ(board->GetCurrentHit(), 1);
}

// The number font at 60 makes four digits fill most of a block: longer numbers shrink to stay on it.
TEST_F(BlockTest, LongNumbersShrinkToStayOnTheirBlock) {
    // The block is 160 wide and its number may take up just this share of it.
    const float room = 160.0f * Block::NUMBER_WIDTH_SHARE;
    for (int value : {10000, 250000, 10001}) {
        Square* square = board->addSquare(4, 3, value);
        ASSERT_NE(square, nullptr);
        engine::Label* label = square->getLabel();
        EXPECT_LE(label->getContentSize().width, room) << label->getString();
        EXPECT_LT(label->getShownFontSize(), 60.0f) << label->getString();
    }
    // Three digits fit at the full size, so the font must be left at 60.
    Square* small = board->addSquare(2, 3, 999);
    EXPECT_FLOAT_EQ(small->getLabel()->getShownFontSize(), 60.0f);
}

TEST_F(BlockTest, RandomValueOfHundredFiftyIsKeptOrDoubled) {
    Square* square = board->addSquare(4, 3, 1);
    std::set<int> seen;
    // Fixed seeds make the run repeatable, and forty of them are enough for both outcomes to turn
    // up in the set.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        engine::setRandomSeed(seed);
        square->RandomValue(150);
        seen.insert(square->GetValue());
        // The random pick becomes the starting value too, so the block counts as fresh whichever
        // value it gets.
        EXPECT_EQ(square->GetInitialValue(), square->GetValue());
        // The doubled value switches to the relative mode with the extra level, where a fresh
        // block is level 8. An unchanged 150 stays in absolute mode, and being above 96 it is
        // level 6.
        if (square->GetValue() == 300) {
            EXPECT_EQ(square->getColorMode(), Block::COLOR_RELATIVE_EXTRA);
            EXPECT_EQ(square->getColorLevel(), 8);
        } else {
            EXPECT_EQ(square->getColorMode(), Block::COLOR_ABSOLUTE);
            EXPECT_EQ(square->getColorLevel(), 6);
        }
    }
    EXPECT_EQ(seen, (std::set<int>{150, 300}));
}

TEST_F(BlockTest, RandomValueKeepsSmallBasesAndMultipliesLargeOnes) {
    Square* square = board->addSquare(4, 3, 1);
    // A small base is taken as it is.
    square->RandomValue(7);
    EXPECT_EQ(square->GetValue(), 7);
    std::set<int> seen;
    // More seeds than in the test above, because there are three outcomes to collect: 400 kept,
    // doubled to 800, or multiplied by five to 2000.
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        engine::setRandomSeed(seed);
        square->RandomValue(400);
        seen.insert(square->GetValue());
        // A kept 400 already uses relative colours, unlike a kept 150; the extra level marks a
        // multiplied value.
        EXPECT_EQ(square->getColorMode(), square->GetValue() == 400 ? Block::COLOR_RELATIVE : Block::COLOR_RELATIVE_EXTRA);
    }
    EXPECT_EQ(seen, (std::set<int>{400, 800, 2000}));
}

TEST_F(BlockTest, EveryHitCountsAndTheBreakCountsOneMore) {
    Square* square = board->addSquare(4, 3, 2);
    tick();
    // The later check that the body is switched off means something only if it was on to begin
    // with.
    ASSERT_TRUE(square->getBody()->IsEnabled());
    square->Decrement();
    EXPECT_EQ(board->GetCurrentHit(), 1);
    EXPECT_EQ(board->GetCurrentBlock(), 0);
    square->Decrement();
    EXPECT_EQ(board->GetCurrentHit(), 2);
    // The breaking hit counts twice over: once as a hit, like the one before it, and once as a
    // block.
    EXPECT_EQ(board->GetCurrentBlock(), 1);
    EXPECT_FALSE(square->IsActive());
    EXPECT_FALSE(square->isVisible());
    // The body goes at the next frame, never inside the contact.
    EXPECT_TRUE(square->getBody()->IsEnabled());
    // Box2D locks its world during a step and bodies cannot be enabled or disabled then, so a
    // block broken by a contact has to leave this to a later frame.
    tick();
    EXPECT_FALSE(square->getBody()->IsEnabled());
}

TEST_F(BlockTest, HitOnInactiveOrFrozenBlockCountsNothing) {
    // A square with value 0 is an empty cell, and a hit must not take it below zero.
    Square* empty = board->addSquare(4, 3, 0);
    empty->Decrement();
    EXPECT_EQ(empty->GetValue(), 0);

    Brick* brick = board->addBlock<Brick>(2, 2, 1, {132.0f, 132.0f});
    ASSERT_NE(brick, nullptr);
    // With a value of 1 the first hit would finish the brick, so it freezes instead. That hit adds
    // nothing to the tallies, and neither do the two that follow.
    brick->Decrement();
    ASSERT_TRUE(brick->isFrozen());
    brick->Decrement();
    brick->Decrement();
    EXPECT_EQ(brick->GetValue(), 1);
    EXPECT_EQ(board->GetCurrentHit(), 0);
    EXPECT_EQ(board->GetCurrentBlock(), 0);
}

TEST_F(BlockTest, BrickHoldsOnceThenBreaks) {
    Brick* brick = board->addBlock<Brick>(2, 2, 2, {132.0f, 132.0f});
    ASSERT_NE(brick, nullptr);
    engine::Label* label = brick->getLabel();
    brick->Decrement();
    brick->Decrement();
    EXPECT_TRUE(brick->isFrozen());
    // The first hit took the value to 1 and was counted. The second froze the brick, which put the
    // value back to 2 and left the hit tally at 1.
    EXPECT_EQ(brick->GetValue(), 2);
    EXPECT_FALSE(label->isVisible());
    EXPECT_TRUE(brick->getShell()->isVisible());
    EXPECT_EQ(board->GetCurrentHit(), 1);
    EXPECT_EQ(board->GetCurrentBlock(), 0);

    // These two calls take the brick out of its frozen state: it is now marked broken, the shell
    // is gone and the number is back. From here it behaves like a plain block and its value of 2
    // takes two more hits.
    brick->UpdateBroken();
    brick->ChangeBroken(true);
    EXPECT_TRUE(brick->IsBroken());
    EXPECT_FALSE(brick->isFrozen());
    EXPECT_TRUE(label->isVisible());
    EXPECT_FALSE(brick->getShell()->isVisible());
    brick->Decrement();
    brick->Decrement();
    EXPECT_FALSE(brick->IsActive());
    EXPECT_EQ(board->GetCurrentBlock(), 1);
}

TEST_F(BlockTest, EmptyValuesEmptyTheCell) {
    Square* square = board->addSquare(4, 3, 5);
    // Both ways of setting a value, SetValue and InitialValue, treat 0 as an empty cell, and a
    // positive InitialValue brings the cell back. An emptied cell shows no text at all, not "0".
    square->SetValue(0);
    EXPECT_FALSE(square->IsActive());
    square->InitialValue(5);
    EXPECT_TRUE(square->IsActive());
    square->InitialValue(0);
    EXPECT_FALSE(square->IsActive());
    EXPECT_EQ(square->getLabel()->getString(), "");
}

TEST_F(BlockTest, SecondHitWithinAFlashDoesNotRestartIt) {
    Square* square = board->addSquare(4, 3, 10);
    square->Decrement();
    EXPECT_EQ(square->getFlash()->getOpacity(), 255);
    tick(6);
    uint8_t fading = square->getFlash()->getOpacity();
    // The case holds only while the flash is still above the opacity that counts as running, so
    // this is asserted before the second hit.
    ASSERT_GT(fading, Block::FLASH_RUNNING_OPACITY);
    square->Decrement();
    // No frame runs between the two readings, so an equal opacity shows that the hit left the
    // flash alone; a restart would have put it back to 255.
    EXPECT_EQ(square->getFlash()->getOpacity(), fading);
    tick(30);
    EXPECT_EQ(square->getFlash()->getOpacity(), 0);
}

TEST_F(BlockTest, FastForwardBreaksWithoutFlashOrParticles) {
    Square* square = board->addSquare(4, 3, 2);
    setTimeScale(BaseGame::TIME_SCALE);
    // Taken after the square is added, so a difference later could come just from effects the hits
    // create.
    const size_t children = board->getChildrenCount();
    square->Decrement();
    EXPECT_EQ(square->getFlash()->getOpacity(), 0);
    square->Decrement();
    // Skipping the particles must not skip the tally: the break still counts as a block below.
    EXPECT_EQ(board->getChildrenCount(), children);
    EXPECT_EQ(board->GetCurrentBlock(), 1);
}

TEST_F(BlockTest, TriangleLoadsOrientationFromValueMap) {
    auto label = engine::Label::createWithTTF("0", GameParams::NUMBER_FONT_NAME, 40.0f);
    auto triangle = Triangle::create(board.get(), {132.0f, 132.0f}, label.get());
    ASSERT_TRUE(triangle);
    board->GetBlocksLayer()->addChild(triangle);
    triangle->MoveAndShowAtCell(2, 3);
    // The orientation comes from "angle", not "type": GetType returns the 2 stored under "angle",
    // while "type" is saved as a separate entry.
    triangle->SetValueMap({{"val", 5}, {"init", 8}, {"angle", 2}, {"type", 1}});
    EXPECT_EQ(triangle->GetType(), 2);
    EXPECT_EQ(triangle->GetValue(), 5);
    EXPECT_EQ(triangle->GetInitialValue(), 8);
    engine::Vec2 centre = board->CellToPixel(2, 3);
    // The number sits off the cell's centre, by a fifth of the width (26.4) and a quarter of the
    // height (33), to stay on the filled half of the turned triangle.
    EXPECT_FLOAT_EQ(label->getPositionX(), centre.x + 132.0f / 5.0f);
    EXPECT_FLOAT_EQ(label->getPositionY(), centre.y + 132.0f / 4.0f);
    EXPECT_NEAR(triangle->getBody()->GetAngle(), engine::PI, 1e-6f);
    // The same half turn has opposite signs: the body's angle is in radians and grows
    // counter-clockwise, the sprite's rotation is in degrees and grows clockwise.
    EXPECT_FLOAT_EQ(triangle->getFace()->getRotation(), -180.0f);

    engine::ValueMap saved = triangle->GetValueMap();
    EXPECT_EQ(saved, (engine::ValueMap{{"val", 5}, {"init", 8}, {"angle", 2}, {"type", 1}}));
}

TEST_F(BlockTest, ValueMapsRoundTrip) {
    Square* square = board->addSquare(4, 3, 1);
    engine::setRandomSeed(3);
    square->SetValueMap({{"val", 120}, {"init", 300}, {"type", 3}});
    // The saved "type" of 3 stands for the relative mode with the extra level.
    EXPECT_EQ(square->getColorMode(), Block::COLOR_RELATIVE_EXTRA);
    EXPECT_EQ(square->GetValueMap(), (engine::ValueMap{{"val", 120}, {"init", 300}, {"type", 3}}));

    // A "type" out of range keeps the mode; a value below 1 empties the cell.
    square->SetValueMap({{"val", 4}, {"init", 4}, {"type", 9}});
    EXPECT_EQ(square->getColorMode(), Block::COLOR_RELATIVE_EXTRA);
    square->SetValueMap({{"val", 0}, {"init", 4}, {"type", 1}});
    EXPECT_FALSE(square->IsActive());

    auto label = engine::Label::createWithTTF("0", GameParams::NUMBER_FONT_NAME, 60.0f);
    auto brick = Brick::create(board.get(), {132.0f, 132.0f}, label.get());
    board->GetBlocksLayer()->addChild(brick);
    // A brick's map carries "broken" where the square's carries "type". Loading it as true must
    // also hide the shell.
    brick->SetValueMap({{"val", 3}, {"init", 6}, {"broken", true}});
    EXPECT_TRUE(brick->IsBroken());
    EXPECT_FALSE(brick->getShell()->isVisible());
    EXPECT_EQ(brick->GetValueMap(), (engine::ValueMap{{"val", 3}, {"init", 6}, {"broken", true}}));
}

TEST_F(BlockTest, SquareAlternatesItsNumberAndItem) {
    Square* square = board->addSquare(4, 3, 5);
    auto item = engine::Sprite::create();
    // The tag tells the square which kind of item it holds.
    item->setTag(Square::ITEM_BOMB);
    board->addChild(item);
    square->SetItem(item.get());
    EXPECT_TRUE(item->isVisible());
    EXPECT_FALSE(square->getLabel()->isVisible());
    EXPECT_EQ(item->getPosition(), square->getPosition());
    // The item is shown first and swaps with the number after two seconds, which is 120 frames;
    // the extra frame carries the test past the moment of the swap.
    tick(121);
    EXPECT_TRUE(square->getLabel()->isVisible());
    EXPECT_FALSE(item->isVisible());
    tick(120);
    EXPECT_FALSE(square->getLabel()->isVisible());
    EXPECT_TRUE(item->isVisible());

    // Passing null takes the item away: the number returns at once, and the swapping must not hide
    // it later.
    square->SetItem(nullptr);
    EXPECT_EQ(square->GetItem(), nullptr);
    EXPECT_TRUE(square->getLabel()->isVisible());
    EXPECT_FALSE(item->isVisible());
    tick(240);
    EXPECT_TRUE(square->getLabel()->isVisible());
}

TEST_F(BlockTest, BrokenSquareReleasesItsPowerUpItem) {
    Square* square = board->addSquare(4, 3, 1);
    auto item = engine::Sprite::create();
    item->setTag(Square::ITEM_DOUBLE);
    board->addChild(item);
    square->SetItem(item.get());
    square->Decrement();
    EXPECT_EQ(board->powerUpsReleased, 1);
    // A released item has its tag negated, which sets it apart from one still held while keeping
    // its kind readable.
    EXPECT_EQ(item->getTag(), -Square::ITEM_DOUBLE);
    EXPECT_EQ(square->GetItem(), nullptr);
    EXPECT_TRUE(item->isVisible());
    // Two seconds is enough for the item to drop straight down from its square to its resting
    // height.
    tick(120);
    EXPECT_FLOAT_EQ(item->getPositionX(), square->getPositionX());
    EXPECT_FLOAT_EQ(item->getPositionY(), Square::ITEM_REST_Y);
}

TEST_F(BlockTest, BombGoesOffWhenItsSquareBreaks) {
    Square* square = board->addSquare(4, 3, 1);
    auto item = engine::Sprite::create();
    item->setTag(Square::ITEM_BOMB);
    board->addChild(item);
    square->SetItem(item.get());
    square->Decrement();
    // The bomb is reported with the square's cell, in the same order as the arguments to
    // addSquare.
    EXPECT_EQ(board->bombs, (std::vector<std::pair<int, int>>{{4, 3}}));
    // The item has left the scene, but the local reference keeps it alive, so it can still be
    // asked for its parent.
    EXPECT_EQ(item->getParent(), nullptr);
}

TEST_F(BlockTest, BreakingSquareWithOtherItemOnlyTakesTheItem) {
    Square* square = board->addSquare(4, 3, 6);
    auto item = engine::Sprite::create();
    item->setTag(Square::ITEM_DOUBLE);
    board->addChild(item);
    square->SetItem(item.get());
    // While the square holds an item, the first Break uses up the item alone: the value stays 6
    // and no block is counted. The second finds nothing to take and breaks the square whatever its
    // value, adding a block but no hits.
    EXPECT_TRUE(square->Break(true));
    EXPECT_EQ(square->GetValue(), 6);
    EXPECT_TRUE(square->getLabel()->isVisible());
    EXPECT_EQ(item->getParent(), nullptr);
    EXPECT_EQ(board->GetCurrentBlock(), 0);
    EXPECT_TRUE(square->Break(true));
    EXPECT_FALSE(square->IsActive());
    EXPECT_EQ(board->GetCurrentBlock(), 1);
    EXPECT_EQ(board->GetCurrentHit(), 0);
}

TEST_F(BlockTest, BreakingAnIntactBrickOnlyFreezesIt) {
    Brick* brick = board->addBlock<Brick>(2, 2, 4, {132.0f, 132.0f});
    ASSERT_NE(brick, nullptr);
    brick->Decrement();
    // Break on an intact brick freezes it and restores the value from 3 to 4, and returns true
    // because something changed. On a brick already frozen it does nothing and returns false.
    EXPECT_TRUE(brick->Break(true));
    EXPECT_TRUE(brick->isFrozen());
    EXPECT_EQ(brick->GetValue(), 4);
    EXPECT_FALSE(brick->getLabel()->isVisible());
    EXPECT_FALSE(brick->Break(true));
    EXPECT_EQ(board->GetCurrentBlock(), 0);

    brick->UpdateBroken();
    brick->ChangeBroken(true);
    // Once marked broken the brick has no more protection, so one call removes it with its value
    // of 4 still unspent.
    EXPECT_TRUE(brick->Break(false));
    EXPECT_FALSE(brick->IsActive());
    EXPECT_EQ(board->GetCurrentBlock(), 1);
}
