/*
 * Plays an inner action a number of times in a row, starting and stopping it for each round.
 */
#include "engine/actions/Repeat.hpp"

#include "engine/EngineConfig.hpp"

#include <algorithm>

namespace engine {

RefPtr<Repeat> Repeat::create(const RefPtr<FiniteTimeAction>& action, unsigned times) {
    if (!action || times == 0) return nullptr;
    return RefPtr<Repeat>(new Repeat(action, times));
}

Repeat::Repeat(const RefPtr<FiniteTimeAction>& action, unsigned times)
    : ActionInterval(static_cast<float>(static_cast<double>(action->getDuration()) * times)),
      _inner(action),
      _times(times) {}

Repeat* Repeat::cloneAction() const {
    return new Repeat(_inner->clone(), _times);
}

Repeat* Repeat::reverseAction() const {
    RefPtr<FiniteTimeAction> back = _inner->reverse();
    return back ? new Repeat(back, _times) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _completed = 0;
    _innerRunning = false;
}

void Repeat::stop() {
    if (_innerRunning) _inner->stop();
    _innerRunning = false;
    ActionInterval::stop();
}

// For 3 rounds of 2 seconds, t = 0.5 is second 3: round one is finished and round two gets 0.5.
void Repeat::update(float t) {
    double round = _inner->getDuration();
    double now = t * static_cast<double>(_duration);
    while (_target && _completed < _times) {
        if (!_innerRunning) {
            _inner->startWithTarget(_target);
            _innerRunning = true;
        }
        double end = (_completed + 1) * round;
        // A zero-length inner action finishes at once, so all its rounds run within one update.
        bool finished = t >= 1.0f || round <= 0.0 || now + EngineConfig::TIME_EPSILON >= end;
        if (!finished) {
            _inner->update(static_cast<float>(std::clamp((now - _completed * round) / round, 0.0, 1.0)));
            return;
        }
        _inner->update(1.0f);
        // The last update may have stopped this action, and `stop` has then already stopped the
        // inner one.
        if (!_target) return;
        _inner->stop();
        _innerRunning = false;
        ++_completed;
    }
}

} // namespace engine
