// The Classic turn change: the level, the loss test, the rows moving one cell down, the new top
// row with its pickups, and the board-clear sequence with its coin bonus.

#include "modes/classic/ClassicGame.hpp"

#include "board/BallItem.hpp"
#include "board/BoardArt.hpp"
#include "board/CoinItem.hpp"
#include "board/CurrentSkin.hpp"
#include "board/GuideLine.hpp"
#include "board/Ring.hpp"
#include "board/Square.hpp"
#include "economy/QuestCounters.hpp"
#include "modes/classic/ClassicScreen.hpp"
#include "modes/classic/ClassicStore.hpp"
#include "platform/GameServicesHelper.hpp"
#include "profile/GameParams.hpp"

#include "engine/actions/CallFunc.hpp"
#include "engine/actions/DelayTime.hpp"
#include "engine/actions/FadeTo.hpp"
#include "engine/actions/MoveBy.hpp"
#include "engine/actions/MoveTo.hpp"
#include "engine/actions/RotateBy.hpp"
#include "engine/actions/ScaleTo.hpp"
#include "engine/actions/Sequence.hpp"
#include "engine/actions/Spawn.hpp"
#include "engine/base/Random.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/ParticleSystem.hpp"
#include "engine/scene/Sprite.hpp"

namespace {

constexpr const char* LEVEL_LEADERBOARD = ORBOLO_CLASSIC_LEVEL_LEADERBOARD;
constexpr const char* HIT_LEADERBOARD = ORBOLO_CLASSIC_HIT_LEADERBOARD;
// The test in nextLevel runs before the level is raised, so level 10 is still played to its end
// and level 11 never starts in the tutorial.
constexpr int TUTORIAL_LAST_LEVEL = 10;

// The board-clear banner and the checkpoint badge.
constexpr uint8_t CLEAR_START_OPACITY = 55;
constexpr float CLEAR_START_SCALE = 4.0f;
constexpr float CLEAR_STEP_SECONDS = 1.0f;
constexpr float CLEAR_END_SCALE = 0.1f;
constexpr float CLEAR_TURN_DEGREES = 360.0f;
constexpr float BONUS_SECONDS = 1.0f;
constexpr float BADGE_STEP_SECONDS = 0.5f;
constexpr float BADGE_HOLD_SECONDS = 2.0f;

} // namespace

// Both limits are inclusive: level 10 still uses the tutorial table, 11 and 50 the easy one, and
// 51 is the first level on the last table.
const std::array<float, 6>& ClassicGame::squareTableForLevel(int level) {
    if (level <= TUTORIAL_TABLE_LEVEL) return PROBABILITY_SQUARE_TUTORIAL;
    if (level <= EASY_TABLE_LEVEL) return PROBABILITY_SQUARE_EASY;
    return PROBABILITY_SQUARE;
}

// Runs the whole turn change in one call: the grid reaches its final state and is saved at once,
// and only the picture takes time to follow. The two early returns, for the tutorial's end and for
// a loss, leave the level, the rows and the saves of a normal advance untouched.
void ClassicGame::nextLevel() {
    GameParams* params = GameParams::getInstance();
    // This comes before the loss test, so a tutorial game at level 10 ends with the end popup even
    // when a block stands in row 1.
    if (_isTutorial && params->getCurrentLevel() >= TUTORIAL_LAST_LEVEL) {
        _state = STOPPED;
        setTimeScale(1.0f);
        showEndPopup();
        return;
    }
    // The count must be handed to the quests before `_currentBlock` is zeroed below, or the
    // volley's blocks would be lost to them.
    addBrokenBlocksToQuest();
    resetIdleSteps();
    _currentBlock = 0;
    stopAllActions();
    params->setBestLevel(_bestLevel);
    params->setBestClassicHit(_bestHit);
    saveBestHit();
    BoardArt::playEffect("Sounds/NewTurn.ogg");

    // A block about to enter the bottom row loses the game before anything moves.
    if (isRowOccupied(1)) {
        // A block created in row 7 stands in row 1 after six more turn changes; the seventh ends
        // the game here.
        _state = STOPPED;
        setTimeScale(1.0f);
        gameOver();
        return;
    }
    // Tested before the shift, so the line appears when blocks are about to stand in row 1 or 2.
    if (isRowOccupied(2) || isRowOccupied(3)) showGameOverLine();

    if (_screen) _screen->hideUndoButton();
    // Must stay ahead of the level increase: the level sent is the one just finished.
    submitScores();
    beginTurnChange();
    _ring->setPosition(_endBall->getPosition());

    // From here on everything reads the raised level: the guide length, the header, the table of
    // square chances and the values of the new squares.
    params->setCurrentLevel(params->getCurrentLevel() + 1);
    takeSkinStats();
    updateLevel();
    followCurrentSkin();
    prepareLauncher();
    _ring->setPosition(_startBall->getPosition());
    // The order matters. The shift empties the top row for generateRow, updateRings reads the
    // collected marks on the icons before they are placed again, and detachIcons frees every
    // square before the two random placements.
    shiftRows();
    generateRow();
    updateRings();
    detachIcons();
    slideRows();
    // The double goes first and may take any active square; the trajectory then accepts only
    // squares without an item. Swapped, the double could land on the trajectory's square and
    // replace it there.
    if (randomDoubleItem()) slideIcon(_doubleIcon.get());
    if (randomTrajectoryItem()) slideIcon(_trajectoryIcon.get());

    _state = ADVANCING;
    // Both files are written after the new row and icons are in place, so they hold the board as
    // it will stand when the slide ends.
    if (_saveCheckpointPending) {
        saveGame(GameParams::CLASSIC_SAVED_CHECK_POINT_FILE_NAME);
        _saveCheckpointPending = false;
    }
    saveGame(GameParams::CLASSIC_SAVED_CURRENT_FILE_NAME);
    // Cleared last, because generateRow and randomTrajectoryItem both read it during this call.
    _newGamePending = false;
}

