/*
 * Turns a node to an absolute angle; the start fixes a signed difference, and each update adds its
 * share of that to the start angle.
 */
#include "engine/actions/RotateTo.hpp"

#include "engine/scene/Node.hpp"

#include <cmath>

namespace engine {

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) {
    return RefPtr<RotateTo>(new RotateTo(duration, degrees));
}

RotateTo* RotateTo::cloneAction() const {
    return new RotateTo(_duration, _endAngle);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startAngle = target->getRotation();
    // The short way round: the difference brought into [-180, 180).
    float delta = std::fmod(_endAngle - _startAngle, 360.0f);
    // From 350 to 10, fmod gives -340, which becomes 20, so the node ends at 370. From 10 to 350,
    // 340 becomes -20.
    if (delta >= 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    _delta = delta;
}

void RotateTo::update(float t) {
    if (_target) _target->setRotation(_startAngle + _delta * t);
}

} // namespace engine
