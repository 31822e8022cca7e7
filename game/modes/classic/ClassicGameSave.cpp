// The Classic board's save files: the current save written at every row advance (and read back
// by undo and by the next visit), the checkpoint written after a board clear, and the order in
// which a new board restores them.

#include "modes/classic/ClassicGame.hpp"

#include "board/Item.hpp"
#include "board/Ring.hpp"
#include "board/Square.hpp"
#include "modes/classic/ClassicSave.hpp"
#include "profile/GameParams.hpp"

#include "engine/scene/Sprite.hpp"

namespace {

/// The cells of the active pickups among the children of `layer`.
std::vector<ClassicSave::Cell> pickupCells(const engine::Node* layer) {
    std::vector<ClassicSave::Cell> cells;
    for (const auto& node : layer->getChildren()) {
        if (auto cell = ClassicSave::cellOf(static_cast<Item*>(node.get())->ToValueMap())) cells.push_back(*cell);
    }
    return cells;
}

} // namespace

void ClassicGame::restoreOrStart() {
    if (loadGame(GameParams::CLASSIC_SAVED_CURRENT_FILE_NAME)) return;
    if (loadGame(GameParams::CLASSIC_SAVED_CHECK_POINT_FILE_NAME)) {
        addStartBonus();
        // The raised board is the start of this turn: undo and the next visit come back to it,
        // not to the checkpoint without its bonus.
        saveGame(GameParams::CLASSIC_SAVED_CURRENT_FILE_NAME);
        return;
    }
    startNewGame();
}

void ClassicGame::startNewGame() {
    _newGamePending = true;
    addStartBonus();
    GameParams* params = GameParams::getInstance();
    params->setCurrentLevel(_volleySize - 1);
    params->setLife(1);
    nextLevel();
}

void ClassicGame::addStartBonus() {
    _baseBallCount += _startBonus;
    _volleySize += _startBonus;
    updateLevel();
    showBallCount(_volleySize);
}

void ClassicGame::saveGame(const std::string& fileName) {
    ClassicSave save;
    save.startBallX = _startBall->getPositionX();
    save.level = GameParams::getInstance()->getCurrentLevel();
    save.ball = _baseBallCount;
    save.doubleTime = _ring->GetDoubleTime();
    save.trajectoryTime = _ring->GetTranjectoryTime();
    for (auto& row : _squareGrid) {
        for (const Square* square : row) save.squares.push_back(square->GetValueMap());
    }
    save.ballItems = pickupCells(_ballItemLayer);
    // A checkpoint never keeps coins: the board-clear bonus would otherwise be paid again.
    if (!_saveCheckpointPending) save.coinItems = pickupCells(_coinLayer);
    for (int row = 0; row < ROWS; ++row) {
        for (int col = 0; col < COLUMNS; ++col) {
            engine::Node* item = _squareGrid[row][col]->GetItem();
            if (!item) continue;
            if (item->getTag() == Square::ITEM_DOUBLE && !save.doubleItem) save.doubleItem = ClassicSave::Cell{row, col};
            if (item->getTag() == Square::ITEM_TRAJECTORY && !save.trajectoryItem) {
                save.trajectoryItem = ClassicSave::Cell{row, col};
            }
        }
    }
    save.keepWithinReach();
    save.writeFile(fileName);
}

bool ClassicGame::loadGame(const std::string& fileName) {
    setTimeScale(1.0f);
    std::optional<ClassicSave> save = ClassicSave::readFile(fileName);
    if (!save) return false;
    applySave(*save);
    return true;
}

void ClassicGame::applySave(const ClassicSave& save) {
    float x = clampLauncherX(save.startBallX);
    setBallPosition(x, _skinRadius);
    _ring->setPosition(x, _skinRadius);

    GameParams* params = GameParams::getInstance();
    params->setCurrentLevel(save.level + _startBonus);
    takeSkinStats();
    _bestLevel = params->getBestLevel();
    updateLevel();

    _baseBallCount = save.ball;
    _ring->SetDoubleTime(save.doubleTime);
    _ring->SetTranjectoryTime(save.trajectoryTime);

    for (int i = 0; i < ClassicSave::CELLS; ++i) {
        engine::ValueMap square = save.squares[static_cast<size_t>(i)];
        int value = static_cast<int>(engine::valueInt(square, "val"));
        if (value >= 1) {
            // A block worth more than its saved level was drawn at two or five times the
            // level, so it rises twice as much.
            square["val"] = value + (save.level < value ? _startBonus * 2 : _startBonus);
        }
        _squareGrid[i / COLUMNS][i % COLUMNS]->SetValueMap(square);
    }

    removePickups();
    for (ClassicSave::Cell cell : save.ballItems) addBallItemAt(cell.row, cell.col);
    for (ClassicSave::Cell cell : save.coinItems) addCoinAt(cell.row, cell.col, false);
    if (save.doubleItem) attachIcon(_doubleIcon.get(), save.doubleItem->row, save.doubleItem->col);
    if (save.trajectoryItem) attachIcon(_trajectoryIcon.get(), save.trajectoryItem->row, save.trajectoryItem->col);
    ActiveDouble(_ring->isDouble());
    ActiveTrajectory(_ring->isTranjectory());

    slideRows();
    if (save.doubleItem) slideIcon(_doubleIcon.get());
    if (save.trajectoryItem) slideIcon(_trajectoryIcon.get());
}

void ClassicGame::removePickups() {
    detachIcons();
    _ballItemLayer->removeAllChildren();
    _coinLayer->removeAllChildren();
}

void ClassicGame::saveCoins() {
    std::optional<ClassicSave> save = ClassicSave::readFile(GameParams::CLASSIC_SAVED_CURRENT_FILE_NAME);
    if (!save) return;
    save->coinItems = pickupCells(_coinLayer);
    save->writeFile(GameParams::CLASSIC_SAVED_CURRENT_FILE_NAME);
}
