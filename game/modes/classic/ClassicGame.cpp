#include "modes/classic/ClassicGame.hpp"

#include "board/Ball.hpp"
#include "board/BallItem.hpp"
#include "board/BallsManager.hpp"
#include "board/BoardArt.hpp"
#include "board/BoardPhysics.hpp"
#include "board/BoardTag.hpp"
#include "board/CoinItem.hpp"
#include "board/GuideLine.hpp"
#include "board/Ring.hpp"
#include "board/Square.hpp"
#include "economy/QuestCounters.hpp"
#include "modes/classic/ClassicSave.hpp"
#include "modes/classic/ClassicStore.hpp"
#include "platform/GoogleAnalyticsHelper.hpp"
#include "profile/GameParams.hpp"
#include "ui/ClassicOverPopup.hpp"
#include "ui/CongratulationPopup.hpp"
#include "ui/FooterArea.hpp"
#include "ui/GamePlayScene.hpp"
#include "ui/HeaderArea.hpp"
#include "ui/ScreenNavigator.hpp"

#include "engine/actions/CallFunc.hpp"
#include "engine/actions/DelayTime.hpp"
#include "engine/actions/MoveTo.hpp"
#include "engine/actions/Sequence.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/EventListenerTouchOneByOne.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/core/Touch.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"

#include <cmath>
#include <optional>

namespace {

constexpr const char* HIT_ITEMS_SOUND = "Sounds/HitItems.ogg";
/// Tag of the delayed fast-forward offer of a small volley, an action on the board.
constexpr int FAST_FORWARD_DELAY_TAG = 1500;
constexpr int BADGE_Z = 100;
constexpr int BUTTON_Z = 110;

void setTimeScale(float scale) {
    engine::Director::getInstance()->getScheduler()->setTimeScale(scale);
}

/// A button showing `picture` in every state, from the sprite sheets or else from the file.
engine::RefPtr<engine::ui::Button> createPictureButton(const char* picture) {
    using engine::ui::Button;
    auto button = Button::create(picture, picture, picture, Button::TextureType::FRAME);
    if (!button) button = Button::create(picture, picture, picture, Button::TextureType::FILE);
    return button;
}

} // namespace

engine::RefPtr<ClassicGame> ClassicGame::create(GamePlayScene* scene, int startBonus, bool isTutorial) {
    engine::RefPtr<ClassicGame> game(new ClassicGame());
    if (!game->init(scene, startBonus, isTutorial)) return nullptr;
    return game;
}

bool ClassicGame::init(GamePlayScene* scene, int startBonus, bool isTutorial) {
    if (!initBoard()) return false;
    setGamePlayScene(scene);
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
    if (!createIcons() || !createButtons()) return false;
    registerTouches();
    scheduleUpdate();
    restoreOrStart();
    return true;
}

bool ClassicGame::createGrid() {
    for (int row = 0; row < ROWS; ++row) {
        for (int col = 0; col < COLUMNS; ++col) {
            auto label = engine::Label::createWithTTF("0", GameParams::NUMBER_FONT_NAME, SQUARE_FONT_SIZE);
            if (label) {
                label->setColor(GameParams::INGAME_COLOR_LABEL);
                _labelsLayer->addChild(label);
            }
            auto square = Square::create(this, {SQUARE_SIZE, SQUARE_SIZE}, label.get());
            if (!square) return false;
            _squareGrid[row][col] = square.get();
            square->MoveAndShowAtCell(row, col);
            _blocksLayer->addChild(square);
        }
    }
    return true;
}

void ClassicGame::createPickupLayers() {
    auto ballItems = engine::Node::create();
    auto coins = engine::Node::create();
    _ballItemLayer = ballItems.get();
    _coinLayer = coins.get();
    addChild(ballItems);
    addChild(coins);
}

bool ClassicGame::createIcons() {
    _doubleIcon = BoardArt::createSprite("ingame/double.png");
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
    _checkpointIcon->setScale(0.0f);
    addChild(checkpoint, BADGE_Z);

    auto ring = Ring::create(this, _skinRadius / Ball::RADIUS);
    if (!ring) return false;
    _ring = ring.get();
    _ring->setPosition(_endBall->getPosition());
    addChild(ring);
    return true;
}

