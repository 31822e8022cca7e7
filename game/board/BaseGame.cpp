/*
 * Holds what a board needs whatever its rules: the physics world, the pictures, the touch
 * listener, the firing of a volley and the fixed-step clock. initBoard builds everything in an
 * order that matters, and nothing moves until startTurns registers the touches and schedules
 * update. From then on update turns frame time into fixed steps, applying queued body changes
 * before and after them. startVolley sets the counters that fireDueBall and shootNextBall count
 * down, while stepWorld flies the balls and countIdleStep tells when a volley has gone too long
 * without a result.
 */
#include "board/BaseGame.hpp"

#include "board/Ball.hpp"
#include "board/BallsManager.hpp"
#include "board/BoardArt.hpp"
#include "board/BoardPhysics.hpp"
#include "board/BoardTag.hpp"
#include "board/BottomWall.hpp"
#include "board/CurrentSkin.hpp"
#include "board/FastForwardOffer.hpp"
#include "board/GuideLine.hpp"
#include "board/Square.hpp"
#include "board/Wall.hpp"
#include "profile/GameParams.hpp"

#include "engine/actions/Animate.hpp"
#include "engine/actions/FadeIn.hpp"
#include "engine/actions/FadeOut.hpp"
#include "engine/actions/RepeatForever.hpp"
#include "engine/actions/Sequence.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/EventListenerTouchOneByOne.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/ParticleSystem.hpp"
#include "engine/scene/Sprite.hpp"

#include <cmath>
#include <string>

namespace {

constexpr float BACKGROUND_SCALE = 1280.0f / 1281.0f * 1.25f;
constexpr float BALL_COUNT_LABEL_Y = -40.0f;
constexpr float BALL_COUNT_FONT_SIZE = 50.0f;
constexpr int CLEAR_BANNER_Z = 100;
constexpr float GAME_OVER_PULSE_SECONDS = 1.0f;
// Separate tags let each endless animation be stopped by itself, without ending other actions on
// its node.
constexpr int GAME_OVER_PULSE_TAG = 1200;
constexpr int GUIDE_HINT_ANIMATION_TAG = 1201;
constexpr float GUIDE_HINT_FRAME_SECONDS = 0.2f;
constexpr const char* EXPLOSIONS[] = {"Explosion1.plist", "Explosion2.plist", "Explosion3.plist"};

engine::Vec2 boardCentre() {
    return {BaseGame::GAME_AREA_SIZE.width / 2.0f, BaseGame::GAME_AREA_SIZE.height / 2.0f};
}

} // namespace

// The steps a ball needs to cover the board's height twice when it flies at ANGLE_BIAS from the
// horizontal. With a height of 1000 and a vertical speed of 100 that is 20 seconds, or 1200 steps
// of 1/60 second.
const int BaseGame::PROGRESS_STEP_LIMIT = static_cast<int>(
    std::ceil(2.0f * GAME_AREA_SIZE.height / (Ball::SPEED * std::sin(Ball::ANGLE_BIAS)) / FIXED_TIMESTEP));

BaseGame::BaseGame() = default;

BaseGame::~BaseGame() {
    // Another board may have registered itself since, and its entry must not be cleared.
    if (current() == this) GameParams::getInstance()->setBaseGame(nullptr);
    // Pieces hold bodies of the world: they leave before the world goes.
    removeAllChildren();
}

BaseGame* BaseGame::current() {
    return GameParams::getInstance()->getBaseGame();
}

bool BaseGame::isFastForward() {
    return engine::Director::getInstance()->getScheduler()->getTimeScale() >= FAST_FORWARD_THRESHOLD;
}

void BaseGame::setTimeScale(float scale) {
    // The scale belongs to the director's scheduler, not to this board, so it stays in force until
    // someone sets it again.
    engine::Director::getInstance()->getScheduler()->setTimeScale(scale);
}

