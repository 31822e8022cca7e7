// The Puzzle turn change: the loss and win tests, the rows moving one cell down, the next stage
// row entering at the top, and what each stage cell places on the board.

#include "modes/puzzle/PuzzleGame.hpp"

#include "board/BallItem.hpp"
#include "board/BoardArt.hpp"
#include "board/BoardTag.hpp"
#include "board/Brick.hpp"
#include "board/DoubleBall.hpp"
#include "board/Laser.hpp"
#include "board/Rock.hpp"
#include "board/Square.hpp"
#include "board/Triangle.hpp"
#include "board/WheelRect.hpp"
#include "board/WheelTriangle.hpp"
#include "modes/puzzle/PuzzleScreen.hpp"

#include "engine/actions/CallFunc.hpp"
#include "engine/actions/MoveTo.hpp"
#include "engine/actions/Sequence.hpp"
#include "engine/scene/Sprite.hpp"

// The tests read the board as the volley left it, and a lost or won stage returns before the rows
// move or the save is written. Otherwise the shift must come before loadStageRow, because it
// clears the entry row, and the save comes last so that it holds the new row and the raised
// _rowsLoaded.
void PuzzleGame::nextLevel() {
    stopAllActions();
    BoardArt::playEffect("Sounds/NewTurn.ogg");
    countBrokenBlocks();
    // The finished turn becomes the new baseline: with _currentBlock at 12, _brokenAtTurnStart
    // becomes 12 and the volley count 0, the same difference applySave works out from a save.
    _scoreAtTurnStart = _score;
    _brokenThisVolley = 0;
    _brokenAtTurnStart = _currentBlock;

    // A block about to enter the bottom row loses the stage before anything moves.
    if (isRowOccupied(LOSING_ROW)) {
        finish();
        gameOver();
        return;
    }
    if (isRowOccupied(DANGER_ROWS[0]) || isRowOccupied(DANGER_ROWS[1])) showGameOverLine();
    if (isStageCleared()) {
        finish();
        gameWin();
        return;
    }

    beginTurnChange();
    takeSkinSpeed();
    hideFooterButtons();
    followCurrentSkin();
    prepareLauncher();
    shiftRows();
    moveItemsDown();
    loadStageRow();
    slideLayers();
    _state = ADVANCING;
    saveGame();
}

// Goes from the lowest row upward, so a row is read before it is overwritten: row 0 takes row 1,
// then row 1 takes row 2. The other direction would spread the top row over the whole board.
void PuzzleGame::shiftRows() {
    for (int row = 0; row < ROWS - 1; ++row) {
        for (int col = 0; col < COLUMNS; ++col) {
            Square* square = _squares[row][col];
            Square* upperSquare = _squares[row + 1][col];
            square->SetValue(upperSquare);
            removeBomb(square);
            if (engine::Node* bomb = upperSquare->GetItem()) {
                // The upper square must let go of the bomb; otherwise the next pass, where it is
                // the target, would have removeBomb take the moved sprite off its layer.
                upperSquare->SetItem(nullptr);
                square->SetItem(bomb);
            }
            Triangle* upperTriangle = _triangles[row + 1][col];
            _triangles[row][col]->SetValue(upperTriangle);
            _triangles[row][col]->ChangeType(upperTriangle->GetType());
            Brick* upperBrick = _bricks[row + 1][col];
            upperBrick->UpdateBroken();
            _bricks[row][col]->SetValue(upperBrick);
            _bricks[row][col]->ChangeBroken(upperBrick->IsBroken());
        }
    }
    // Clearing the entry row leaves it empty where the next stage row places nothing, or when no
    // stage rows remain.
    for (int col = 0; col < COLUMNS; ++col) {
        removeBomb(_squares[ENTRY_ROW][col]);
        _squares[ENTRY_ROW][col]->ResetValue();
        _triangles[ENTRY_ROW][col]->ResetValue();
        _bricks[ENTRY_ROW][col]->ResetValue();
    }
}

void PuzzleGame::removeBomb(Square* square) {
    engine::Node* bomb = square->GetItem();
    if (!bomb) return;
    square->SetItem(nullptr);
    bomb->removeFromParent();
}

void PuzzleGame::moveItemsDown() {
    // A snapshot: an item may leave its layer while the rows move.
    std::vector<engine::RefPtr<engine::Node>> items = _itemLayer->getChildren();
    // The RefPtrs in the snapshot keep an item alive through the loop even if it leaves the layer.
    // The cast relies on the children being Items, which is what addItem puts there.
    for (const auto& node : items) static_cast<Item*>(node.get())->MoveDown();
}