bool ClassicGame::createButtons() {
    auto tapCatcher = engine::ui::Button::create();
    auto fastForward = createPictureButton("ingame/fastForward.png");
    auto next = createPictureButton("ingame/nextButton.png");
    if (!tapCatcher || !fastForward || !next) return false;
    _tapCatcher = tapCatcher.get();
    _tapCatcher->setContentSize(GAME_AREA_SIZE);
    _tapCatcher->setPosition(GAME_AREA_SIZE.width / 2.0f, GAME_AREA_SIZE.height / 2.0f);
    _tapCatcher->setVisible(false);
    _tapCatcher->setClickCallback([this](engine::ui::Widget*) { onTapCatcherTap(); });
    addChild(tapCatcher, BUTTON_Z);

    _fastForwardButton = fastForward.get();
    _fastForwardButton->setPosition(CellToPixel(ROWS, 0));
    _fastForwardButton->setVisible(false);
    _fastForwardButton->setClickCallback([this](engine::ui::Widget*) { fastForwardClickEventListener(); });
    addChild(fastForward, BUTTON_Z);

    _nextButton = next.get();
    _nextButton->setPosition(CellToPixel(ROWS, 0));
    _nextButton->setVisible(false);
    _nextButton->setClickCallback([this](engine::ui::Widget*) { onNextButton(); });
    addChild(next, BUTTON_Z);
    // The power-up panel, anchored at the board's top-right corner, joins the board here.
    return true;
}

void ClassicGame::registerTouches() {
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        onTouchCancelled(touch, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

// --- aiming and shooting ----------------------------------------------------------------------

bool ClassicGame::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // The hammer picks its target on release.
    if (_state == POWER_UP) return true;
    if (_state != AIMING) return false;
    HideGuide();
    std::optional<engine::Vec2> direction = aimDirectionTo(convertToNodeSpace(touch->getLocation()));
    if (!direction) return false;
    _aimDirection = *direction;
    _world->SetContactListener(_guide);
    // The power-up panel plays its closing animation here.
    _guide->Show(*direction);
    return true;
}

void ClassicGame::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (_state != AIMING) return;
    std::optional<engine::Vec2> direction = aimDirectionTo(convertToNodeSpace(touch->getLocation()));
    if (!direction) {
        _guide->Hide();
        return;
    }
    _aimDirection = *direction;
    _guide->Show(*direction);
}

void ClassicGame::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // A touch claimed in `POWER_UP` is the hammer's target, chosen by the power-up effect.
    if (_state != AIMING) return;
    engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    engine::Vec2 direction = (point - _startBall->getPosition()).getNormalized();
    if (_guide->IsLock()) {
        // A locked aim fires where it was locked, wherever the finger went since.
        direction = _guide->GetDirection();
        GoogleAnalyticsHelper::sendEvent("Game", "guide line", "lock", 1);
    }
    _aimDirection = direction;
    _guide->Hide();
    if (!isAimAngleValid(direction) || point.y >= GAME_AREA_SIZE.height) return;
    shoot(direction);
}

void ClassicGame::onTouchCancelled(engine::Touch*, engine::Event*) {
    if (_state == AIMING) _guide->Hide();
}

void ClassicGame::shoot(engine::Vec2 direction) {
    _ballsGained = 0;
    _pendingCollects = 0;
    _addBallUses = 0;
    startVolley(direction);
    // The power-up panel closes and hides here.
    _ring->setVisible(false);
    _world->SetContactListener(this);
    _state = SHOOTING;
    hideGameOverLine();
    if (FooterArea* bar = footer()) bar->showUndoButton();
    GoogleAnalyticsHelper::sendEvent("game play scene", "action", "shoot", _volleySize);
    QuestCounters::add(QuestCounter::SHOTS, 1);
}

// --- the volley -------------------------------------------------------------------------------

void ClassicGame::update(float dt) {
    BaseGame::update(dt);
    payCollectedCoins();
    _tapTimer += dt;
    if (_state == AIMING) _ring->Update(dt);
}

void ClassicGame::fixedUpdate() {
    if (_state != SHOOTING) return;
    fireDueBall();
    if (_ballsLeftToFire == 0) {
        _fastForwardButton->stopAllActions();
        _nextButton->setVisible(false);
    }
    stepWorld();
    if (countIdleStep()) forceEndVolley();
}

