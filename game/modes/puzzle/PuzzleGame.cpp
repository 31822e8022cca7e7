/*
 * Runs a stage from building the board to its win or loss: shots, contacts, scoring, power-ups and
 * the end of a volley. The create() functions reject bad input, then init() sets up pools and
 * layers before a save or a fresh stage fills them. A hit leads through onHit() to updateScore()
 * and, once the last block is gone, to winMidVolley(); otherwise the volley ends through
 * ReduceBall() or ForceNextLevel(), and onVolleyEnded() starts the turn change. `_state` and
 * `_endingVolley` decide on these paths whether a returning ball still counts, so they are set
 * before balls are recalled.
 */
#include "modes/puzzle/PuzzleGame.hpp"

#include "board/Ball.hpp"
#include "board/BallItem.hpp"
#include "board/BoardArt.hpp"
#include "board/BoardTag.hpp"
#include "board/Brick.hpp"
#include "board/DoubleBall.hpp"
#include "board/GuideLine.hpp"
#include "board/Laser.hpp"
#include "board/RotatingObstacle.hpp"
#include "board/Square.hpp"
#include "board/Triangle.hpp"
#include "economy/QuestCounters.hpp"
#include "modes/puzzle/PuzzleProgress.hpp"
#include "modes/puzzle/PuzzleSave.hpp"
#include "modes/puzzle/PuzzleScreen.hpp"
#include "platform/GameServicesHelper.hpp"
#include "platform/GoogleAnalyticsHelper.hpp"
#include "profile/GameParams.hpp"

#include "engine/actions/CallFunc.hpp"
#include "engine/actions/DelayTime.hpp"
#include "engine/actions/Sequence.hpp"
#include "engine/io/UserDefault.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/Sprite.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

const char* const PuzzleGame::STAR_LEADERBOARD = ORBOLO_PUZZLE_STAR_LEADERBOARD;

namespace {

/// Tag of the delayed start of fast forward, an action on the board.
constexpr int FAST_FORWARD_DELAY_TAG = 1600;
constexpr int TUTORIAL_PICTURE_Z = 90;

/// What the shared turn does on the Puzzle board.
BoardSettings puzzleSettings() {
    BoardSettings settings;
    settings.ballScale = PuzzleGame::BALL_SCALE;
    settings.endsIdleVolley = false;
    settings.showsUndo = true;
    return settings;
}

// Stages are counted from 0 in the code and from 1 in the label: stage 0 gives "stage 1".
std::string stageLabel(int stage) { return "stage " + std::to_string(stage + 1); }

} // namespace

engine::RefPtr<PuzzleGame> PuzzleGame::create(PuzzleScreen* screen, int stage, int bonus) {
    return create(screen, std::make_unique<orbix::Map>(stage), bonus);
}

engine::RefPtr<PuzzleGame> PuzzleGame::create(PuzzleScreen* screen, std::unique_ptr<orbix::Map> map, int bonus) {
    // The bonus is limited so that base and bonus balls together stay within `MAX_BALLS`.
    // Subtracting the base from the limit avoids an overflow that adding it to a huge bonus could
    // cause.
    if (!map || !map->IsLoaded() || bonus < 0 || bonus > PuzzleSave::MAX_BALLS - BASE_BALLS) return nullptr;
    engine::RefPtr<PuzzleGame> game(new PuzzleGame());
    if (!game->init(screen, std::move(map), bonus)) return nullptr;
    return game;
}

bool PuzzleGame::init(PuzzleScreen* screen, std::unique_ptr<orbix::Map> map, int bonus) {
    if (!initBoard(puzzleSettings())) return false;
    setTimeScale(1.0f);
    setGamePlayScene(screen);
    _puzzleScreen = screen;
    _map = std::move(map);
    _bonusBalls = bonus;
    // Both counts start equal, but addBallsToVolley() later raises `_volleySize` alone.
    _baseBallCount = _volleySize = BASE_BALLS + bonus;
    takeSkinSpeed();
    if (_map->Level() == 0) startTutorial();
    if (_puzzleScreen) _puzzleScreen->showStage(_map->Level() + 1);
    setBallPosition(GAME_AREA_SIZE.width / 2.0f, ballRadius());
    _guide->UpdateRadius(static_cast<int>(ballRadius()));
    if (!createPools()) return false;
    _gameOverLine->setPosition(GAME_AREA_SIZE.width / 2.0f, GAME_OVER_LINE_Y);
    createLayers();
    _powerUps = PowerUpEffects::create(this, this, POWER_UP_PANEL_SCALE);
    if (!_powerUps) return false;
    startTurns();
    // The pools, layers and power-ups must exist by now, because both ways of filling the board
    // place pieces in them. A failed loadGame() leaves the board untouched, so startStage() begins
    // from empty cells.
    if (!loadGame()) startStage();
    showRows();
    showBallCount(_volleySize);
    return true;
}

