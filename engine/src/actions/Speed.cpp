/*
 * Plays an interval action faster or slower by scaling the frame time passed to its step; the
 * inner action alone decides when both are done.
 */
#include "engine/actions/Speed.hpp"

namespace engine {

RefPtr<Speed> Speed::create(const RefPtr<ActionInterval>& action, float speed) {
    if (!action) return nullptr;
    return RefPtr<Speed>(new Speed(action, speed));
}

Speed* Speed::cloneAction() const {
    return new Speed(dynamicPointerCast<ActionInterval>(_inner->clone()), _speed);
}

Speed* Speed::reverseAction() const {
    // The cast yields null when there is no reverse or it is not an interval action, and then this
    // action has no reverse either.
    RefPtr<ActionInterval> back = dynamicPointerCast<ActionInterval>(_inner->reverse());
    return back ? new Speed(back, _speed) : nullptr;
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void Speed::stop() {
    if (_target) _inner->stop();
    Action::stop();
}

void Speed::step(float dt) {
    // At a speed of 2, a frame of 0.1 seconds counts as 0.2 for the inner action.
    if (_target) _inner->step(dt * _speed);
}

bool Speed::isDone() const {
    return _inner->isDone();
}

} // namespace engine