bool BaseGame::isAimAngleValid(engine::Vec2 direction) {
    float angle = direction.getAngle();
    // Both limits are excluded: a direction exactly at either one is refused.
    return angle > ANGLE_SHOT_MIN && angle < ANGLE_SHOT_MAX;
}

std::optional<engine::Vec2> BaseGame::aimDirectionTo(engine::Vec2 point) const {
    engine::Vec2 direction = point - _startBall->getPosition();
    // A point level with the board's top edge or above it gives no aim, whatever its angle.
    if (point.y >= GAME_AREA_SIZE.height || !isAimAngleValid(direction)) return std::nullopt;
    return direction.getNormalized();
}

bool BaseGame::initBoard(const BoardSettings& settings) {
    if (!engine::LayerColor::initWithColor(BOARD_COLOR, GAME_AREA_SIZE.width, GAME_AREA_SIZE.height)) return false;
    _settings = settings;
    GameParams::getInstance()->setBaseGame(this);
    // Balls left from an earlier board have another parent, and stepWorld skips those. Emptying
    // the pool makes the next request create balls for this board, which is why it is registered
    // first.
    BallsManager::getInstance()->resetBalls();
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});

    _world = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
    // The sweep keeps a plain pointer to the world, so the world must exist first and must not be
    // replaced without a new sweep.
    _sweep = BallSweep(_world.get());
    addChild(Wall::create(_world.get()));
    addChild(BottomWall::create(_world.get()));

    CurrentSkin skin = CurrentSkin::read();
    // Set before createLaunchMarkers, which picks the marker pictures by this skin.
    _skinId = skin.id;
    _skinRadius = skin.radius;

    createBoardArt();
    createLaunchMarkers();

    auto blocks = engine::Node::create();
    auto labels = engine::Node::create();
    // The members are plain pointers; the nodes live on as children of the board after the local
    // references end.
    _blocksLayer = blocks.get();
    _labelsLayer = labels.get();
    addChild(blocks);
    addChild(labels);

    auto guide = GuideLine::create(this, ballRadius());
    _guide = guide.get();
    // The guide and the count label may be missing without failing the board, so code that uses
    // them must test for null.
    if (_guide) {
        _guide->Hide();
        addChild(guide);
    }

    auto label = engine::Label::createWithTTF(std::to_string(_volleySize), GameParams::TEXT_FONT_NAME,
                                              BALL_COUNT_FONT_SIZE);
    _ballCountLabel = label.get();
    if (_ballCountLabel) addChild(label);

    createGuideHint();
    return true;
}

void BaseGame::createBoardArt() {
    auto background = BoardArt::createSprite("bg_ingame.png");
    _background = background.get();
    _background->setAnchorPoint({0.5f, 0.0f});
    _background->setPosition(GAME_AREA_SIZE.width / 2.0f, 0.0f);
    _background->setScale(BACKGROUND_SCALE);
    addChild(background);

    auto light = BoardArt::createSprite("light_effect.png");
    _lightEffect = light.get();
    float backgroundWidth = _background->getContentSize().width;
    // The light is a child of the background and takes on its scale too, so this ratio is in the
    // picture's own units. A picture of width 0 would divide by zero and keeps the light's default
    // scale.
    if (backgroundWidth > 0.0f) _lightEffect->setScale(GAME_AREA_SIZE.width / backgroundWidth);
    // This blend adds the light times what is already drawn, so it brightens the background in its
    // own colours and black parts change nothing.
    _lightEffect->setBlendFunc({engine::BlendFactor::DST_COLOR, engine::BlendFactor::ONE});
    _background->addChild(light);

    auto line = BoardArt::createSprite("ingame/game_over_line.png");
    _gameOverLine = line.get();
    _gameOverLine->setVisible(false);
    addChild(line);

    auto banner = BoardArt::createSprite("ingame/CLEAR.png");
    _clearBanner = banner.get();
    _clearBanner->setPosition(boardCentre());
    _clearBanner->setVisible(false);
    addChild(banner, CLEAR_BANNER_Z);
}

