// The Puzzle stage in progress: written at every turn change and after a power-up, taken up when
// a board of the same stage is built (a new visit, the undo).

#include "modes/puzzle/PuzzleGame.hpp"

#include "board/BallItem.hpp"
#include "board/BoardTag.hpp"
#include "board/Brick.hpp"
#include "board/DoubleBall.hpp"
#include "board/Laser.hpp"
#include "board/Rock.hpp"
#include "board/Square.hpp"
#include "board/Triangle.hpp"
#include "board/WheelRect.hpp"
#include "board/WheelTriangle.hpp"
#include "modes/puzzle/PuzzleSave.hpp"
#include "modes/puzzle/PuzzleScreen.hpp"

#include <algorithm>

namespace {

/// The save's list of the items of `tag`; null for a tag no list keeps.
std::vector<PuzzleSave::Piece>* listFor(PuzzleSave& save, int tag) {
    switch (tag) {
    case TAG_BALL_ITEM: return &save.ballItems;
    case TAG_LASER: return &save.lasers;
    case TAG_DOUBLE_BALL: return &save.doubleBalls;
    case TAG_WHEEL_RECT: return &save.wheelRects;
    case TAG_WHEEL_TRIANGLE: return &save.wheelTriangles;
    case TAG_ROCK: return &save.rocks;
    default: return nullptr;
    }
}

} // namespace

void PuzzleGame::saveGame() {
    PuzzleSave save;
    save.level = _map->Level();
    save.ballBonus = _bonusBalls;
    save.startBallX = _startBall->getPositionX();
    save.rowLoaded = _rowsLoaded;
    save.score = _score;
    save.blockDestroy = _currentBlock;
    save.blockDestroyTurn = _brokenAtTurnStart;
    save.ball = _baseBallCount;
    for (int row = 0; row < ROWS; ++row) {
        for (int col = 0; col < COLUMNS; ++col) {
            Square* square = _squares[row][col];
            save.squares.push_back(square->GetValueMap());
            save.triangles.push_back(_triangles[row][col]->GetValueMap());
            save.bricks.push_back(_bricks[row][col]->GetValueMap());
            if (square->GetItem() && square->GetItem()->getTag() == Square::ITEM_BOMB) save.bombs.push_back({row, col});
        }
    }
    for (const auto& node : _itemLayer->getChildren()) {
        auto* item = static_cast<Item*>(node.get());
        engine::ValueMap map = item->ToValueMap();
        std::vector<PuzzleSave::Piece>* list = listFor(save, item->getTag());
        if (map.empty() || !list) continue;
        list->push_back({item->GetRow(), item->GetCol(), static_cast<int>(engine::valueInt(map, "t"))});
    }
    save.writeFile();
}

bool PuzzleGame::loadGame() {
    std::optional<PuzzleSave> save = PuzzleSave::readFile(_map->Level(), _map->Row());
    if (!save) return false;
    applySave(*save);
    return true;
}

void PuzzleGame::applySave(const PuzzleSave& save) {
    _bonusBalls = save.ballBonus;
    float x = clampLauncherX(save.startBallX);
    setBallPosition(x, ballRadius());
    _rowsLoaded = save.rowLoaded;
    // A power-up may have broken blocks since the turn began: they stay in the turn's score, and
    // in the count that goes to "bbc" at the turn's end.
    _currentBlock = save.blockDestroy;
    _brokenAtTurnStart = _brokenCounted = save.blockDestroyTurn;
    _brokenThisVolley = _currentBlock - _brokenAtTurnStart;
    _score = save.score;
    _scoreAtTurnStart = std::max(0, _score - turnPoints(_brokenThisVolley));
    _baseBallCount = _volleySize = save.ball;

    for (int i = 0; i < PuzzleSave::CELLS; ++i) {
        size_t cell = static_cast<size_t>(i);
        int row = i / COLUMNS;
        int col = i % COLUMNS;
        _squares[row][col]->SetValueMap(save.squares[cell]);
        _triangles[row][col]->SetValueMap(save.triangles[cell]);
        _bricks[row][col]->SetValueMap(save.bricks[cell]);
    }
    const engine::Size size{PIECE_SIZE, PIECE_SIZE};
    for (const PuzzleSave::Piece& p : save.ballItems) addItem(BallItem::create(this, _skinId, BALL_SCALE), p.row, p.col);
    for (const PuzzleSave::Piece& p : save.lasers) {
        addItem(Laser::create(this, _laserLayer, static_cast<Laser::Flag>(p.type)), p.row, p.col);
    }
    for (const PuzzleSave::Piece& p : save.bombs) attachBomb(p.row, p.col);
    for (const PuzzleSave::Piece& p : save.doubleBalls) addItem(DoubleBall::create(this, BALL_SCALE), p.row, p.col);
    for (const PuzzleSave::Piece& p : save.wheelRects) addItem(WheelRect::create(this, size, p.type), p.row, p.col);
    for (const PuzzleSave::Piece& p : save.wheelTriangles) {
        addItem(WheelTriangle::create(this, size, p.type), p.row, p.col);
    }
    for (const PuzzleSave::Piece& p : save.rocks) addItem(Rock::create(this, size), p.row, p.col);

    // The turn change that wrote the save showed the game-over line when a block stood in a
    // danger row; the restored turn shows it the same way.
    if (isRowOccupied(DANGER_ROWS[0]) || isRowOccupied(DANGER_ROWS[1])) showGameOverLine();
    showScore();
    slideLayers();
    _state = ADVANCING;
}
