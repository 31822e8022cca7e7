/*
 * Runs a round of a single volley against a fixed map, for a bet read from the profile. Once
 * built, the board slides in (ENTERING), waits for the shot (AIMING), and ends in FINISHED when
 * the volley is over. While the round is open, keepRecord hands its progress to HundredRound at
 * the first shot, at intervals, on pause and on going to the background. settleRound closes it
 * exactly once, at the volley's end or in cleanup, and from then on keepRecord does nothing.
 */
#include "modes/hundred/HundredBallsGame.hpp"

#include "board/Ball.hpp"
#include "board/BoardArt.hpp"
#include "board/Square.hpp"
#include "economy/Prices.hpp"
#include "economy/QuestCounters.hpp"
#include "modes/GameMode.hpp"
#include "modes/hundred/HundredScreen.hpp"
#include "platform/GoogleAnalyticsHelper.hpp"
#include "profile/GameParams.hpp"

#include "engine/actions/CallFunc.hpp"
#include "engine/actions/DelayTime.hpp"
#include "engine/actions/MoveTo.hpp"
#include "engine/actions/Sequence.hpp"
#include "engine/base/Random.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/Sprite.hpp"

#include <string>

namespace {

constexpr const char* ANALYTICS_CATEGORY = "100 balls";
constexpr const char* ANALYTICS_ACTION = "sumary";
/// Tags of the board's delays: the speed-up of the volley and the results.
constexpr int FAST_FORWARD_DELAY_TAG = 1700;
constexpr int RESULTS_DELAY_TAG = 1701;

// Shared by the boards created after it is set, until it is set again; empty means the map is
// drawn.
std::optional<int> mapChoice;

BoardSettings hundredSettings() {
    BoardSettings settings;
    settings.ballScale = HundredBallsGame::BALL_SCALE;
    settings.endsIdleVolley = true;
    settings.showsUndo = false;
    return settings;
}

} // namespace

engine::RefPtr<HundredBallsGame> HundredBallsGame::create(HundredScreen* screen) {
    engine::RefPtr<HundredBallsGame> game(new HundredBallsGame());
    if (!game->init(screen)) return nullptr;
    return game;
}

void HundredBallsGame::setMapChoice(std::optional<int> map) {
    // An index outside 0 … COUNT - 1 clears the choice instead of being kept, so fillMap can index
    // MAPS with it unchecked.
    mapChoice = map && *map >= 0 && *map < COUNT ? map : std::nullopt;
}

std::optional<int> HundredBallsGame::getMapChoice() { return mapChoice; }

bool HundredBallsGame::init(HundredScreen* screen) {
    if (!initBoard(hundredSettings())) return false;
    setGamePlayScene(screen);
    _hundredScreen = screen;
    GameParams* profile = GameParams::getInstance();
    // The bet is read once and kept for the round, so the stake reported, the coins shown and the
    // settlement all use the same figure.
    _bet = profile->getHundredBallsBetType();
    _baseBallCount = VOLLEY_SIZE;
    _volleySize = VOLLEY_SIZE;
    showBallCount(_volleySize);
    takeSkinSpeed();
    _bestHit = profile->getBestHundredBallsHit();
    if (_screen) _screen->showBestHit(_bestHit);

    float radius = ballRadius();
    // The ball starts at a random x, at least one unit clear of either side wall. This draw comes
    // before the one in fillMap, so swapping the steps would change what a given random sequence
    // produces.
    setBallPosition(engine::random_real(radius + 1.0f, GAME_AREA_SIZE.width - radius - 1.0f), radius);
    // The squares must all exist before fillMap, which writes to each of them without a null
    // check.
    if (!createGrid()) return false;
    fillMap();
    startTurns();
    _state = AIMING;
    startGame();
    GoogleAnalyticsHelper::sendEvent(ANALYTICS_CATEGORY, ANALYTICS_ACTION, "coin in", Prices::hundredBallsStake(_bet));
    return true;
}

bool HundredBallsGame::createGrid() {
    for (int row = 0; row < ROWS; ++row) {
        for (int col = 0; col < COLUMNS; ++col) {
            _squares[row][col] = createSquareAt(row, col, SQUARE_SIZE, SQUARE_FONT_SIZE);
            if (!_squares[row][col]) return false;
        }
    }
    return true;
}

// The map is drawn even when one is fixed, so that every later draw is the same either way.
void HundredBallsGame::fillMap() {
    _mapIndex = engine::random_int(0, COUNT - 1);
    if (mapChoice) _mapIndex = *mapChoice;
    // The build checked every map: each one reads.
    std::optional<Map> map = read(MAPS[_mapIndex]);
    for (int row = 0; row < ROWS; ++row) {
        for (int col = 0; col < COLUMNS; ++col) {
            int value = map ? map->values[row][col] : 0;
            // Zero or less means an empty cell, and an unreadable map leaves the whole board
            // empty.
            if (value > 0) {
                _squares[row][col]->InitialValue(hitsForValue(value));
            } else {
                _squares[row][col]->ResetValue();
            }
        }
    }
}