void ClassicGame::onShoot() {
    shootNextBall(1.0f);
    if (_ballsLeftToFire <= 0 && _volleySize < FAST_FORWARD_HALF_VOLLEY) {
        auto offer = engine::Sequence::create(engine::DelayTime::create(FAST_FORWARD_DELAY),
                                              engine::CallFunc::create([this] { enableFastForward(); }));
        offer->setTag(FAST_FORWARD_DELAY_TAG);
        runAction(offer);
    }
    checkFastForwardTrigger();
}

void ClassicGame::checkFastForwardTrigger() {
    if (_volleySize >= FAST_FORWARD_LATE_VOLLEY) {
        if (_ballsLeftToFire == _volleySize - FAST_FORWARD_LATE_BALLS) enableFastForward();
    } else if (_volleySize >= FAST_FORWARD_HALF_VOLLEY) {
        if (_ballsLeftToFire == static_cast<int>(static_cast<float>(_volleySize) * 0.5f)) enableFastForward();
    }
}

void ClassicGame::forceEndVolley() {
    // Balls still out would come home during a later volley and be counted against it: the
    // volley ends for them too, and they leave the board now.
    for (Ball* ball : volleyBalls()) {
        ball->stopAllActions();
        ball->Break();
    }
    _ballsNotReturned = 1;
    resetIdleSteps();
    _state = COLLECTING;
    ReduceBall();
}

void ClassicGame::BeginContact(b2Contact* contact) {
    auto [ball, other] = parseContact(contact);
    if (!ball || !other) return;
    if (other->getTag() == TAG_FLOOR && ball->getBody()->GetLinearVelocity().y < 0.0f &&
        _ballsNotReturned == _volleySize) {
        // The first ball down fixes where the next volley starts.
        showEndBall(ball->getBody()->GetPosition().x * BoardPhysics::PTM_RATIO);
    }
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
    if (_coinsCollected == 0) return;
    if (HeaderArea* bar = header()) bar->AddCoin(_coinsCollected);
    _coinsCollected = 0;
    saveCoins();
}

void ClassicGame::hitBallItem(BallItem* item) {
    if (!item->IsActive()) return;
    BoardArt::playEffect(HIT_ITEMS_SOUND);
    ++_ballsGained;
    ++_pendingCollects;
    item->Drop();
}

void ClassicGame::onHit() {
    if (FooterArea* bar = footer()) bar->ShowHit(_currentHit, _volleySize, GameMode::CLASSIC);
    if (_currentHit <= _bestHit) return;
    _bestHit = _currentHit;
    showBests();
    GameParams::getInstance()->setBestClassicHit(_bestHit);
    // A record volley beats the best at every hit: the store is written once, when the volley
    // ends (or the game pauses), not at every hit.
    ClassicStore::keepInteger(GameParams::BEST_CLASSIC_HIT_KEY, _bestHit);
    _bestHitUnsaved = true;
}

void ClassicGame::AddPowerUpsNumber() {
    ++_pendingCollects;
}

// --- the end of a volley ----------------------------------------------------------------------

void ClassicGame::ReduceBall() {
    if (_ballsNotReturned-- != 1) return;
    if (_pendingCollects == 0) {
        finishTurn();
        return;
    }
    collectPickups();
}

void ClassicGame::finishTurn() {
    if (isGotClearStage()) {
        showClearStage();
        _saveCheckpointPending = true;
        return;
    }
    nextLevel();
}

void ClassicGame::collectPickups() {
    _state = COLLECTING;
    engine::Vec2 target = _endBall->getPosition();
    std::vector<engine::RefPtr<engine::Node>> items = _ballItemLayer->getChildren();
    for (const auto& node : items) {
        auto* item = static_cast<BallItem*>(node.get());
        if (item->GetState() != BallItem::STATE_DROPPED) continue;
        item->Collect(target, engine::CallFunc::create([this] { onEndCollect(); }));
    }
    collectIcon(_doubleIcon.get(), target);
    collectIcon(_trajectoryIcon.get(), target);
}

