/*
 * Turns elapsed seconds into progress from 0 to 1 for `update`.
 */
#include "engine/actions/ActionInterval.hpp"

#include "engine/EngineConfig.hpp"

#include <algorithm>

namespace engine {

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0;
}

void ActionInterval::step(float dt) {
    _elapsed += dt;
    // Testing `isDone` first ends on exactly 1 and keeps a zero duration out of the division.
    float t = isDone() ? 1.0f : static_cast<float>(std::clamp(_elapsed / _duration, 0.0, 1.0));
    update(t);
}

bool ActionInterval::isDone() const {
    return _elapsed + EngineConfig::TIME_EPSILON >= _duration;
}

} // namespace engine