void ClassicGame::addBrokenBlocksToQuest() {
    QuestCounters::add(QuestCounter::BLOCKS_BROKEN, _currentBlock);
}

// A value of 0 means an empty square, so pickups alone do not make a row occupied.
bool ClassicGame::isRowOccupied(int row) const {
    for (const Square* square : _squareGrid[row]) {
        if (square->GetValue() > 0) return true;
    }
    return false;
}

void ClassicGame::submitScores() {
    GameServicesHelper::submitHighScore(LEVEL_LEADERBOARD, GameParams::getInstance()->getCurrentLevel());
    GameServicesHelper::submitHighScore(HIT_LEADERBOARD, _currentHit);
}

void ClassicGame::takeSkinStats() {
    // `aim` is a percentage: 150 becomes a factor of 1.5.
    _guide->SetLength(GameParams::getInstance()->getCurrentLevel(), CurrentSkin::read().aim / 100.0f);
    takeSkinSpeed();
}

void ClassicGame::shiftRows() {
    // Works upwards from row 0, so each square takes the value above it before that one is
    // overwritten. From the top down, row 7 would be copied into every row.
    for (int row = 0; row < ROWS - 1; ++row) {
        for (int col = 0; col < COLUMNS; ++col) _squareGrid[row][col]->SetValue(_squareGrid[row + 1][col]);
    }
    for (Square* square : _squareGrid[ROWS - 1]) square->ResetValue();
    for (engine::Node* layer : {_ballItemLayer, _coinLayer}) {
        // The loop walks its own list of references, so a pickup that leaves its layer while
        // moving neither disturbs the iteration nor is destroyed under it. The cast relies on
        // these two layers holding nothing but `Item` nodes.
        std::vector<engine::RefPtr<engine::Node>> items = layer->getChildren();
        for (const auto& node : items) static_cast<Item*>(node.get())->MoveDown();
    }
}

void ClassicGame::generateRow() {
    int ballColumn = -1;
    if (!_newGamePending) {
        ballColumn = engine::random_int(0, COLUMNS - 1);
        addBallItemAt(ROWS - 1, ballColumn);
    }
    int coinColumn = -1;
    int maxSquares = MAX_SQUARES;
    if (engine::rand_0_1() > PROBABILITY_COIN) {
        coinColumn = engine::random_int(0, COLUMNS - 1);
        // Moves a clashing coin one column to the right, wrapping at the edge: with the ball in
        // column 6 the coin goes to column 0. Without a ball pickup the column is -1 and never
        // clashes.
        if (coinColumn == ballColumn) coinColumn = (ballColumn + 1) % COLUMNS;
        addCoinAt(ROWS - 1, coinColumn, false);
        // With ball and coin placed, 7 - 2 = 5 columns remain, which is just this limit; with the
        // ball alone, 6 remain. Neither limit may exceed the six entries of the table.
        maxSquares = MAX_SQUARES_WITH_COIN;
    }
    const std::array<float, 6>& table = squareTableForLevel(GameParams::getInstance()->getCurrentLevel());
    for (int k = 0; k < maxSquares; ++k) {
        // The first failed draw ends the row, so the chances multiply. At level 30 two squares are
        // certain, a third comes with 0.8, a fourth with 0.8 × 0.5 = 0.4 and a fifth with 0.4 ×
        // 0.2 = 0.08.
        if (engine::rand_0_1() > table[k]) break;
        if (!randomSquare(ballColumn, coinColumn)) break;
    }
}

