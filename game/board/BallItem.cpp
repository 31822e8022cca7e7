/*
 * Builds the extra-ball pickup and drives it with actions through its states. A new item turns
 * without end and has a sensor body that balls can touch. Drop switches the body off and swaps the
 * turning for a hop and a fall to the floor, and Collect swaps whatever is running for a flight
 * that ends in Destroy.
 */
#include "board/BallItem.hpp"

#include "board/Ball.hpp"
#include "board/BoardArt.hpp"
#include "board/BoardTag.hpp"

#include "engine/actions/CallFunc.hpp"
#include "engine/actions/EaseInOut.hpp"
#include "engine/actions/MoveBy.hpp"
#include "engine/actions/MoveTo.hpp"
#include "engine/actions/RepeatForever.hpp"
#include "engine/actions/RotateBy.hpp"
#include "engine/actions/Sequence.hpp"

#include <string>

namespace {

constexpr float TURN_DEGREES = 1440.0f;
constexpr float TURN_SECONDS = 3.5f;
constexpr float TURN_EASE_RATE = 2.0f;
constexpr float DROP_RISE = 90.0f;
constexpr float DROP_RISE_SECONDS = 0.1f;

} // namespace

engine::RefPtr<BallItem> BallItem::create(BaseGame* board, int skinId, float scale) {
    engine::RefPtr<BallItem> item(new BallItem());
    if (!item->init(board, skinId, scale)) return nullptr;
    return item;
}

bool BallItem::init(BaseGame* board, int skinId, float scale) {
    if (!initItem(board, BoardArt::ballPicture(skinId), TAG_BALL_ITEM, scale)) return false;
    _skinId = skinId;
    setScale(scale * PICTURE_FACTOR);
    auto turn = [](float degrees) {
        return engine::EaseInOut::create(engine::RotateBy::create(TURN_SECONDS, degrees), TURN_EASE_RATE);
    };
    // The second turn undoes the first, so each cycle starts from the same angle and the repeat
    // shows no jump.
    runAction(engine::RepeatForever::create(engine::Sequence::create(turn(TURN_DEGREES), turn(-TURN_DEGREES))));
    createSensorBody(scale * RADIUS * PICTURE_FACTOR);
    return true;
}

void BallItem::Drop() {
    _state = STATE_DROPPED;
    PhysicDisable();
    stopAllActions();
    setScale(_scale);
    setRotation(0.0f);
    engine::Vec2 position = getPosition();
    // The fall covers its height at twice the ball speed: from y = 428 it is 400 units, timed as
    // 200. The position is read before the hop, so the hop adds nothing to this time.
    float fallSeconds = (position.y - RADIUS) * 0.5f / Ball::SPEED;
    runAction(engine::Sequence::create(engine::MoveBy::create(DROP_RISE_SECONDS, {0.0f, DROP_RISE}),
                                       engine::MoveTo::create(fallSeconds, {position.x, RADIUS})));
}

void BallItem::Collect(engine::Vec2 target, engine::RefPtr<engine::FiniteTimeAction> then) {
    _state = STATE_COLLECTED;
    stopAllActions();
    float seconds = getPosition().distance(target) / Ball::SPEED;
    // Destroy comes last in the sequence, so `then` still runs on a live item.
    auto finish = engine::CallFunc::create([this] { Destroy(); });
    if (then) runAction(engine::Sequence::create(engine::MoveTo::create(seconds, target), then, finish));
    else runAction(engine::Sequence::create(engine::MoveTo::create(seconds, target), finish));
}

void BallItem::ChangeType(int skinId) {
    _skinId = skinId;
    BoardArt::setPicture(this, BoardArt::ballPicture(skinId));
}