void PuzzleGame::startTutorial() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    if (!store->getBoolForKey(FIRST_TUTORIAL_KEY, true)) return;
    _tutorial = true;
    _tutorialShotPending = true;
    // The flag is cleared as the tutorial starts, not when it is won, so leaving the stage early
    // does not bring the tutorial back.
    store->setBoolForKey(FIRST_TUTORIAL_KEY, false);
    store->flush();
    auto picture = BoardArt::createSprite("bg_tutorial.png");
    _tutorialPicture = picture.get();
    _tutorialPicture->setAnchorPoint({0.0f, 0.0f});
    addChild(picture, TUTORIAL_PICTURE_Z);
    _guideHint->setPosition(TUTORIAL_HINT_POSITION);
}

// Makes three blocks for each of the 90 cells, 270 in all, with their values reset. Each block
// stays in the blocks layer, and the arrays keep plain pointers to it by row and column.
bool PuzzleGame::createPools() {
    const engine::Size size{PIECE_SIZE, PIECE_SIZE};
    for (int row = 0; row < ROWS; ++row) {
        for (int col = 0; col < COLUMNS; ++col) {
            auto square = Square::create(this, size, createBlockLabel(SQUARE_FONT_SIZE));
            auto triangle = Triangle::create(this, size, createBlockLabel(TRIANGLE_FONT_SIZE));
            auto brick = Brick::create(this, size, createBlockLabel(SQUARE_FONT_SIZE));
            if (!square || !triangle || !brick) return false;
            Block* blocks[] = {square.get(), triangle.get(), brick.get()};
            for (Block* block : blocks) {
                block->MoveAndShowAtCell(row, col);
                block->ResetValue();
                _blocksLayer->addChild(block);
            }
            _squares[row][col] = square.get();
            _triangles[row][col] = triangle.get();
            _bricks[row][col] = brick.get();
        }
    }
    return true;
}

void PuzzleGame::createLayers() {
    auto lasers = engine::Node::create();
    auto items = engine::Node::create();
    auto bombs = engine::Node::create();
    _laserLayer = lasers.get();
    _itemLayer = items.get();
    _bombLayer = bombs.get();
    addChild(lasers);
    addChild(items);
    addChild(bombs);
    // Must come after `_itemLayer` is set, since the pointer is passed on here.
    addPickupLayer(_itemLayer);
}

void PuzzleGame::startStage() {
    // A stage of 3 rows fills board rows 2 to 4; one of 20 rows fills rows 2 to 9 and leaves 12
    // rows for later turns.
    int built = std::min(FIRST_BUILT_ROWS, _map->Row());
    for (int stageRow = 0; stageRow < built; ++stageRow) {
        for (int col = 0; col < COLUMNS; ++col) buildCell(stageRow + 2, col, stageRow, col);
    }
    // Set before nextLevel(), which tests for the win and brings in the next stage row.
    _rowsLoaded = built;
    nextLevel();
}

// --- the shot and the volley ------------------------------------------------------------------

std::optional<engine::Vec2> PuzzleGame::takeShot(engine::Vec2 direction) {
    if (!_tutorialShotPending) return direction;
    float angle = direction.getAngle();
    // Both limits are excluded. A refused aim leaves the shot pending and the picture up, so the
    // player can try again.
    if (angle <= TUTORIAL_ANGLE_MIN || angle >= TUTORIAL_ANGLE_MAX) return std::nullopt;
    _tutorialShotPending = false;
    if (_tutorialPicture) {
        _tutorialPicture->removeFromParent();
        _tutorialPicture = nullptr;
    }
    // The player's own angle is dropped: an aim at 0.6 rad is accepted but still fires along the
    // fixed direction.
    return TUTORIAL_DIRECTION;
}