void ClassicGame::collectIcon(engine::Sprite* icon, engine::Vec2 target) {
    // A negative tag marks an icon released from its square during the volley.
    if (icon->getTag() >= 0) return;
    float seconds = icon->getPosition().distance(target) / Ball::SPEED;
    icon->stopAllActions();
    icon->runAction(engine::Sequence::create(engine::MoveTo::create(seconds, target),
                                             engine::CallFunc::create([this] { onEndCollect(); })));
}

void ClassicGame::onEndCollect() {
    if (_pendingCollects-- != 1) return;
    _baseBallCount += _ballsGained;
    _volleySize += _ballsGained;
    finishTurn();
}

// --- fast forward -----------------------------------------------------------------------------

void ClassicGame::enableFastForward() {
    if (!GameParams::getInstance()->getAutoFastForwardEnable()) {
        _tapCatcher->setVisible(true);
        _fastForwardButton->setVisible(true);
        return;
    }
    if (_state == SHOOTING) startFastForward(false);
}

void ClassicGame::fastForwardClickEventListener() {
    if (_state != SHOOTING) return;
    startFastForward(true);
}

void ClassicGame::startFastForward(bool fromPlayer) {
    setTimeScale(_fastScale);
    _fastForwardOn = true;
    // The delay runs in scaled time: `fastScale` × 5 scaled seconds are 5 real seconds.
    _fastForwardButton->stopAllActions();
    _fastForwardButton->runAction(engine::Sequence::create(
        engine::DelayTime::create(_fastScale * TIME_TO_NEXT), engine::CallFunc::create([this] {
            if (_state == SHOOTING) _nextButton->setVisible(true);
        })));
    _tapCatcher->setVisible(false);
    _fastForwardButton->setVisible(false);
    if (fromPlayer) GoogleAnalyticsHelper::sendEvent("game play scene", "action", "fast forward", 1);
}

void ClassicGame::stopFastForwardOffer() {
    _fastForwardButton->stopAllActions();
    _nextButton->setVisible(false);
    _tapCatcher->setVisible(false);
    _fastForwardButton->setVisible(false);
}

void ClassicGame::onTapCatcherTap() {
    if (_state != SHOOTING || !_fastForwardButton->isVisible()) return;
    if (_tapTimer > DOUBLE_TAP_SECONDS) {
        _tapCount = 1;
        _tapTimer = 0.0f;
        return;
    }
    if (_tapCount > 0) startFastForward(true);
    ++_tapCount;
}

void ClassicGame::onNextButton() {
    _fastForwardButton->stopAllActions();
    _nextButton->setVisible(false);
    if (_state != SHOOTING || _ballsLeftToFire <= 0) return;
    _ballsNotReturned -= _ballsLeftToFire;
    _ballsLeftToFire = 0;
    if (_ballCountLabel) _ballCountLabel->setVisible(false);
    _startBall->setVisible(false);
    GoogleAnalyticsHelper::sendEvent("game play scene", "action", "next level", 1);
    // Every fired ball may be home already: then nothing else would end the volley.
    if (_ballsNotReturned <= 0) {
        _ballsNotReturned = 1;
        ReduceBall();
    }
}

// --- pause, resume, undo, continue, game over -------------------------------------------------

void ClassicGame::Pause() {
    if (_state != SHOOTING) return;
    // The balls hold still with the board: a ball rolling home would otherwise end the volley
    // during the pause, and the board would never be resumed.
    pause();
    for (Ball* ball : volleyBalls()) ball->pause();
    _volleyPaused = true;
    setTimeScale(1.0f);
    saveBestHit();
}

std::vector<Ball*> ClassicGame::volleyBalls() const {
    std::vector<Ball*> balls;
    for (Ball* ball : BallsManager::getInstance()->getBalls()) {
        if (ball->getParent() == this && ball->isVisible()) balls.push_back(ball);
    }
    return balls;
}

void ClassicGame::saveBestHit() {
    if (!_bestHitUnsaved) return;
    _bestHitUnsaved = false;
    ClassicStore::flush();
}

void ClassicGame::Resume() {
    if (_volleyPaused) {
        _volleyPaused = false;
        setTimeScale(_fastForwardOn ? _fastScale : 1.0f);
        resume();
        for (Ball* ball : volleyBalls()) ball->resume();
    } else if (_state == STOPPED || _state == AIMING) {
        followCurrentSkin();
    }
    if (HeaderArea* bar = header()) bar->UpdateCoin();
}

