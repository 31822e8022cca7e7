/*
 * Runs the Classic board on top of the shared turn of BaseGame, filling in its hooks with the
 * square grid, coins, power-ups and records. A volley passes from onVolleyStarted through shots
 * and contacts to onVolleyEnded, which either celebrates an emptied board or moves on to the next
 * level. Contacts just count coins, and update pays them; a new hit record is likewise noted at
 * once but flushed when the volley pauses. Power-up touches and panel changes are passed on to
 * PowerUpEffects, which reports back through onPowerUpEnded.
 */
#include "modes/classic/ClassicGame.hpp"

#include "board/Ball.hpp"
#include "board/BallItem.hpp"
#include "board/BoardArt.hpp"
#include "board/BoardTag.hpp"
#include "board/CoinItem.hpp"
#include "board/GuideLine.hpp"
#include "board/Ring.hpp"
#include "board/Square.hpp"
#include "economy/QuestCounters.hpp"
#include "modes/GameMode.hpp"
#include "modes/classic/ClassicSave.hpp"
#include "modes/classic/ClassicScreen.hpp"
#include "modes/classic/ClassicStore.hpp"
#include "platform/GoogleAnalyticsHelper.hpp"
#include "profile/GameParams.hpp"

#include "engine/actions/CallFunc.hpp"
#include "engine/actions/DelayTime.hpp"
#include "engine/actions/MoveTo.hpp"
#include "engine/actions/Sequence.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/Sprite.hpp"

#include <cmath>

namespace {

/// Tag of the delayed fast-forward offer of a small volley, an action on the board.
constexpr int FAST_FORWARD_DELAY_TAG = 1500;
constexpr int BADGE_Z = 100;

/// What the shared turn does on the Classic board.
BoardSettings classicSettings() {
    BoardSettings settings;
    settings.ballScale = 1.0f;
    settings.endsIdleVolley = true;
    settings.showsUndo = true;
    return settings;
}

} // namespace

engine::RefPtr<ClassicGame> ClassicGame::create(ClassicScreen* screen, int startBonus, bool isTutorial) {
    engine::RefPtr<ClassicGame> game(new ClassicGame());
    if (!game->init(screen, startBonus, isTutorial)) return nullptr;
    return game;
}

bool ClassicGame::init(ClassicScreen* screen, int startBonus, bool isTutorial) {
    if (!initBoard(classicSettings())) return false;
    setGamePlayScene(screen);
    // Has to be set before showBests, which does nothing without a screen.
    _classicScreen = screen;
    _startBonus = startBonus;
    _isTutorial = isTutorial;
    _saveCheckpointPending = false;
    GameParams* params = GameParams::getInstance();
    _bestLevel = params->getBestLevel();
    _bestHit = params->getBestClassicHit();
    showBests();
    setBallPosition(GAME_AREA_SIZE.width / 2.0f, _skinRadius);
    if (!createGrid()) return false;
    _gameOverLine->setPosition(GAME_AREA_SIZE.width / 2.0f, GAME_OVER_LINE_Y);
    createPickupLayers();
    // Row ROWS is one past the last grid row, so the offer stands outside the squares, at the
    // first column. The checkpoint icon takes the last column of the same row.
    if (!createIcons() || !createFastForwardOffer(CellToPixel(ROWS, 0))) return false;
    _powerUps = PowerUpEffects::create(this, this);
    if (!_powerUps) return false;
    startTurns();
    // Comes last, when the squares, pickup layers, icons and power-ups it may need are all in
    // place.
    restoreOrStart();
    return true;
}

bool ClassicGame::createGrid() {
    for (int row = 0; row < ROWS; ++row) {
        for (int col = 0; col < COLUMNS; ++col) {
            // Each cell gets its square once, and an empty cell is a square whose value is 0 or
            // less. Code that walks the grid can therefore use the pointers without a null test.
            _squareGrid[row][col] = createSquareAt(row, col, SQUARE_SIZE, SQUARE_FONT_SIZE);
            if (!_squareGrid[row][col]) return false;
        }
    }
    return true;
}