// Must follow createBoardArt, because placeLight uses the background and the light.
void BaseGame::createLaunchMarkers() {
    std::string picture = BoardArt::ballPicture(_skinId);
    auto startBall = BoardArt::createSprite(picture);
    _startBall = startBall.get();
    _startBall->setScale(ballRadius() / Ball::RADIUS);
    addChild(startBall);
    placeLight(_startBall->getPosition());

    auto endBall = BoardArt::createSprite(picture);
    _endBall = endBall.get();
    _endBall->setScale(ballRadius() / Ball::RADIUS);
    _endBall->setVisible(false);
    addChild(endBall);
}

void BaseGame::createGuideHint() {
    auto hint = BoardArt::createSprite("Guide0.png");
    _guideHint = hint.get();
    _guideHint->setPosition(boardCentre());
    auto animate = BoardArt::createAnimate("Guide%d.png", 1, 3, GUIDE_HINT_FRAME_SECONDS);
    // Without the animation the hint is still added, as a still picture.
    if (animate) {
        auto forever = engine::RepeatForever::create(animate);
        forever->setTag(GUIDE_HINT_ANIMATION_TAG);
        _guideHint->runAction(forever);
    }
    addChild(hint);
}

bool BaseGame::createFastForwardOffer(engine::Vec2 place) {
    _fastForwardOffer = FastForwardOffer::create(this, place);
    // Null stays a legal value afterwards: update and the button getters test for it.
    return _fastForwardOffer != nullptr;
}

void BaseGame::startTurns() {
    registerTouches();
    scheduleUpdate();
}

void BaseGame::registerTouches() {
    auto listener = engine::EventListenerTouchOneByOne::create();
    // A touch that onTouchBegan accepts goes no further to the listeners behind the board.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        onTouchCancelled(touch, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void BaseGame::setBallPosition(float x, float y) {
    engine::Vec2 position(x, y);
    _startBall->setPosition(position);
    // The end marker moves along even while hidden, so both markers start the turn at the same
    // place.
    _endBall->setPosition(position);
    placeLight(position);
    if (_guide) _guide->SetStartPositionX(x);
    if (_ballCountLabel) _ballCountLabel->setPosition(x, BALL_COUNT_LABEL_Y);
}

void BaseGame::placeLight(engine::Vec2 position) {
    // The light is drawn with the background, so the board point is taken into its space.
    _lightEffect->setPosition(_background->getParentToNodeTransform().apply(position));
}

void BaseGame::AddHit() {
    // Counted before the call, so onHit sees the new total.
    ++_currentHit;
    onHit();
}

void BaseGame::AddParticle(engine::Vec2 position) {
    // The block is counted before the fast-forward test: fast play drops only the explosions,
    // never the count.
    ++_currentBlock;
    if (isFastForward()) return;
    for (const char* file : EXPLOSIONS) {
        auto particles = engine::ParticleSystem::create(file);
        if (!particles) continue;
        // Without this, finished explosions would pile up as children of the board.
        particles->setAutoRemoveOnFinish(true);
        particles->setPosition(position);
        addChild(particles);
    }
}

void BaseGame::AddEndBallNumber(int n) {
    // startVolley overwrites this count, so an addition holds only when it is made after the
    // volley has started.
    _ballsNotReturned += n;
}

void BaseGame::ResetContactFound() {
    // Clears only the contact counter. The progress counter runs on, so a ball that keeps touching
    // things without result is still caught by countIdleStep; noteProgress clears both.
    _idleSteps = 0;
}

void BaseGame::noteProgress() {
    resetIdleSteps();
}

