/*
 * Turns each ball reported to the item into two new ones. A hit only queues position and velocity;
 * the next frame update takes balls from the shared pool, fires them and corrects the board's ball
 * count. The first hit also marks the item as used, which makes its next move down remove it.
 */
#include "board/DoubleBall.hpp"

#include "board/Ball.hpp"
#include "board/BallsManager.hpp"
#include "board/BaseGame.hpp"
#include "board/BoardArt.hpp"
#include "board/BoardPhysics.hpp"
#include "board/BoardTag.hpp"

namespace {

constexpr int SPLIT_SKILL = 1;

} // namespace

engine::RefPtr<DoubleBall> DoubleBall::create(BaseGame* board, float scale) {
    engine::RefPtr<DoubleBall> item(new DoubleBall());
    if (!item->init(board, scale)) return nullptr;
    return item;
}

bool DoubleBall::init(BaseGame* board, float scale) {
    // `scale` is only stored here, for the balls fired later; the icon has its own scale and the
    // sensor a fixed radius.
    if (!initItem(board, "", TAG_DOUBLE_BALL, scale)) return false;
    auto icon = BoardArt::createSprite("ingame/icon-pw-split.png");
    _icon = icon.get();
    _icon->setScale(ICON_SCALE);
    addChild(icon);
    _splits.reserve(SPLIT_CAPACITY);
    createSensorBody(RADIUS);
    return true;
}

void DoubleBall::Split(b2Vec2 position, b2Vec2 velocity) {
    _used = true;
    _splits.push_back({position, velocity});
}

std::pair<engine::Vec2, engine::Vec2> DoubleBall::splitDirections(b2Vec2 velocity) {
    // Only the direction survives, not the speed: a ball going straight up, (0, 1), gives two
    // directions of about (±0.5, 0.87).
    engine::Vec2 direction = engine::Vec2(velocity.x, velocity.y).getNormalized();
    return {direction.rotated(ANGLE), direction.rotated(-ANGLE)};
}

void DoubleBall::Shot() {
    if (_splits.empty()) return;
    BallsManager* pool = BallsManager::getInstance();
    int fired = 0;
    for (const PendingSplit& split : _splits) {
        engine::Vec2 from = BoardPhysics::toPoints(split.position);
        auto [left, right] = splitDirections(split.velocity);
        for (engine::Vec2 direction : {left, right}) {
            Ball* ball = pool->getAvailableBall(_scale);
            // When the pool has no ball to give, only that ball is skipped: two splits that obtain
            // three balls change the board's count by 3 − 2 = 1.
            if (!ball) continue;
            ball->Shoot(from, direction, SPLIT_SKILL);
            ++fired;
        }
    }
    // Each split replaces the ball that hit (which never comes home) by the balls fired.
    _board->AddEndBallNumber(fired - static_cast<int>(_splits.size()));
    _splits.clear();
}

void DoubleBall::MoveDown() {
    if (_used) {
        Destroy();
        return;
    }
    Item::MoveDown();
}

void DoubleBall::update(float dt) {
    // Pending splits fire first, since the base update may take the node off the board.
    Shot();
    Item::update(dt);
}
