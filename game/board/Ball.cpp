/*
 * Carries one pooled ball from shot to landing to the way home. Shoot fills _motion, fly lets the
 * sweep advance it, and contacts reported on the way come back through BeginContact, which may
 * change the velocity or the state. The node's picture is separate: update copies the motion to it
 * once per frame while the ball flies, and starts the way home after a landing. _state ties these
 * together, since contacts and sweeps act only on a flying ball.
 */
#include "board/Ball.hpp"

#include "board/BallContactListener.hpp"
#include "board/BallsManager.hpp"
#include "board/BaseGame.hpp"
#include "board/Block.hpp"
#include "board/BoardArt.hpp"
#include "board/BoardPhysics.hpp"
#include "board/BoardTag.hpp"

#include "engine/actions/CallFunc.hpp"
#include "engine/actions/MoveTo.hpp"
#include "engine/actions/RepeatForever.hpp"
#include "engine/actions/RotateBy.hpp"
#include "engine/actions/Sequence.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

/// Tag of the spin action, so that a new shot replaces the old spin.
constexpr int SPIN_ACTION_TAG = 1100;
/// One spin turn: 1080 degrees in 0.5 s.
constexpr float SPIN_DEGREES = 1080.0f;
constexpr float SPIN_SECONDS = 0.5f;

} // namespace

engine::RefPtr<Ball> Ball::create(BaseGame* board, int radius, int skinId) {
    engine::RefPtr<Ball> ball(new Ball());
    if (!ball->init(board, radius, skinId)) return nullptr;
    return ball;
}

Ball::~Ball() {
    BallsManager::getInstance()->forgetBall(this);
}

bool Ball::init(BaseGame* board, int radius, int skinId) {
    if (!board || !BoardArt::initSprite(this, BoardArt::ballPicture(skinId))) return false;
    _board = board;
    setTag(TAG_BALL);
    setRadius(static_cast<float>(radius));
    scheduleUpdate();
    return true;
}

void Ball::setRadius(float radius) {
    _radius = radius;
    // The picture is scaled rather than replaced: radius 14 gives 14 / 28 = 0.5.
    setScale(radius / RADIUS);
}

void Ball::setSkin(int skinId) {
    BoardArt::setPicture(this, BoardArt::ballPicture(skinId));
}

// The centre starts one radius up, so the ball rests on the floor line.
void Ball::Shoot(float x, engine::Vec2 direction, int skill) {
    Shoot(engine::Vec2(x, _radius), direction, skill);
}

void Ball::Shoot(engine::Vec2 position, engine::Vec2 direction, int skill) {
    _state = STATE_FLYING;
    _skill = skill;
    setPosition(position);
    _motion.radius = _radius / BoardPhysics::PTM_RATIO;
    _motion.centre = BoardPhysics::toMeters(position);
    _motion.velocity = BoardPhysics::toMeters(direction * SPEED);
    // The motion is reused from shot to shot, so sensors noted in the last flight must not carry
    // over into this one.
    _motion.sensorsInside.clear();
    stopActionByTag(SPIN_ACTION_TAG);
    if (!BaseGame::isFastForward()) startSpin();
}

void Ball::fly(BallSweep& sweep, float seconds, BallContactListener& listener) {
    struct Reporter : BallSweep::Listener {
        Ball* ball;
        BallContactListener* listener;
        bool touched(b2Fixture* piece) override {
            engine::Node* owner = BoardPhysics::ownerOf(piece->GetBody());
            if (owner) listener->ballContact(ball, owner);
            // Tells the sweep whether to go on. The listener may have landed or broken the ball,
            // and then the rest of the step must not move it.
            return ball->isFlying();
        }
    } reporter;
    if (!isFlying()) return;
    reporter.ball = this;
    reporter.listener = &listener;
    sweep.advance(_motion, seconds, reporter);
}

void Ball::startSpin() {
    auto spin = engine::RepeatForever::create(engine::RotateBy::create(SPIN_SECONDS, SPIN_DEGREES));
    spin->setTag(SPIN_ACTION_TAG);
    runAction(spin);
}