void BaseGame::showGameOverLine() {
    // A pulse that is still running is stopped first, so repeated calls do not stack fades on the
    // line.
    _gameOverLine->stopActionByTag(GAME_OVER_PULSE_TAG);
    _gameOverLine->setVisible(true);
    auto pulse = engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeOut::create(GAME_OVER_PULSE_SECONDS), engine::FadeIn::create(GAME_OVER_PULSE_SECONDS)));
    pulse->setTag(GAME_OVER_PULSE_TAG);
    _gameOverLine->runAction(pulse);
}

void BaseGame::hideGameOverLine() {
    _gameOverLine->stopActionByTag(GAME_OVER_PULSE_TAG);
    _gameOverLine->setVisible(false);
}

void BaseGame::HideGuide() {
    if (!_guideHint->isVisible()) return;
    _guideHint->stopActionByTag(GUIDE_HINT_ANIMATION_TAG);
    _guideHint->setVisible(false);
}

void BaseGame::showBallCount(int count) {
    if (_ballCountLabel) _ballCountLabel->setString(std::to_string(count));
}

void BaseGame::showEndBall(float x) {
    _endBall->setVisible(true);
    _endBall->setPosition(x, ballRadius());
}

void BaseGame::update(float dt) {
    _bodyChanges.apply(BodyChanges::Moment::BEFORE_STEPS);
    _accumulator += dt;
    // Time that does not fill a step waits for the next frame. With steps of 1/60 second, a frame
    // of 0.04 seconds runs two and carries about 0.0067 over; a long frame runs several in a row.
    while (_accumulator >= FIXED_TIMESTEP) {
        fixedUpdate();
        _accumulator -= FIXED_TIMESTEP;
    }
    _bodyChanges.apply(BodyChanges::Moment::AFTER_STEPS);
    if (_fastForwardOffer) _fastForwardOffer->update(dt);
}

void BaseGame::startVolley(engine::Vec2 direction) {
    _aimDirection = direction;
    // Both counters start from the volley size but fall separately: one as balls are fired, the
    // other as they are accounted for.
    _ballsLeftToFire = _volleySize;
    _ballsNotReturned = _volleySize;
    _fireSteps = 0;
    resetIdleSteps();
}

Ball* BaseGame::shootNextBall(float scale) {
    Ball* ball = BallsManager::getInstance()->getAvailableBall(scale);
    if (ball) {
        ball->setVisible(true);
        ball->Shoot(_startBall->getPositionX(), _aimDirection, 0);
    }
    // The count falls even when no ball could be had, so the firing always comes to an end.
    --_ballsLeftToFire;
    showBallCount(_ballsLeftToFire);
    if (_ballsLeftToFire <= 0) {
        if (_ballCountLabel) _ballCountLabel->setVisible(false);
        _startBall->setVisible(false);
    }
    return ball;
}

void BaseGame::fireDueBall() {
    if (_ballsLeftToFire > 0) {
        // Fires on every FIRE_INTERVAL_STEPS-th call. With an interval of 5 the counter reads 0,
        // 1, 2, 3 and then 4, which meets the limit on the fifth call and starts over.
        if (_fireSteps++ >= FIRE_INTERVAL_STEPS - 1) {
            _fireSteps = 0;
            onShoot();
        }
    }
    // Tested again rather than in an else, because onShoot may just have fired the last ball.
    if (_ballsLeftToFire <= 0) {
        if (_ballCountLabel) _ballCountLabel->setVisible(false);
        _startBall->setVisible(false);
    }
}