void ClassicGame::Replay() {
    GoogleAnalyticsHelper::sendEvent("game play scene", "action", "undo 2",
                                     GameParams::getInstance()->getClassicUndoPrice());
    unscheduleUpdate();
    ScreenNavigator::openGame({GameMode::CLASSIC});
}

void ClassicGame::Continue() {
    Resume();
    for (int row = 1; row <= 2; ++row) {
        for (Square* square : _squareGrid[row]) square->ResetValue();
    }
    nextLevel();
}

void ClassicGame::gameOver() {
    ClassicSave::erase(GameParams::CLASSIC_SAVED_CURRENT_FILE_NAME);
    showEndPopup();
}

void ClassicGame::showEndPopup() {
    GamePlayScene* screen = GetGamePlayScene();
    if (!screen) return;
    engine::RefPtr<engine::Node> popup;
    if (_isTutorial) {
        popup = CongratulationPopup::create();
    } else {
        popup = ClassicOverPopup::create(this);
    }
    if (popup) screen->addPopup(popup);
}

// --- skin and volley size ---------------------------------------------------------------------

void ClassicGame::changeOrbixType() {
    std::string picture = BoardArt::ballPicture(_skinId);
    float scale = _skinRadius / Ball::RADIUS;
    for (engine::Sprite* marker : {_startBall, _endBall}) {
        BoardArt::setPicture(marker, picture);
        marker->setScale(scale);
    }
    float x = clampLauncherX(_endBall->getPositionX());
    for (const auto& node : _ballItemLayer->getChildren()) static_cast<BallItem*>(node.get())->ChangeType(_skinId);
    bool markerShown = _endBall->isVisible();
    setBallPosition(x, _skinRadius);
    _endBall->setVisible(markerShown);
    _ring->setPosition(x, _skinRadius);
    _guide->UpdateRadius(static_cast<int>(_skinRadius));
    _ring->SetScale(scale);
    BallsManager::getInstance()->updateBallsSkin(1.0f);
}

float ClassicGame::clampLauncherX(float x) const {
    float low = _skinRadius + 1.0f;
    float high = GAME_AREA_SIZE.width - _skinRadius - 1.0f;
    if (x < low) return low;
    if (x > high) return high;
    return x;
}

void ClassicGame::ActiveDouble(bool active) {
    float balls = static_cast<float>(_baseBallCount);
    float withAddBalls = balls + std::ceil(balls * 0.2f) * static_cast<float>(_addBallUses);
    _volleySize = static_cast<int>(withAddBalls * (active ? 2.0f : 1.0f));
    showBallCount(_volleySize);
}

void ClassicGame::ActiveTrajectory(bool active) {
    _guide->SetTrajectory(active);
}

// --- grid -------------------------------------------------------------------------------------

engine::Vec2 ClassicGame::CellToPixel(int row, int col) {
    return {GRID_ORIGIN_X + CELL_SIZE * static_cast<float>(col), GRID_ORIGIN_Y + CELL_SIZE * static_cast<float>(row)};
}

engine::Vec2 ClassicGame::PixelToCell(engine::Vec2 point) {
    float half = CELL_SIZE / 2.0f;
    return {static_cast<float>(static_cast<int>((point.y - GRID_ORIGIN_Y + half) / CELL_SIZE)),
            static_cast<float>(static_cast<int>((point.x - GRID_ORIGIN_X + half) / CELL_SIZE))};
}

std::vector<Item*> ClassicGame::activePickups() const {
    std::vector<Item*> pickups;
    for (engine::Node* layer : {_ballItemLayer, _coinLayer}) {
        for (const auto& node : layer->getChildren()) {
            auto* item = static_cast<Item*>(node.get());
            if (item->IsActive()) pickups.push_back(item);
        }
    }
    return pickups;
}

// --- the screen around the board --------------------------------------------------------------

HeaderArea* ClassicGame::header() const {
    return _gamePlayScene ? _gamePlayScene->GetHeader() : nullptr;
}

FooterArea* ClassicGame::footer() const {
    return _gamePlayScene ? _gamePlayScene->GetFooter() : nullptr;
}

void ClassicGame::showBests() {
    HeaderArea* bar = header();
    if (!bar) return;
    bar->ShowBestLevel(_bestLevel);
    bar->ShowBestHit(_bestHit);
}
