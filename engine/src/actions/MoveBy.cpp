#include "engine/actions/MoveBy.hpp"

#include "engine/scene/Node.hpp"

namespace engine {

RefPtr<MoveBy> MoveBy::create(float duration, const Vec2& delta) {
    return RefPtr<MoveBy>(new MoveBy(duration, delta));
}

MoveBy* MoveBy::cloneAction() const {
    return new MoveBy(_duration, _delta);
}

MoveBy* MoveBy::reverseAction() const {
    return new MoveBy(_duration, -_delta);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startPosition = target->getPosition();
    _previousPosition = _startPosition;
}

void MoveBy::update(float t) {
    if (!_target) return;
    // Moves made by others since the last update shift the path, so moves add up.
    _startPosition += _target->getPosition() - _previousPosition;
    Vec2 position = _startPosition + _delta * t;
    _target->setPosition(position);
    _previousPosition = position;
}

} // namespace engine