void BaseGame::stepWorld() {
    // The balls are copied out first because a contact may ask the pool for another ball, and
    // growing the pool's list would break a loop over it. A ball added this way first flies in the
    // next step.
    _flying.clear();
    for (Ball* ball : BallsManager::getInstance()->getBalls()) {
        if (ball->getParent() == this && ball->isFlying()) _flying.push_back(ball);
    }
    // A contact may stop a later ball of the list (a split breaks the ball): fly checks.
    for (Ball* ball : _flying) ball->fly(_sweep, FIXED_TIMESTEP, *this);
    // No body of the world moves, but its step takes the pieces moved or turned since the last one
    // into its broad phase (whose list of moved pieces would grow for ever otherwise).
    _world->Step(FIXED_TIMESTEP, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
}

bool BaseGame::countIdleStep() {
    // Each counter is compared before it grows, so a limit of 10 is met on the tenth call, when
    // the counter reads 9. Both lines must run each time; joining them with || would stop the
    // second counter whenever the first test is true.
    bool idle = _idleSteps++ > IDLE_STEP_LIMIT - 2;
    bool aimless = _stepsWithoutProgress++ > PROGRESS_STEP_LIMIT - 2;
    if (!idle && !aimless) return false;
    // Starting over makes this report true once per stall, not on each later step.
    resetIdleSteps();
    return true;
}

void BaseGame::resetIdleSteps() {
    _idleSteps = 0;
    _stepsWithoutProgress = 0;
}

// --- what the board says of itself -----------------------------------------------------------

const char* BaseGame::stateName() const {
    const char* name = boardStateName(_state);
    // A state without a name still yields text, so describe can store it without a null test.
    return name ? name : "UNKNOWN";
}

void BaseGame::describe(engine::ValueMap& state) const {
    state["baseBalls"] = _baseBallCount;
    state["volley"] = _volleySize;
    state["ballsLeft"] = _ballsLeftToFire;
    state["ballsOut"] = _ballsNotReturned;
    state["launcherX"] = static_cast<double>(_startBall->getPositionX());
    state["hits"] = _currentHit;
    state["broken"] = _currentBlock;
    state["state"] = stateName();
    state["skin"] = _skinId;
    // Where the board is on screen, points: the same with or without the shockwave.
    engine::Rect rect = getNodeToWorldTransform().apply(engine::Rect(engine::Vec2(), GAME_AREA_SIZE));
    // The order is left, bottom, width, height.
    state["rect"] = engine::ValueVector{engine::Value(static_cast<double>(rect.getMinX())),
                                        engine::Value(static_cast<double>(rect.getMinY())),
                                        engine::Value(static_cast<double>(rect.size.width)),
                                        engine::Value(static_cast<double>(rect.size.height))};
}

bool BaseGame::isSettled() const {
    // Being STOPPED is not enough: the blocks layer may still be running an action, and the board
    // counts as settled only when that has ended.
    return _state == AIMING || (_state == STOPPED && _blocksLayer->getNumberOfRunningActions() == 0);
}

engine::ui::Button* BaseGame::getTapCatcher() const {
    return _fastForwardOffer ? _fastForwardOffer->getTapCatcher() : nullptr;
}

engine::ui::Button* BaseGame::getFastForwardButton() const {
    return _fastForwardOffer ? _fastForwardOffer->getFastForwardButton() : nullptr;
}

engine::ui::Button* BaseGame::getNextButton() const {
    return _fastForwardOffer ? _fastForwardOffer->getNextButton() : nullptr;
}

// --- blocks -----------------------------------------------------------------------------------

engine::Label* BaseGame::createBlockLabel(float fontSize) {
    auto label = engine::Label::createWithTTF("0", GameParams::NUMBER_FONT_NAME, fontSize);
    if (!label) return nullptr;
    // A label that could not be made returns null above, before it is coloured or added to the
    // layer.
    label->setColor(GameParams::INGAME_COLOR_LABEL);
    _labelsLayer->addChild(label);
    return label.get();
}

Square* BaseGame::createSquareAt(int row, int col, float size, float fontSize) {
    auto square = Square::create(this, {size, size}, createBlockLabel(fontSize));
    if (!square) return nullptr;
    // The square is put on its cell before it joins the layer.
    square->MoveAndShowAtCell(row, col);
    _blocksLayer->addChild(square);
    // The pointer is borrowed: the blocks layer holds the square, and the number sits in the
    // labels layer, so moving or removing one node does not by itself do the same to the other.
    return square.get();
}