void ClassicGame::createPickupLayers() {
    auto ballItems = engine::Node::create();
    auto coins = engine::Node::create();
    // The members are plain pointers; the local references keep the layers alive until addChild
    // makes them children of the board.
    _ballItemLayer = ballItems.get();
    _coinLayer = coins.get();
    addChild(ballItems);
    addChild(coins);
    addPickupLayer(_ballItemLayer);
}

bool ClassicGame::createIcons() {
    _doubleIcon = BoardArt::createSprite("ingame/double.png");
    // The tag also carries state: collectIcon takes a negative one to mean that the icon was
    // released from its square.
    _doubleIcon->setTag(Square::ITEM_DOUBLE);
    _doubleIcon->setVisible(false);
    addChild(_doubleIcon, ICON_Z_ORDER);
    _trajectoryIcon = BoardArt::createSprite("ingame/trajectory.png");
    _trajectoryIcon->setTag(Square::ITEM_TRAJECTORY);
    _trajectoryIcon->setVisible(false);
    addChild(_trajectoryIcon, ICON_Z_ORDER);

    auto checkpoint = BoardArt::createSprite("ingame/save_checkpoint.png");
    _checkpointIcon = checkpoint.get();
    _checkpointIcon->setPosition(CellToPixel(ROWS, COLUMNS - 1));
    // At scale 0 the icon is in place but cannot be seen.
    _checkpointIcon->setScale(0.0f);
    addChild(checkpoint, BADGE_Z);

    // The ring is drawn for a ball of Ball::RADIUS, so a skin with a radius 1.5 times as large
    // gets a ring scaled by 1.5.
    auto ring = Ring::create(this, _skinRadius / Ball::RADIUS);
    if (!ring) return false;
    _ring = ring.get();
    _ring->setPosition(_endBall->getPosition());
    addChild(ring);
    return true;
}

// --- the volley -------------------------------------------------------------------------------

void ClassicGame::onVolleyStarted() {
    // The ring and the panel stay hidden during the volley; onTurnReady shows both again.
    _ring->setVisible(false);
    _powerUps->hidePanel();
    GoogleAnalyticsHelper::sendEvent("game play scene", "action", "shoot", _volleySize);
    QuestCounters::add(QuestCounter::SHOTS, 1);
}

void ClassicGame::update(float dt) {
    BaseGame::update(dt);
    // Coins are paid once per frame: three coins taken since the last payment lead to one
    // addCoins(3) and one save.
    payCollectedCoins();
    if (_state == AIMING) _ring->Update(dt);
}

void ClassicGame::onShoot() {
    BaseGame::onShoot();
    // A small volley has no trigger count in checkFastForwardTrigger. Its offer comes a fixed
    // delay after the last ball has left, and the tag lets the waiting action be found on the
    // board.
    if (_ballsLeftToFire <= 0 && _volleySize < FAST_FORWARD_HALF_VOLLEY) {
        auto offer = engine::Sequence::create(engine::DelayTime::create(FAST_FORWARD_DELAY),
                                              engine::CallFunc::create([this] { enableFastForward(); }));
        offer->setTag(FAST_FORWARD_DELAY_TAG);
        runAction(offer);
    }
    checkFastForwardTrigger();
}

void ClassicGame::checkFastForwardTrigger() {
    // The larger threshold is tested first, since a volley that reaches it would also pass the
    // second test. The counts are compared for equality, so the offer comes at one point of the
    // volley and not at every later shot. In the middle range, a volley of 25 gives 12.5, cut to
    // 12, and the offer comes with 12 balls left to fire.
    if (_volleySize >= FAST_FORWARD_LATE_VOLLEY) {
        if (_ballsLeftToFire == _volleySize - FAST_FORWARD_LATE_BALLS) enableFastForward();
    } else if (_volleySize >= FAST_FORWARD_HALF_VOLLEY) {
        if (_ballsLeftToFire == static_cast<int>(static_cast<float>(_volleySize) * 0.5f)) enableFastForward();
    }
}

