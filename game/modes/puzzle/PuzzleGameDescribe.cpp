// What the Puzzle board says of itself for the state dump.

#include "modes/puzzle/PuzzleGame.hpp"

#include "board/BoardTag.hpp"
#include "board/Brick.hpp"
#include "board/Laser.hpp"
#include "board/RotatingObstacle.hpp"
#include "board/Square.hpp"
#include "board/Triangle.hpp"
#include "modes/GameMode.hpp"
#include "modes/puzzle/PuzzleState.hpp"

#include "engine/scene/Sprite.hpp"

namespace {

using engine::ValueMap;
using engine::ValueVector;

// The names are string literals, so the returned pointer outlives the call. A tag without a case
// still gets a name, so its item stays in the dump with its row and column.
const char* itemKind(int tag) {
    switch (tag) {
    case TAG_BALL_ITEM: return "ball";
    case TAG_LASER: return "laser";
    case TAG_DOUBLE_BALL: return "split";
    case TAG_WHEEL_RECT: return "rotating-bar";
    case TAG_WHEEL_TRIANGLE: return "rotating-triangle";
    case TAG_ROCK: return "rock";
    default: return "unknown";
    }
}

// Starts from what Item itself offers, then lets the tag decide which subclass is read. Lasers and
// obstacles both fill "type", with unrelated meanings, so a reader must look at "kind" first.
ValueMap itemEntry(Item* item) {
    ValueMap entry{{"kind", itemKind(item->getTag())}, {"row", item->GetRow()}, {"column", item->GetCol()}};
    if (item->getTag() == TAG_LASER) {
        // The static_cast checks nothing at run time; the tag test above is what makes it valid.
        auto* laser = static_cast<Laser*>(item);
        entry["type"] = laser->GetType();
        entry["fired"] = laser->isFired();
    }
    if (item->getTag() == TAG_WHEEL_RECT || item->getTag() == TAG_WHEEL_TRIANGLE) {
        auto* obstacle = static_cast<RotatingObstacle*>(item);
        entry["type"] = obstacle->getDirectionType();
        entry["touched"] = obstacle->isTouched();
        entry["angle"] = static_cast<double>(obstacle->getAngle());
    }
    return entry;
}

ValueMap blockEntry(const char* kind, const Block* block) {
    return {{"row", block->getRow()}, {"column", block->getCol()}, {"kind", kind}, {"value", block->GetValue()}};
}

} // namespace

const char* PuzzleGame::stateName() const { return puzzleStateName(_state); }

// STOPPED alone is not enough: _outcome must be filled too, so a dump of a settled, stopped board
// carries the result keys.
bool PuzzleGame::isSettled() const {
    return _state == AIMING || (_state == STOPPED && _outcome.has_value());
}

// BaseGame writes into the same map first, so a key set here replaces an equal one from it.
void PuzzleGame::describe(ValueMap& state) const {
    BaseGame::describe(state);
    state["mode"] = GameModeInfo::of(GameMode::PUZZLE).name;
    state["stage"] = _map->Level();
    state["stageTotal"] = _map->LevelTotal();
    state["rows"] = _map->Row();
    state["rowsLoaded"] = _rowsLoaded;
    state["blockTotal"] = _map->BlockTotal();
    state["bonus"] = _bonusBalls;
    state["tutorial"] = _tutorial;
    state["score"] = _score;
    state["gameOverLine"] = _gameOverLine->isVisible();
    ValueVector grid;
    ValueVector blocks;
    for (int row = 0; row < ROWS; ++row) {
        ValueVector cells;
        for (int col = 0; col < COLUMNS; ++col) {
            const Square* square = _squares[row][col];
            const Triangle* triangle = _triangles[row][col];
            const Brick* brick = _bricks[row][col];
            // The three kinds are added into one number: a square of 5 with a triangle and brick
            // of 0 gives 5. Row 0 comes first and is the lowest row, since shiftRows copies row +
            // 1 into row.
            cells.emplace_back(square->GetValue() + triangle->GetValue() + brick->GetValue());
            // The three tests are independent, so a cell adds one entry per kind whose value is
            // above 0.
            if (square->GetValue() > 0) {
                ValueMap entry = blockEntry("square", square);
                entry["bomb"] = square->GetItem() != nullptr && square->GetItem()->getTag() == Square::ITEM_BOMB;
                blocks.emplace_back(std::move(entry));
            }
            if (triangle->GetValue() > 0) {
                ValueMap entry = blockEntry("triangle", triangle);
                entry["orientation"] = triangle->GetType();
                blocks.emplace_back(std::move(entry));
            }
            if (brick->GetValue() > 0) {
                ValueMap entry = blockEntry("brick", brick);
                entry["broken"] = brick->IsBroken();
                entry["frozen"] = brick->isFrozen();
                blocks.emplace_back(std::move(entry));
            }
        }
        grid.emplace_back(std::move(cells));
    }
    state["grid"] = std::move(grid);
    state["blocks"] = std::move(blocks);
    ValueVector items;
    for (Item* item : activeItems()) items.emplace_back(itemEntry(item));
    state["items"] = std::move(items);
    _powerUps->describe(state);
    // Without an outcome these keys are not set here, so a reader must test for them.
    if (_outcome) {
        state["outcome"] = _outcome->won ? "won" : "lost";
        state["stars"] = _outcome->stars;
        state["rewarded"] = _outcome->rewarded;
    }
}
