/*
 * Runs an inner finite action round after round, driving its update directly with the fraction of
 * the round that has passed. Starting resets the elapsed time and starts the inner action; each
 * step adds the frame time, closes the rounds now complete and leaves the inner action part-way
 * through the next.
 */
#include "engine/actions/RepeatForever.hpp"

#include "engine/EngineConfig.hpp"

#include <algorithm>

namespace engine {

RefPtr<RepeatForever> RepeatForever::create(const RefPtr<FiniteTimeAction>& action) {
    if (!action) return nullptr;
    return RefPtr<RepeatForever>(new RepeatForever(action));
}

RepeatForever* RepeatForever::cloneAction() const {
    return new RepeatForever(_inner->clone());
}

RepeatForever* RepeatForever::reverseAction() const {
    RefPtr<FiniteTimeAction> back = _inner->reverse();
    return back ? new RepeatForever(back) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _roundElapsed = 0.0;
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    if (_target) _inner->stop();
    Action::stop();
}

void RepeatForever::restartInner() {
    _inner->stop();
    _inner->startWithTarget(_target);
}

void RepeatForever::step(float dt) {
    if (!_target) return;
    double round = _inner->getDuration();
    if (round <= EngineConfig::TIME_EPSILON) {
        // Rounds of no length: one per frame, not an endless loop.
        _inner->update(1.0f);
        if (_target) restartInner();
        return;
    }
    _roundElapsed += dt;
    while (_roundElapsed + EngineConfig::TIME_EPSILON >= round) {
        _inner->update(1.0f);
        // The update may have stopped this action, and a restart would then hand the inner one a
        // null target.
        if (!_target) return;
        // The surplus goes to the next round: with rounds of 0.5 and 1.2 elapsed, two rounds
        // finish and the last update gets 0.2 / 0.5 = 0.4. A round closed early by the epsilon
        // would leave a negative rest, hence the max.
        _roundElapsed = std::max(0.0, _roundElapsed - round);
        restartInner();
    }
    _inner->update(static_cast<float>(_roundElapsed / round));
}

} // namespace engine