void HundredBallsGame::startGame() {
    BoardArt::playEffect(NEW_TURN_SOUND);
    _state = ENTERING;
    // Both layers start one cell off their place and slide back together. Actions still running
    // are stopped first, as they could pull against the slide.
    for (engine::Node* layer : {_blocksLayer, _labelsLayer}) {
        layer->stopAllActions();
        layer->setPosition(0.0f, CELL_SIZE);
    }
    _labelsLayer->runAction(engine::MoveTo::create(ENTER_SECONDS, engine::Vec2()));
    // Only the blocks' sequence carries the callback, so the state returns to AIMING once, when
    // the slide is done.
    _blocksLayer->runAction(engine::Sequence::create(engine::MoveTo::create(ENTER_SECONDS, engine::Vec2()),
                                                     engine::CallFunc::create([this] { onEndStartGame(); })));
}

void HundredBallsGame::onEndStartGame() { _state = AIMING; }

// --- the volley -------------------------------------------------------------------------------

void HundredBallsGame::onVolleyStarted() {
    QuestCounters::add(QuestCounter::SHOTS, 1);
    auto speedUp = engine::Sequence::create(engine::DelayTime::create(FAST_FORWARD_DELAY),
                                            engine::CallFunc::create([this] { enableFastForward(); }));
    // The tag lets onVolleyEnded cancel the speed-up when the volley ends before the delay does.
    speedUp->setTag(FAST_FORWARD_DELAY_TAG);
    runAction(speedUp);
    _recordClock = 0.0f;
}

void HundredBallsGame::onShoot() {
    BaseGame::onShoot();
    // Only the first call goes further. The flag is set before keepRecord, so the record already
    // says that a ball has flown.
    if (_ballFlown) return;
    _ballFlown = true;
    keepRecord();
}

void HundredBallsGame::ballContact(Ball* ball, engine::Node* other) {
    markLanding(ball, other);
    ball->BeginContact(other);
}

void HundredBallsGame::onHit() {
    if (!_screen) return;
    _screen->showHit(_currentHit, _volleySize);
    _screen->showValue(coinsSoFar());
    // A tie is not a new best: with a best of 40, the 40th hit stops here and the 41st raises it.
    if (_currentHit <= _bestHit) return;
    // The best is shown at every hit but stored only with the round's record.
    _bestHit = _currentHit;
    _screen->showBestHit(_bestHit);
    GameParams::getInstance()->setBestHundredBallsHit(_bestHit);
}

void HundredBallsGame::update(float dt) {
    BaseGame::update(dt);
    if (_state != SHOOTING) return;
    float scale = engine::Director::getInstance()->getScheduler()->getTimeScale();
    // Takes the time scale back out of dt, so that the interval is measured in real seconds even
    // when the volley is sped up: at scale 2, a dt of 0.04 counts as 0.02. A scale of 0 cannot be
    // divided by, so dt is then used as it is.
    _recordClock += scale > 0.0f ? dt / scale : dt;
    if (_recordClock < RECORD_INTERVAL) return;
    _recordClock = 0.0f;
    keepRecord();
}

// --- the end of the round ---------------------------------------------------------------------

void HundredBallsGame::onVolleyEnded() {
    // Leaving SHOOTING also stops the periodic records in update.
    _state = FINISHED;
    setTimeScale(1.0f);
    // Without this, a speed-up still waiting would fire after the time scale was put back to 1.
    stopActionByTag(FAST_FORWARD_DELAY_TAG);
    // Paid first: the results only show what was paid.
    settleRound();
    // These are the coins before the bet. With 12 coins and a bet of 5, the map event carries 12
    // and the "coin out" event 60. Map names count from 1, so index 0 is "map 1".
    int64_t coins = HundredRound::coinsFor(_currentHit, _currentBlock);
    GoogleAnalyticsHelper::sendEvent(ANALYTICS_CATEGORY, ANALYTICS_ACTION, "map " + std::to_string(_mapIndex + 1), coins);
    GoogleAnalyticsHelper::sendEvent(ANALYTICS_CATEGORY, ANALYTICS_ACTION, "coin out", coins * _bet);
    auto results = engine::Sequence::create(engine::DelayTime::create(RESULTS_DELAY),
                                            engine::CallFunc::create([this] { showResults(); }));
    results->setTag(RESULTS_DELAY_TAG);
    runAction(results);
}

void HundredBallsGame::showResults() {
    if (_hundredScreen) _hundredScreen->showHundredOver(*this);
}

