/*
 * Turns a node by a fixed angle from the rotation it has at the start. Each update computes the
 * angle afresh from that captured start, so rounding errors do not add up over the frames.
 */
#include "engine/actions/RotateBy.hpp"

#include "engine/scene/Node.hpp"

namespace engine {

RefPtr<RotateBy> RotateBy::create(float duration, float degrees) {
    return RefPtr<RotateBy>(new RotateBy(duration, degrees));
}

RotateBy* RotateBy::cloneAction() const {
    return new RotateBy(_duration, _delta);
}

RotateBy* RotateBy::reverseAction() const {
    return new RotateBy(_duration, -_delta);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startAngle = target->getRotation();
}

void RotateBy::update(float t) {
    if (_target) _target->setRotation(_startAngle + _delta * t);
}

} // namespace engine