void PuzzleGame::onVolleyStarted() {
    _endingVolley = false;
    _powerUps->hidePanel();
    if (_puzzleScreen) _puzzleScreen->showCollectButton();
    auto fastForward = engine::Sequence::create(engine::DelayTime::create(FAST_FORWARD_DELAY),
                                                engine::CallFunc::create([this] { enableFastForward(); }));
    // The tag lets winMidVolley() and ForceNextLevel() call off the delayed start if the volley is
    // cut short before it.
    fastForward->setTag(FAST_FORWARD_DELAY_TAG);
    runAction(fastForward);
    QuestCounters::add(QuestCounter::SHOTS, 1);
}

// The landing is marked for each contact before the kinds are told apart. Wheels and rocks note
// progress here, and tags without a case of their own go to the ball's BeginContact().
void PuzzleGame::ballContact(Ball* ball, engine::Node* other) {
    markLanding(ball, other);
    switch (other->getTag()) {
    case TAG_BALL_ITEM: hitBallItem(static_cast<BallItem*>(other)); break;
    case TAG_LASER: fireLaser(static_cast<Laser*>(other)); break;
    case TAG_DOUBLE_BALL:
        // A ball with a skill leaves the pickup unsplit. For the others the centre and velocity
        // are read before the ball breaks, because the split needs them.
        if (ball->getSkill() == 0) {
            static_cast<DoubleBall*>(other)->Split(ball->getCentre(), ball->getVelocity());
            ball->Break();
        }
        break;
    case TAG_WHEEL_RECT:
    case TAG_WHEEL_TRIANGLE:
        noteProgress();
        static_cast<RotatingObstacle*>(other)->Contact();
        break;
    case TAG_ROCK: noteProgress(); break;
    default: ball->BeginContact(other); break;
    }
}

// A laser's type is a set of bits, so one laser can sweep its row, its column or both. With both
// bits set the crossing cell is visited by both loops. Blocks that are not active are passed over.
void PuzzleGame::fireLaser(Laser* laser) {
    if (!laser->IsActive()) return;
    laser->Shoot();
    int row = laser->GetRow();
    int col = laser->GetCol();
    auto hit = [](Block* block) {
        if (block->IsActive()) block->Decrement();
    };
    auto hitCell = [this, &hit](int r, int c) {
        hit(_squares[r][c]);
        hit(_triangles[r][c]);
        hit(_bricks[r][c]);
    };
    if ((laser->GetType() & Laser::HORIZONTAL) != 0) {
        for (int c = 0; c < COLUMNS; ++c) hitCell(row, c);
    }
    if ((laser->GetType() & Laser::VERTICAL) != 0) {
        for (int r = 0; r < ROWS; ++r) hitCell(r, col);
    }
}

void PuzzleGame::BomActive(int row, int col) {
    const int neighbours[4][2] = {{row + 1, col}, {row - 1, col}, {row, col + 1}, {row, col - 1}};
    for (const auto& cell : neighbours) {
        int r = cell[0];
        int c = cell[1];
        // Neighbours off the grid are skipped: a bomb at (0, 0) reaches just (1, 0) and (0, 1).
        if (r < 0 || r >= ROWS || c < 0 || c >= COLUMNS) continue;
        Block* blocks[] = {_squares[r][c], _triangles[r][c], _bricks[r][c]};
        for (Block* block : blocks) {
            // A neighbouring square that carries a bomb sets it off as it breaks, so blasts can
            // chain.
            if (block->GetValue() > 0) block->Break(true);
        }
    }
}

// --- scoring and the stage's end --------------------------------------------------------------

void PuzzleGame::onHit() {
    // updateScore() comes first and returns false when no further block broke, which spares a scan
    // of the grid. The test for `SHOOTING` keeps the win from being started twice, since finish()
    // leaves that state.
    if (updateScore() && _state == SHOOTING && isStageCleared()) winMidVolley();
    showScore();
    if (_screen) _screen->showHit(_currentHit, _volleySize);
}