void Ball::BeginContact(engine::Node* other) {
    if (!other || _state != STATE_FLYING) return;
    switch (other->getTag()) {
    case TAG_WALL: contactWall(); break;
    case TAG_FLOOR: contactBottomWall(); break;
    // The cast is unchecked, so TAG_BLOCK may be given only to Block nodes.
    case TAG_BLOCK: contactBlock(static_cast<Block*>(other)); break;
    default: break;
    }
}

void Ball::contactBlock(Block* block) {
    // Only wall contacts in a row count: wall, block, wall leaves the count at 1 and the path as
    // it is.
    _wallCount = 0;
    _board->noteProgress();
    block->Decrement();
}

void Ball::contactWall() {
    ++_wallCount;
    _board->ResetContactFound();
    // The second wall contact in a row restarts the count and checks the slope, so a nearly flat
    // path cannot bounce between the side walls for ever.
    if (_wallCount < 2) return;
    _wallCount = 0;
    _motion.velocity = straightenedVelocity(_motion.velocity);
}

// Works on the angle from atan2, which runs from -pi to pi. Moving left and up at 3.13 gives a
// slope of about 0.012, below 0.035, so the path turns to pi - 0.035, about 3.107. At 0.5 the
// velocity comes back untouched, its speed included.
b2Vec2 Ball::straightenedVelocity(b2Vec2 velocity) {
    const float pi = engine::PI;
    float angle = std::atan2(velocity.y, velocity.x);
    bool leftward = std::fabs(angle) > pi / 2.0f;
    // The angle to the horizontal, whichever way the ball goes: 0 for an exactly flat path.
    float slope = leftward ? pi - std::fabs(angle) : std::fabs(angle);
    if (slope >= ANGLE_BIAS) return velocity;
    // A path exactly along the horizontal turns down, towards the floor.
    float turned = velocity.y > 0.0f ? ANGLE_BIAS : -ANGLE_BIAS;
    if (leftward) turned = velocity.y > 0.0f ? pi - ANGLE_BIAS : -(pi - ANGLE_BIAS);
    float speed = SPEED / BoardPhysics::PTM_RATIO;
    return {speed * std::cos(turned), speed * std::sin(turned)};
}

void Ball::contactBottomWall() {
    // A ball fired from the floor touches it while moving up; without this test it could land as
    // it starts.
    if (_motion.velocity.y >= 0.0f) return;
    land(engine::Vec2(_motion.centre.x * BoardPhysics::PTM_RATIO, _radius));
    _board->noteProgress();
}

void Ball::Collect() {
    // A ball that has already landed keeps its landing point, and one on its way home is not sent
    // again.
    if (_state != STATE_FLYING) return;
    land(getPosition());
}

void Ball::land(engine::Vec2 where) {
    _landingPoint = where;
    _state = STATE_LANDED;
}

void Ball::Break() {
    // Leaving the flying state first makes a sweep in progress stop at this contact.
    _state = STATE_NEW;
    stopActionByTag(SPIN_ACTION_TAG);
    BallsManager::getInstance()->archiveBall(this);
}

void Ball::update(float) {
    if (_state == STATE_FLYING) {
        engine::Vec2 position = BoardPhysics::toPoints(_motion.centre);
        // The picture is kept from sinking below the floor line, whatever the motion says.
        setPosition(position.x, std::max(position.y, _radius));
    } else if (_state == STATE_LANDED) {
        goHome();
    }
}

// Runs once per landing, because the new state keeps update from calling it again. Travel time
// comes from the horizontal distance alone: 750 units at 1500 per second take 0.5 s. The marker's
// position is read at the start, so a later move of the marker is not followed.
void Ball::goHome() {
    _wallCount = 0;
    _state = STATE_GOING_HOME;
    setPosition(_landingPoint);
    engine::Vec2 home = _board->GetEndBall()->getPosition();
    float seconds = std::fabs(_landingPoint.x - home.x) / SPEED;
    BaseGame* board = _board;
    runAction(engine::Sequence::create(engine::MoveTo::create(seconds, home), engine::CallFunc::create([this, board] {
        // The spin lasts through the roll and repeats for ever, so it has to be stopped by hand
        // before the ball returns to the pool.
        stopActionByTag(SPIN_ACTION_TAG);
        board->ReduceBall();
        BallsManager::getInstance()->archiveBall(this);
    })));
}