// Starts at a random column and tries each column once, wrapping round: from 5 the order is 5, 6,
// 0, 1 and so on. A skip value of -1 matches no column.
bool ClassicGame::randomSquare(int skipA, int skipB) {
    int start = engine::random_int(0, COLUMNS - 1);
    for (int i = 0; i < COLUMNS; ++i) {
        int col = (start + i) % COLUMNS;
        if (col == skipA || col == skipB) continue;
        Square* square = _squareGrid[ROWS - 1][col];
        if (square->GetValue() > 0) continue;
        square->RandomValue(GameParams::getInstance()->getCurrentLevel());
        return true;
    }
    return false;
}

void ClassicGame::addBallItemAt(int row, int col) {
    auto item = BallItem::create(this, _skinId, 1.0f);
    if (!item) return;
    item->MoveAndShowAtCell(row, col);
    _ballItemLayer->addChild(item);
}

void ClassicGame::addCoinAt(int row, int col, bool withEffect) {
    auto coin = CoinItem::create(this);
    if (!coin) return;
    coin->MoveAndShowAtCell(row, col);
    _coinLayer->addChild(coin);
    if (!withEffect) return;
    auto burst = engine::ParticleSystem::create("ExplosionCoin.plist");
    if (!burst) return;
    burst->setAutoRemoveOnFinish(true);
    burst->setPosition(CellToPixel(row, col));
    // The burst belongs to the board and not to the coin layer, whose children are all treated as
    // pickups.
    addChild(burst);
}

void ClassicGame::updateRings() {
    // An icon collected during the volley switches its ring on before the volley size is
    // worked out, so the very next volley is already doubled.
    if (_doubleIcon->getTag() < 0) {
        _ring->ActiveDouble();
        // Restoring the tag lets the icon be collected again and keeps the same pickup from
        // switching the ring on a second time next turn.
        _doubleIcon->setTag(Square::ITEM_DOUBLE);
    }
    if (_trajectoryIcon->getTag() < 0) {
        _ring->ActiveTranjectory();
        _trajectoryIcon->setTag(Square::ITEM_TRAJECTORY);
    }
    _ring->UpdateRings();
    // Passed on even when false, so that the volley size and the guide fall back once a ring is no
    // longer active.
    ActiveDouble(_ring->isDouble());
    ActiveTrajectory(_ring->isTranjectory());
}

void ClassicGame::detachIcons() {
    for (auto& row : _squareGrid) {
        for (Square* square : row) square->SetItem(nullptr);
    }
}

void ClassicGame::slideRows() {
    engine::Node* layers[] = {_blocksLayer, _labelsLayer, _ballItemLayer, _coinLayer};
    for (engine::Node* layer : layers) {
        layer->stopAllActions();
        // The squares already hold their new values, so lifting the layers by one cell makes the
        // old rows appear where they were; the slide then brings them down to their true place.
        layer->setPosition(0.0f, CELL_SIZE);
    }
    // Only this layer carries the callback, so the end of the slide is reported once and not four
    // times.
    _blocksLayer->runAction(engine::Sequence::create(engine::MoveTo::create(SLIDE_SECONDS, {0.0f, 0.0f}),
                                                     engine::CallFunc::create([this] { onEndNextLevel(); })));
    for (engine::Node* layer : {_labelsLayer, _ballItemLayer, _coinLayer}) {
        layer->runAction(engine::MoveTo::create(SLIDE_SECONDS, {0.0f, 0.0f}));
    }
}

void ClassicGame::slideIcon(engine::Sprite* icon) {
    icon->stopAllActions();
    // The icons are children of the board itself, so the moving layers do not carry them and they
    // need the same lift and slide of their own.
    icon->setPosition(icon->getPosition() + engine::Vec2(0.0f, CELL_SIZE));
    icon->runAction(engine::MoveBy::create(SLIDE_SECONDS, {0.0f, -CELL_SIZE}));
}

void ClassicGame::onEndNextLevel() {
    turnReady();
}

std::vector<ClassicGame::RowCol> ClassicGame::iconCandidates(bool withoutItem) const {
    std::vector<RowCol> cells;
    for (int row = 0; row < ROWS; ++row) {
        for (int col = 0; col < COLUMNS; ++col) {
            const Square* square = _squareGrid[row][col];
            if (!square->IsActive() || (withoutItem && square->GetItem())) continue;
            cells.push_back({row, col});
        }
    }
    return cells;
}

bool ClassicGame::placeIcon(engine::Sprite* icon, bool withoutItem) {
    std::vector<RowCol> cells = iconCandidates(withoutItem);
    // Must come before the draw below, whose upper bound would be -1 for an empty list.
    if (cells.empty()) {
        icon->setVisible(false);
        return false;
    }
    icon->setVisible(true);
    RowCol cell = cells[static_cast<size_t>(engine::random_int(0, static_cast<int>(cells.size()) - 1))];
    attachIcon(icon, cell.row, cell.col);
    return true;
}