void ClassicGame::ballContact(Ball* ball, engine::Node* other) {
    // Runs for every contact, whatever was touched, before the tag decides who handles it. The
    // casts below trust the tag, so a node tagged TAG_COIN must be a CoinItem and one tagged
    // TAG_BALL_ITEM a BallItem.
    markLanding(ball, other);
    switch (other->getTag()) {
    case TAG_COIN: collectCoin(static_cast<CoinItem*>(other)); break;
    case TAG_BALL_ITEM: hitBallItem(static_cast<BallItem*>(other)); break;
    default: ball->BeginContact(other); break;
    }
}

void ClassicGame::collectCoin(CoinItem* coin) {
    // A second ball in the same step finds the coin already taken.
    if (!coin->IsActive()) return;
    BoardArt::playEffect(HIT_ITEMS_SOUND);
    coin->Destroy();
    ++_coinsCollected;
}

void ClassicGame::payCollectedCoins() {
    // Leaving early on zero keeps saveCoins from running on frames without a new coin.
    if (_coinsCollected == 0) return;
    if (_screen) _screen->addCoins(_coinsCollected);
    _coinsCollected = 0;
    saveCoins();
}

void ClassicGame::onHit() {
    if (_screen) _screen->showHit(_currentHit, _volleySize);
    // Equalling the best is no record: with a best of 40, hit 40 returns here and hit 41 raises
    // it.
    if (_currentHit <= _bestHit) return;
    _bestHit = _currentHit;
    showBests();
    GameParams::getInstance()->setBestClassicHit(_bestHit);
    // A record volley beats the best at every hit: the store is written once, when the volley
    // ends (or the game pauses), not at every hit.
    ClassicStore::keepInteger(GameParams::BEST_CLASSIC_HIT_KEY, _bestHit);
    _bestHitUnsaved = true;
}

void ClassicGame::onVolleyPaused() {
    saveBestHit();
}

void ClassicGame::saveBestHit() {
    // The flag limits flushing to volleys that set a record; clearing it keeps a second pause from
    // writing again.
    if (!_bestHitUnsaved) return;
    _bestHitUnsaved = false;
    ClassicStore::flush();
}

// --- the end of a volley ----------------------------------------------------------------------

void ClassicGame::onVolleyEnded() {
    // An emptied board is celebrated first. The method then returns with the checkpoint flag set
    // and without calling nextLevel.
    if (isGotClearStage()) {
        showClearStage();
        _saveCheckpointPending = true;
        return;
    }
    nextLevel();
}

void ClassicGame::returnReleasedItems(engine::Vec2 target) {
    collectIcon(_doubleIcon.get(), target);
    collectIcon(_trajectoryIcon.get(), target);
}

void ClassicGame::collectIcon(engine::Sprite* icon, engine::Vec2 target) {
    // A negative tag marks an icon released from its square during the volley.
    if (icon->getTag() >= 0) return;
    // The icon flies at ball speed, so its time follows from the distance: at a speed of 1000, a
    // path of 500 would take 0.5 seconds.
    float seconds = icon->getPosition().distance(target) / Ball::SPEED;
    // A move still running on the icon would compete with the flight to the target.
    icon->stopAllActions();
    // onEndCollect is called once for each icon that arrives, so two released icons give two
    // calls.
    icon->runAction(engine::Sequence::create(engine::MoveTo::create(seconds, target),
                                             engine::CallFunc::create([this] { onEndCollect(); })));
}

void ClassicGame::onTurnReady() {
    _ring->setVisible(true);
    _powerUps->showPanel();
}

void ClassicGame::onAimStarted() { _powerUps->onAimStarted(); }

void ClassicGame::onTurnChange() { _powerUps->hidePanel(); }