int PuzzleGame::turnPoints(int broken) {
    int64_t blocks = broken;
    // The sum 10 + 20 + 30 for 3 blocks comes out as 10 × 3 × 4 / 2 = 60. It is worked out in 64
    // bits and capped before the cast to int.
    return static_cast<int>(std::min<int64_t>(BLOCK_POINTS * blocks * (blocks + 1) / 2, std::numeric_limits<int>::max()));
}

bool PuzzleGame::updateScore() {
    int broken = _currentBlock - _brokenAtTurnStart;
    if (broken == _brokenThisVolley) return false;
    // The score is rebuilt from the turn's start rather than added to, so repeated calls count no
    // block twice. Starting from 100, two broken blocks give 130 and a third gives 160.
    _score = _scoreAtTurnStart + turnPoints(broken);
    _brokenThisVolley = broken;
    return true;
}

void PuzzleGame::showScore() {
    if (_screen) _screen->showValue(_score);
    if (_puzzleScreen) _puzzleScreen->showProgress(progress());
}

float PuzzleGame::progress() const {
    float threeStars = GameParams::calculatePuzzle3StarsPoint(_map->BlockTotal());
    // The share may pass 1 when the score exceeds the three-star points; a threshold of zero gives
    // 0 instead of a division by zero.
    return threeStars > 0.0f ? static_cast<float>(_score) / threeStars : 0.0f;
}

// The delayed fast forward is cancelled first, or it could speed the game up again after finish()
// has set normal speed. finish() then stops the board before the recall, so ReduceBall() ignores
// the balls coming home.
void PuzzleGame::winMidVolley() {
    stopActionByTag(FAST_FORWARD_DELAY_TAG);
    finish();
    recallBalls();
    runAction(engine::Sequence::create(engine::DelayTime::create(RECALL_SECONDS),
                                       engine::CallFunc::create([this] { gameWin(); })));
}

void PuzzleGame::finish() {
    _state = STOPPED;
    _powerUps->hidePanel();
    setTimeScale(1.0f);
    hideFooterButtons();
}

void PuzzleGame::hideFooterButtons() {
    if (_screen) _screen->hideUndoButton();
    if (_puzzleScreen) _puzzleScreen->hideCollectButton();
}

void PuzzleGame::recallBalls() {
    for (Ball* ball : volleyBalls()) ball->Collect();
}

bool PuzzleGame::isStageCleared() const {
    // An empty grid is not enough: in a 12-row stage with 8 rows loaded, 4 rows are still to come.
    return _rowsLoaded >= _map->Row() && lastRow() < 0;
}

void PuzzleGame::countBrokenBlocks() {
    // Adds just the blocks broken since the last call: with 30 broken and 18 already counted it
    // adds 12, and a second call in a row adds 0.
    QuestCounters::add(QuestCounter::BLOCKS_BROKEN, _currentBlock - _brokenCounted);
    _brokenCounted = _currentBlock;
}

int PuzzleGame::starsFor(int score, int blocks) {
    float points = static_cast<float>(score);
    // The higher threshold is tested first, since a score that reaches it normally reaches the
    // lower one too.
    if (points >= GameParams::calculatePuzzle3StarsPoint(blocks)) return 3;
    if (points >= GameParams::calculatePuzzle2StarsPoint(blocks)) return 2;
    return 1;
}

void PuzzleGame::gameWin() {
    BoardArt::playEffect("Sounds/level_success.mp3");
    countBrokenBlocks();
    // Erased so that opening this stage again starts it afresh instead of resuming a board already
    // won.
    PuzzleSave::erase();
    int stars = starsFor(_score, _map->BlockTotal());
    int stage = _map->Level();
    PuzzleProgress progress = PuzzleProgress::read();
    PuzzleProgress::Win win = progress.recordWin(stage, stars);
    GameParams* params = GameParams::getInstance();
    // The best level is kept as the 0-based stage plus one. With a best of 4, winning stage 4
    // raises it to 5, while winning stage 2 again changes nothing. The value in memory and the
    // stored one are written together.
    if (stage >= params->getBestPuzzleLevel()) {
        params->setBestPuzzleLevel(stage + 1);
        engine::UserDefault::getInstance()->setIntegerForKey(GameParams::BEST_PUZZLE_LEVEL_KEY, stage + 1);
        engine::UserDefault::getInstance()->flush();
    }
    GameServicesHelper::submitHighScore(STAR_LEADERBOARD, win.totalStars);
    GoogleAnalyticsHelper::sendEvent("Puzzle", stageLabel(stage), "success", stars);
    // Written before the screen is called, because the screen is handed this board and may read
    // the outcome.
    _outcome = Outcome{true, stars, win.rewarded};
    // The tutorial win shows its own ending in place of the results popup; stars and progress are
    // already recorded by now.
    if (_tutorial) {
        if (_screen) _screen->showTutorialEnd();
        return;
    }
    // In a file of 100 stages, stage 98 has a next one and stage 99 has none.
    bool hasNext = stage + 1 < _map->LevelTotal();
    if (_puzzleScreen) _puzzleScreen->showPuzzleWin(*this, stage, stars, win.rewarded, hasNext);
}