// _rowsLoaded is both the count of rows placed and the index of the next: with 10 rows and 9
// placed, stage row 9 is built, the count becomes 10 and the next call returns at once.
void PuzzleGame::loadStageRow() {
    if (_rowsLoaded >= _map->Row()) return;
    for (int col = 0; col < COLUMNS; ++col) buildCell(ENTRY_ROW, col, _rowsLoaded, col);
    ++_rowsLoaded;
    showRows();
}

void PuzzleGame::showRows() {
    if (_puzzleScreen) _puzzleScreen->showRows(_map->Row() - _rowsLoaded);
}

// The cells already hold their new contents, so the layers jump up by one cell and slide back to
// zero, which shows the change as movement.
void PuzzleGame::slideLayers() {
    engine::Node* layers[] = {_blocksLayer, _labelsLayer, _itemLayer, _bombLayer, _laserLayer};
    for (engine::Node* layer : layers) {
        // Ends a slide still running, along with its callback, so the old one cannot reach
        // turnReady as well.
        layer->stopAllActions();
        layer->setPosition(0.0f, CELL_SIZE);
    }
    _blocksLayer->runAction(engine::Sequence::create(engine::MoveTo::create(SLIDE_SECONDS, {0.0f, 0.0f}),
                                                     engine::CallFunc::create([this] { onEndNextLevel(); })));
    // The lasers' beams ride with their lasers.
    for (engine::Node* layer : {_labelsLayer, _itemLayer, _bombLayer, _laserLayer}) {
        layer->runAction(engine::MoveTo::create(SLIDE_SECONDS, {0.0f, 0.0f}));
    }
}

void PuzzleGame::onEndNextLevel() { turnReady(); }

// --- the stage's cells ------------------------------------------------------------------------

void PuzzleGame::buildCell(int row, int col, int stageRow, int stageCol) {
    const unsigned code = _map->GetType(stageRow, stageCol);
    const int value = _map->GetValue(stageRow, stageCol);
    const engine::Size size{PIECE_SIZE, PIECE_SIZE};
    switch (code) {
    case orbix::Map::SQUARE: _squares[row][col]->InitialValue(value); break;
    case orbix::Map::TRIANGLE:
    case orbix::Map::TRIANGLE + 1:
    case orbix::Map::TRIANGLE + 2:
    case orbix::Map::TRIANGLE + 3:
        _triangles[row][col]->InitialValue(value);
        // The offset from TRIANGLE is the type, 0 to 3: TRIANGLE + 2 gives 2.
        _triangles[row][col]->ChangeType(static_cast<int>(code) - orbix::Map::TRIANGLE);
        break;
    case orbix::Map::BALL_ITEM: addItem(BallItem::create(this, _skinId, BALL_SCALE), row, col); break;
    case orbix::Map::LASER_ROW:
    case orbix::Map::LASER_COLUMN:
    case orbix::Map::LASER_BOTH: {
        auto kind = static_cast<Laser::Flag>(code - orbix::Map::LASER_ROW + 1);
        addItem(Laser::create(this, _laserLayer, kind), row, col);
        break;
    }
    case orbix::Map::BOMB:
        // The value goes in first, because attachBomb places nothing on a square below 1.
        _squares[row][col]->InitialValue(value);
        attachBomb(row, col);
        break;
    case orbix::Map::DOUBLE_BALL: addItem(DoubleBall::create(this, BALL_SCALE), row, col); break;
    case orbix::Map::WHEEL_RECT: addItem(WheelRect::create(this, size, value), row, col); break;
    case orbix::Map::WHEEL_TRIANGLE: addItem(WheelTriangle::create(this, size, value), row, col); break;
    case orbix::Map::BRICK:
        _bricks[row][col]->InitialValue(value);
        _bricks[row][col]->ChangeBroken(false);
        break;
    case orbix::Map::ROCK: addItem(Rock::create(this, size), row, col); break;
    default: break;
    }
}

void PuzzleGame::addItem(const engine::RefPtr<Item>& item, int row, int col) {
    if (!item) return;
    item->MoveAndShowAtCell(row, col);
    _itemLayer->addChild(item);
    if (item->getTag() == TAG_LASER) static_cast<Laser*>(item.get())->MoveFlash();
}

void PuzzleGame::attachBomb(int row, int col) {
    Square* square = _squares[row][col];
    // A bomb without a block to carry it places nothing.
    if (square->GetValue() < 1) return;
    removeBomb(square);
    auto bomb = BoardArt::createSprite("ingame/icon-bomb.png");
    // saveGame and describe recognise a bomb by this tag.
    bomb->setTag(Square::ITEM_BOMB);
    _bombLayer->addChild(bomb);
    square->SetItem(bomb.get());
}
