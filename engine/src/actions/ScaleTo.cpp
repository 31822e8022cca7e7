/*
 * Scales a node linearly from the scale it has at the start to given horizontal and vertical
 * scales. Update works only from the start and delta fields, so a subclass can give the end values
 * another meaning by refilling the deltas after this class's start.
 */
#include "engine/actions/ScaleTo.hpp"

#include "engine/scene/Node.hpp"

namespace engine {

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

RefPtr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    return RefPtr<ScaleTo>(new ScaleTo(duration, scaleX, scaleY));
}

ScaleTo* ScaleTo::cloneAction() const {
    return new ScaleTo(_duration, _endScaleX, _endScaleY);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startScaleX = target->getScaleX();
    _startScaleY = target->getScaleY();
    _deltaX = _endScaleX - _startScaleX;
    _deltaY = _endScaleY - _startScaleY;
}

void ScaleTo::update(float t) {
    if (!_target) return;
    _target->setScale(_startScaleX + _deltaX * t, _startScaleY + _deltaY * t);
}

} // namespace engine