// A loss records neither stars nor progress. The bonus balls are passed on so that the screen
// knows what this attempt started with.
void PuzzleGame::gameOver() {
    BoardArt::playEffect("Sounds/level_failed.mp3");
    PuzzleSave::erase();
    GoogleAnalyticsHelper::sendEvent("Puzzle", stageLabel(_map->Level()), "failed", 1);
    _outcome = Outcome{false, 0, false};
    if (_puzzleScreen) _puzzleScreen->showPuzzleLose(*this, _map->Level(), _bonusBalls);
}

// --- the end of a volley ----------------------------------------------------------------------

void PuzzleGame::ReduceBall() {
    // Balls recalled by a win or by the collect button still come home; they count for nothing.
    if (_state != SHOOTING || _endingVolley) return;
    // This is the last ball out, so the undo and collect buttons go before the base handles its
    // return and the volley can end.
    if (_ballsNotReturned == 1) hideFooterButtons();
    BaseGame::ReduceBall();
}

void PuzzleGame::ForceNextLevel() {
    if (_state != SHOOTING || _endingVolley) return;
    // From here ReduceBall() ignores returning balls, and a second press of the button does
    // nothing. endForcedVolley() clears the flag a second later.
    _endingVolley = true;
    hideFooterButtons();
    // The volley's last second runs at normal speed: the delayed fast forward is called off too.
    stopActionByTag(FAST_FORWARD_DELAY_TAG);
    setTimeScale(1.0f);
    recallBalls();
    // Balls not yet fired are dropped, so none follows the recalled ones.
    _ballsLeftToFire = 0;
    runAction(engine::Sequence::create(engine::DelayTime::create(RECALL_SECONDS),
                                       engine::CallFunc::create([this] { endForcedVolley(); })));
}

void PuzzleGame::endForcedVolley() {
    // Whatever is still out (a ball split during the second) leaves now, so that nothing comes
    // home to be counted against a later volley.
    for (Ball* ball : volleyBalls()) {
        ball->stopAllActions();
        ball->Break();
    }
    _endingVolley = false;
    // The whole volley is closed as if one last ball came home. The flag above must be cleared
    // first, or ReduceBall() would return at once. If the last block broke during that second, the
    // state is already `STOPPED`, so the call does nothing and the pending gameWin() decides the
    // stage.
    _ballsNotReturned = 1;
    ReduceBall();
}

void PuzzleGame::onVolleyEnded() { nextLevel(); }

// --- power-ups --------------------------------------------------------------------------------

void PuzzleGame::onAimStarted() { _powerUps->onAimStarted(); }

void PuzzleGame::onTurnChange() { _powerUps->hidePanel(); }

// The tutorial stage teaches the shot alone: its board shows no power-ups.
void PuzzleGame::onTurnReady() {
    if (!_tutorial) _powerUps->showPanel();
}

void PuzzleGame::onPowerUpTouch(engine::Vec2 point) { _powerUps->onPowerUpTouch(point); }

void PuzzleGame::onPowerUpEnded(bool boardEmptied) {
    // A power-up's breaks count in the turn's score as a ball's would.
    updateScore();
    showScore();
    // An emptied board goes straight to the turn change, which tests for the win and saves by
    // itself, so the steps below are skipped.
    if (boardEmptied) {
        nextLevel();
        return;
    }
    // Saved at once, so that a stage resumed later already holds what the power-up changed.
    saveGame();
    _state = AIMING;
}