void ClassicGame::onPowerUpTouch(engine::Vec2 point) { _powerUps->onPowerUpTouch(point); }

void ClassicGame::onPowerUpEnded(bool boardEmptied) {
    // As after a volley that empties the board, the clear-stage display takes over: neither the
    // save nor the return to AIMING below happens on this path.
    if (boardEmptied) {
        _powerUps->hidePanel();
        showClearStage();
        _saveCheckpointPending = true;
        return;
    }
    // Saving here puts the board as the power-up left it on file before the player can aim again.
    saveGame(GameParams::CLASSIC_SAVED_CURRENT_FILE_NAME);
    _state = AIMING;
}

// --- undo, continue, game over ----------------------------------------------------------------

void ClassicGame::Replay() {
    GoogleAnalyticsHelper::sendEvent("game play scene", "action", "undo 2",
                                     GameParams::getInstance()->getClassicUndoPrice());
    // Stops this board's frame updates before the screen is asked to open another game.
    unscheduleUpdate();
    if (_classicScreen) _classicScreen->openClassicGame(0);
}

void ClassicGame::Continue() {
    Resume();
    // Just the squares of rows 1 and 2 are reset, and row 0 is left alone. This has to happen
    // before nextLevel goes on with the grid.
    for (int row = 1; row <= 2; ++row) {
        for (Square* square : _squareGrid[row]) square->ResetValue();
    }
    nextLevel();
}

void ClassicGame::gameOver() {
    // The save is erased before the popup opens, so a lost game is not on file while the player is
    // choosing what to do.
    ClassicSave::erase(GameParams::CLASSIC_SAVED_CURRENT_FILE_NAME);
    showEndPopup();
}

void ClassicGame::showEndPopup() {
    if (!_classicScreen) return;
    // A tutorial ends in its own way and never reaches the normal game-over display.
    if (_isTutorial) {
        _classicScreen->showTutorialEnd();
        return;
    }
    _classicScreen->showClassicOver(*this);
}

// --- skin and volley size ---------------------------------------------------------------------

void ClassicGame::changeOrbixType() {
    // The base call goes first, because the ring below is placed and sized from the ball and
    // radius of the skin in use.
    BaseGame::changeOrbixType();
    _ring->setPosition(_startBall->getPosition());
    _ring->SetScale(_skinRadius / Ball::RADIUS);
}

void ClassicGame::ActiveDouble(bool active) {
    float balls = static_cast<float>(_baseBallCount);
    // Each use of the add-balls power-up adds a fifth of the base count, rounded up. With 12 balls
    // and 2 uses that is 12 + 3 * 2 = 18, and 36 when doubled. The sum starts from the base count
    // each time, so repeated calls do not pile up and switching double off gives 18 again.
    float withAddBalls = balls + std::ceil(balls * 0.2f) * static_cast<float>(_addBallUses);
    _volleySize = static_cast<int>(withAddBalls * (active ? 2.0f : 1.0f));
    showBallCount(_volleySize);
}

// Passing on the ring's present state keeps a doubled volley doubled when balls are added.
void ClassicGame::addBallsToVolley() { ActiveDouble(_ring->isDouble()); }

void ClassicGame::ActiveTrajectory(bool active) {
    _guide->SetTrajectory(active);
}

// --- grid -------------------------------------------------------------------------------------

engine::Vec2 ClassicGame::CellToPixel(int row, int col) {
    // Gives the centre of a cell: the column sets x and the row sets y. Row ROWS is also accepted,
    // as the icons beside the grid use it.
    return {GRID_ORIGIN_X + CELL_SIZE * static_cast<float>(col), GRID_ORIGIN_Y + CELL_SIZE * static_cast<float>(row)};
}