void HundredBallsGame::settleRound() {
    if (_settled) return;
    // Set before settling, so that a later call, such as the one from cleanup after a finished
    // round, returns at once.
    _settled = true;
    HundredRound::settle(progress());
    if (_screen) _screen->updateCoins();
}

void HundredBallsGame::keepRecord() {
    // A background event or pause can still arrive while the results wait; it must not record a
    // round that is already settled.
    if (_settled) return;
    HundredRound::keep(progress());
}

HundredRound::Progress HundredBallsGame::progress() const {
    // Filled by position: the order must match the fields of HundredRound::Progress.
    return {_bet, _ballFlown, _currentHit, _currentBlock};
}

int64_t HundredBallsGame::coinsSoFar() const { return HundredRound::winnings(_bet, _currentHit, _currentBlock); }

// --- pause, background, leaving ---------------------------------------------------------------

void HundredBallsGame::Pause() {
    // Only a flying volley uses the shared pause. In the other states the slide-in or the results
    // delay may be running, so the nodes that carry them are paused instead.
    if (_state == SHOOTING) {
        BaseGame::Pause();
        return;
    }
    keepRecord();
    holdStill(true);
}

void HundredBallsGame::Resume() {
    // Released only if Pause held the nodes; the shared resume runs in both cases.
    if (_heldStill) holdStill(false);
    BaseGame::Resume();
}

void HundredBallsGame::holdStill(bool still) {
    // A repeated call changes nothing, so pausing twice still needs only one resume.
    if (_heldStill == still) return;
    _heldStill = still;
    // The layers are listed beside the board because each runs its own slide-in action. The cast
    // gives the list a single element type.
    for (engine::Node* node : {static_cast<engine::Node*>(this), _blocksLayer, _labelsLayer}) {
        if (still) {
            node->pause();
        } else {
            node->resume();
        }
    }
}

void HundredBallsGame::onVolleyPaused() { keepRecord(); }

void HundredBallsGame::onEnter() {
    BaseGame::onEnter();
    // The stake is taken once the screen is built: the header shows the balance after it.
    if (_screen) _screen->updateCoins();
    // The callback captures this board, so onExit must remove the listener before the board can go
    // away.
    _backgroundListener = getEventDispatcher()->addCustomEventListener(GameParams::ENTER_BACKGROUND_EVENT,
                                                                       [this](engine::EventCustom*) { keepRecord(); });
}

void HundredBallsGame::onExit() {
    if (_backgroundListener) getEventDispatcher()->removeEventListener(_backgroundListener.get());
    _backgroundListener = nullptr;
    BaseGame::onExit();
}

void HundredBallsGame::cleanup() {
    // A round left before its volley ended is settled here, with the hits made so far.
    settleRound();
    BaseGame::cleanup();
}

// --- grid -------------------------------------------------------------------------------------

engine::Vec2 HundredBallsGame::CellToPixel(int row, int col) {
    return {GRID_ORIGIN_X + CELL_SIZE * static_cast<float>(col), GRID_ORIGIN_Y + CELL_SIZE * static_cast<float>(row)};
}

engine::Vec2 HundredBallsGame::PixelToCell(engine::Vec2 point) {
    // The result holds the row in x and the column in y, the reverse of the point's axes. A point
    // 2.5 cells above the origin and 4.9 to its right gives (2, 4).
    return {static_cast<float>(static_cast<int>((point.y - GRID_ORIGIN_Y) / CELL_SIZE)),
            static_cast<float>(static_cast<int>((point.x - GRID_ORIGIN_X) / CELL_SIZE))};
}

int HundredBallsGame::lastRow() const {
    // Scans from row 0 and stops at the first row with a live block, so the result is the smallest
    // such index, or -1 on an empty board.
    for (int row = 0; row < ROWS; ++row) {
        for (const Square* square : _squares[row]) {
            if (square->GetValue() > 0) return row;
        }
    }
    return -1;
}

// --- what the board says of itself ------------------------------------------------------------

const char* HundredBallsGame::stateName() const { return hundredStateName(_state); }

void HundredBallsGame::describe(engine::ValueMap& state) const {
    // The shared entries go in first, so the ones below win where a key is the same.
    BaseGame::describe(state);
    state["mode"] = GameModeInfo::of(GameMode::HUNDRED_BALLS).name;
    state["map"] = _mapIndex;
    state["bet"] = _bet;
    state["score"] = static_cast<int64_t>(coinsSoFar());
    engine::ValueVector grid;
    for (const auto& row : _squares) {
        engine::ValueVector cells;
        for (const Square* square : row) cells.emplace_back(square->GetValue());
        grid.emplace_back(std::move(cells));
    }
    state["grid"] = std::move(grid);
}