std::vector<Block*> PuzzleGame::blocksAt(int row, int col) const {
    std::vector<Block*> blocks;
    // The casts give the three pointers one common type, which the braced list needs. A cell
    // without a usable block gives an empty list.
    for (Block* block : {static_cast<Block*>(_squares[row][col]), static_cast<Block*>(_triangles[row][col]),
                         static_cast<Block*>(_bricks[row][col])}) {
        if (block->GetValue() > 0 && !block->isFrozen()) blocks.push_back(block);
    }
    return blocks;
}

// Lists all 270 pooled blocks, 180 triangles and bricks and then 90 squares, whether or not they
// hold a value; the caller has to pass over the empty ones.
std::vector<Block*> PuzzleGame::quakeOrder() const {
    std::vector<Block*> blocks;
    for (int row = 0; row < ROWS; ++row) {
        for (int col = 0; col < COLUMNS; ++col) {
            blocks.push_back(_triangles[row][col]);
            blocks.push_back(_bricks[row][col]);
        }
    }
    for (const auto& row : _squares) blocks.insert(blocks.end(), std::begin(row), std::end(row));
    return blocks;
}

void PuzzleGame::breakByPowerUp(Block* block, bool withSound) {
    // The break comes first: a square takes its bomb away itself, setting it off.
    block->Break(withSound);
}

void PuzzleGame::addBallsToVolley() {
    // The step is taken from the base count, not from the grown volley, so repeated uses do not
    // compound: with 50 base balls the volley goes 50, 60, 70.
    _volleySize += PowerUpEffects::addBallsStep(_baseBallCount);
    showBallCount(_volleySize);
}

// Writes no save of its own, so the new board takes up the one made at the start of this turn.
// Updates stop first, so this board does not run on while the screen is replaced.
void PuzzleGame::Replay() {
    GoogleAnalyticsHelper::sendEvent("Puzzle", stageLabel(_map->Level()), "undo", 1);
    unscheduleUpdate();
    if (_puzzleScreen) _puzzleScreen->openPuzzleGame(_map->Level(), 0);
}

// --- the grid ---------------------------------------------------------------------------------

engine::Vec2 PuzzleGame::CellToPixel(int row, int col) {
    // Column runs along x and row along y: cell (2, 3) has its centre at x = 88 + 3 × 138 = 502
    // and y = 276 + 2 × 138 = 552.
    return {GRID_ORIGIN_X + CELL_SIZE * static_cast<float>(col), GRID_ORIGIN_Y + CELL_SIZE * static_cast<float>(row)};
}

// The result holds the row in x and the column in y, the reverse of the point passed in. Adding
// half a cell makes the centre fall mid-interval: (502, 552) gives 345 / 138 = 2.5 and 483 / 138 =
// 3.5, cut to row 2, column 3. The cast cuts toward zero, and the result is not checked against
// the grid.
engine::Vec2 PuzzleGame::PixelToCell(engine::Vec2 point) {
    float half = CELL_SIZE / 2.0f;
    return {static_cast<float>(static_cast<int>((point.y - GRID_ORIGIN_Y + half) / CELL_SIZE)),
            static_cast<float>(static_cast<int>((point.x - GRID_ORIGIN_X + half) / CELL_SIZE))};
}

bool PuzzleGame::isRowOccupied(int row) const {
    for (int col = 0; col < COLUMNS; ++col) {
        if (_squares[row][col]->GetValue() > 0 || _triangles[row][col]->GetValue() > 0 ||
            _bricks[row][col]->GetValue() > 0) {
            return true;
        }
    }
    return false;
}

// Searches upward from row 0, so with blocks in rows 4 and 7 it gives 4. The result is -1 when no
// block holds a value, which isStageCleared() relies on; items do not count.
int PuzzleGame::lastRow() const {
    for (int row = 0; row < ROWS; ++row) {
        if (isRowOccupied(row)) return row;
    }
    return -1;
}

std::vector<Item*> PuzzleGame::activeItems() const {
    std::vector<Item*> items;
    for (const auto& node : _itemLayer->getChildren()) {
        // The cast is unchecked, so the item layer must hold nothing but Item nodes.
        auto* item = static_cast<Item*>(node.get());
        if (item->IsActive()) items.push_back(item);
    }
    return items;
}