void ClassicGame::attachIcon(engine::Sprite* icon, int row, int col) {
    if (!icon->getParent()) addChild(icon, ICON_Z_ORDER);
    icon->setVisible(true);
    _squareGrid[row][col]->SetItem(icon);
}

bool ClassicGame::randomDoubleItem() {
    if (engine::rand_0_1() > PROBABILITY_POWER_UP) {
        _doubleIcon->setVisible(false);
        return false;
    }
    return placeIcon(_doubleIcon.get(), false);
}

bool ClassicGame::randomTrajectoryItem() {
    // The first row of a new game always carries the trajectory pickup.
    if (engine::rand_0_1() > PROBABILITY_POWER_UP && !_newGamePending) {
        _trajectoryIcon->setVisible(false);
        return false;
    }
    return placeIcon(_trajectoryIcon.get(), true);
}

void ClassicGame::updateLevel() {
    int level = GameParams::getInstance()->getCurrentLevel();
    if (_screen) _screen->showValue(level);
    // Everything below runs only for a new best, so the store is not written on an ordinary turn.
    if (level <= _bestLevel) return;
    _bestLevel = level;
    showBests();
    GameParams::getInstance()->setBestLevel(level);
    ClassicStore::setInteger(GameParams::BEST_LEVEL_KEY, level);
}

// Scans upwards from row 0, so the first occupied row is the lowest.
int ClassicGame::lastRow() const {
    for (int row = 0; row < ROWS; ++row) {
        if (isRowOccupied(row)) return row;
    }
    return -1;
}

bool ClassicGame::isGotClearStage() const {
    return lastRow() < 0;
}

// --- board clear ------------------------------------------------------------------------------

void ClassicGame::showClearStage() {
    // The sequence runs on callbacks: three banner steps of one second, then the coins, then a
    // one-second pause before nextLevel. The badge takes 3 × 0.5 + 2 + 0.5 = 4 seconds, so it
    // vanishes as the pause ends.
    _state = CLEARING;
    stopAllActions();
    setTimeScale(1.0f);
    stopFastForwardOffer();
    BoardArt::playEffect("Sounds/Clear.ogg");
    QuestCounters::add(QuestCounter::BOARD_CLEARS, 1);

    using namespace engine;
    _clearBanner->stopAllActions();
    _clearBanner->setVisible(true);
    _clearBanner->setOpacity(CLEAR_START_OPACITY);
    _clearBanner->setScale(CLEAR_START_SCALE);
    _clearBanner->setRotation(0.0f);
    _clearBanner->runAction(Sequence::create(
        Spawn::create(ScaleTo::create(CLEAR_STEP_SECONDS, 1.0f), RotateBy::create(CLEAR_STEP_SECONDS, CLEAR_TURN_DEGREES),
                      FadeTo::create(CLEAR_STEP_SECONDS, 255)),
        DelayTime::create(CLEAR_STEP_SECONDS),
        Spawn::create(ScaleTo::create(CLEAR_STEP_SECONDS, CLEAR_END_SCALE),
                      RotateBy::create(CLEAR_STEP_SECONDS, CLEAR_TURN_DEGREES), FadeTo::create(CLEAR_STEP_SECONDS, 0)),
        CallFunc::create([this] { onFinishShowClearText(); })));

    _checkpointIcon->stopAllActions();
    _checkpointIcon->setScale(1.0f);
    _checkpointIcon->runAction(Sequence::create(
        ScaleTo::create(BADGE_STEP_SECONDS, 1.3f), ScaleTo::create(BADGE_STEP_SECONDS, 0.8f),
        ScaleTo::create(BADGE_STEP_SECONDS, 1.0f), DelayTime::create(BADGE_HOLD_SECONDS),
        ScaleTo::create(BADGE_STEP_SECONDS, 0.0f)));
}

void ClassicGame::onFinishShowClearText() {
    BoardArt::playEffect("Sounds/ShowBonus.ogg");
    _clearBanner->setOpacity(0);
    for (int row = 0; row < ROWS; ++row) {
        for (int col = 0; col < COLUMNS; ++col) {
            // With no blocks left, all 56 cells are candidates; three pickups still lying in
            // different cells would leave 53 coins.
            if (_squareGrid[row][col]->GetValue() > 0 || hasPickupAt(row, col)) continue;
            addCoinAt(row, col, true);
        }
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(BONUS_SECONDS),
                                       engine::CallFunc::create([this] { onFinishShowBonus(); })));
}

void ClassicGame::onFinishShowBonus() {
    _clearBanner->setVisible(false);
    nextLevel();
}

bool ClassicGame::hasPickupAt(int row, int col) const {
    for (const Item* item : activePickups()) {
        if (item->GetRow() == row && item->GetCol() == col) return true;
    }
    return false;
}
