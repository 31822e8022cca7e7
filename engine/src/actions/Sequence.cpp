/*
 * Plays finite actions one after another on a single timeline. The constructor lays down when each
 * action begins; update turns the overall fraction back into seconds and walks forward from the
 * current action, starting, updating and stopping each in turn. An action starts only when its
 * turn comes, so it reads the node as the earlier ones left it. The walk does not go back until
 * the sequence is started again.
 */
#include "engine/actions/Sequence.hpp"

#include "engine/EngineConfig.hpp"

#include <algorithm>

namespace engine {

RefPtr<Sequence> Sequence::create(std::vector<RefPtr<FiniteTimeAction>> actions) {
    if (actions.empty()) return nullptr;
    double total = 0.0;
    for (const RefPtr<FiniteTimeAction>& action : actions) {
        if (!action) return nullptr;
        total += action->getDuration();
    }
    return RefPtr<Sequence>(new Sequence(std::move(actions), static_cast<float>(total)));
}

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions, float duration)
    : ActionInterval(duration), _actions(std::move(actions)) {
    // Actions of 1, 2 and 0.5 seconds get the starts 0, 1 and 3.
    double start = 0.0;
    for (const RefPtr<FiniteTimeAction>& action : _actions) {
        _starts.push_back(start);
        start += action->getDuration();
    }
}

Sequence* Sequence::cloneAction() const {
    std::vector<RefPtr<FiniteTimeAction>> copies;
    for (const RefPtr<FiniteTimeAction>& action : _actions) copies.push_back(action->clone());
    return new Sequence(std::move(copies), _duration);
}

Sequence* Sequence::reverseAction() const {
    std::vector<RefPtr<FiniteTimeAction>> reversed;
    for (auto it = _actions.rbegin(); it != _actions.rend(); ++it) {
        RefPtr<FiniteTimeAction> back = (*it)->reverse();
        // One action without a reverse leaves the whole sequence without one.
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return new Sequence(std::move(reversed), _duration);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No action starts here: -1 makes the first update move on to index 0.
    _current = -1;
    _currentRunning = false;
}

void Sequence::stop() {
    if (_currentRunning) _actions[static_cast<size_t>(_current)]->stop();
    _currentRunning = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    double now = t * static_cast<double>(_duration);
    size_t count = _actions.size();
    // Each pass either leaves the current action part-way or finishes it and moves on, so the
    // time left over at the end of one action goes to the next in the same frame.
    while (_target) {
        if (!_currentRunning) {
            if (static_cast<size_t>(_current + 1) >= count) return;
            ++_current;
            _actions[static_cast<size_t>(_current)]->startWithTarget(_target);
            _currentRunning = true;
        }
        FiniteTimeAction& action = *_actions[static_cast<size_t>(_current)];
        double start = _starts[static_cast<size_t>(_current)];
        double duration = action.getDuration();
        // At t = 1 every action left counts as finished, so rounding in the summed durations
        // cannot leave the last one short. An action of no length is finished as soon as it is
        // reached, so it never gets to the division below.
        bool finished = t >= 1.0f || now + EngineConfig::TIME_EPSILON >= start + duration;
        if (!finished) {
            // The action before may have finished a hair early, within the epsilon, which makes
            // now - start slightly negative.
            action.update(static_cast<float>(std::clamp((now - start) / duration, 0.0, 1.0)));
            return;
        }
        action.update(1.0f);
        // The action may have stopped this sequence (its callback removed the target, say).
        if (!_target) return;
        action.stop();
        _currentRunning = false;
    }
}

} // namespace engine