engine::Vec2 ClassicGame::PixelToCell(engine::Vec2 point) {
    float half = CELL_SIZE / 2.0f;
    // The result holds the row in x and the column in y, the reverse of a point. Adding half a
    // cell makes the whole cell around a centre map to it: with an origin of 50 and cells of 100,
    // x = 140 gives 140 / 100 = 1.4, cut to column 1. The result is not limited to the grid.
    return {static_cast<float>(static_cast<int>((point.y - GRID_ORIGIN_Y + half) / CELL_SIZE)),
            static_cast<float>(static_cast<int>((point.x - GRID_ORIGIN_X + half) / CELL_SIZE))};
}

std::vector<Block*> ClassicGame::blocksAt(int row, int col) const {
    // The row and column must lie inside the grid; they are not checked here.
    Square* square = _squareGrid[row][col];
    if (square->GetValue() <= 0) return {};
    return {square};
}

std::vector<Block*> ClassicGame::quakeOrder() const {
    std::vector<Block*> blocks;
    // Goes row by row from row 0 and includes empty squares, so the list has ROWS * COLUMNS
    // entries.
    for (const auto& row : _squareGrid) blocks.insert(blocks.end(), std::begin(row), std::end(row));
    return blocks;
}

void ClassicGame::breakByPowerUp(Block* block, bool withSound) {
    // Every block of this board is a square; its double or trajectory icon is not released.
    auto* square = static_cast<Square*>(block);
    // The icon is detached before Break, which would otherwise still find it on the square.
    square->SetItem(nullptr);
    square->Break(withSound);
}

std::vector<Item*> ClassicGame::activePickups() const {
    std::vector<Item*> pickups;
    // Ball items come before coins. Both layers may hold nothing but Item nodes, because the cast
    // does not check.
    for (engine::Node* layer : {_ballItemLayer, _coinLayer}) {
        for (const auto& node : layer->getChildren()) {
            auto* item = static_cast<Item*>(node.get());
            if (item->IsActive()) pickups.push_back(item);
        }
    }
    return pickups;
}

// --- what the board says of itself ------------------------------------------------------------

const char* ClassicGame::stateName() const {
    return classicStateName(_state);
}

void ClassicGame::describe(engine::ValueMap& state) const {
    BaseGame::describe(state);
    int level = GameParams::getInstance()->getCurrentLevel();
    state["mode"] = GameModeInfo::of(GameMode::CLASSIC).name;
    state["level"] = level;
    // The number the header shows big: the level.
    state["score"] = level;
    engine::ValueVector grid;
    // The grid is written as a list of rows starting with row 0, and empty squares appear with
    // their value, so a cell's position in the lists is its row and column.
    for (const auto& row : _squareGrid) {
        engine::ValueVector cells;
        for (const Square* square : row) cells.emplace_back(square->GetValue());
        grid.emplace_back(std::move(cells));
    }
    state["grid"] = std::move(grid);
    engine::ValueVector items;
    auto entry = [](const char* kind, int row, int col) {
        return engine::ValueMap{{"kind", kind}, {"row", row}, {"column", col}};
    };
    for (const Item* item : activePickups()) {
        // The parent layer tells the two kinds of pickup apart.
        items.emplace_back(entry(item->getParent() == _ballItemLayer ? "ball" : "coin", item->GetRow(), item->GetCol()));
    }
    for (int row = 0; row < ROWS; ++row) {
        for (int col = 0; col < COLUMNS; ++col) {
            // The double and trajectory icons sit on squares and not in the pickup layers, so they
            // are found by comparing each square's item with the two icons.
            engine::Node* icon = _squareGrid[row][col]->GetItem();
            if (icon == _doubleIcon.get()) items.emplace_back(entry("double", row, col));
            if (icon == _trajectoryIcon.get()) items.emplace_back(entry("trajectory", row, col));
        }
    }
    state["items"] = std::move(items);
    _powerUps->describe(state);
}

// --- the screen around the board --------------------------------------------------------------

void ClassicGame::showBests() {
    // The board can run without a Classic screen; the records are then kept but not shown.
    if (!_classicScreen) return;
    _classicScreen->showBestLevel(_bestLevel);
    _classicScreen->showBestHit(_bestHit);
}
