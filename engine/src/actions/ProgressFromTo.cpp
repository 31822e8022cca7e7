/*
 * Drives a percentage in a straight line between two fixed values, and swaps them for the reverse.
 */
#include "engine/actions/ProgressFromTo.hpp"

#include "engine/actions/ProgressTarget.hpp"
#include "engine/scene/Node.hpp"

namespace engine {

RefPtr<ProgressFromTo> ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
    return RefPtr<ProgressFromTo>(new ProgressFromTo(duration, fromPercent, toPercent));
}

ProgressFromTo* ProgressFromTo::cloneAction() const {
    return new ProgressFromTo(_duration, _from, _to);
}

ProgressFromTo* ProgressFromTo::reverseAction() const {
    return new ProgressFromTo(_duration, _to, _from);
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Targets that are no `ProgressTarget` leave this null, and updates then do nothing.
    _progress = dynamic_cast<ProgressTarget*>(target);
}

void ProgressFromTo::update(float t) {
    // From 20 to 80, t = 0.5 sets 50.
    if (_target && _progress) _progress->setPercentage(_from + (_to - _from) * t);
}

} // namespace engine
