/*
 * Runs several finite actions together on one target for as long as the longest lasts. All start
 * at once; each update turns the overall fraction into seconds and gives every action still
 * running its own fraction, stopping the shorter ones as they finish. The running flags keep a
 * finished action from being updated or stopped again.
 */
#include "engine/actions/Spawn.hpp"

#include "engine/EngineConfig.hpp"

#include <algorithm>

namespace engine {

RefPtr<Spawn> Spawn::create(std::vector<RefPtr<FiniteTimeAction>> actions) {
    if (actions.empty()) return nullptr;
    float longest = 0.0f;
    for (const RefPtr<FiniteTimeAction>& action : actions) {
        if (!action) return nullptr;
        longest = std::max(longest, action->getDuration());
    }
    return RefPtr<Spawn>(new Spawn(std::move(actions), longest));
}

// The flags take their size from the member, since the parameter has been moved from by then; this
// needs _actions declared before _running.
Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions, float duration)
    : ActionInterval(duration), _actions(std::move(actions)), _running(_actions.size(), false) {}

Spawn* Spawn::cloneAction() const {
    std::vector<RefPtr<FiniteTimeAction>> copies;
    for (const RefPtr<FiniteTimeAction>& action : _actions) copies.push_back(action->clone());
    return new Spawn(std::move(copies), _duration);
}

Spawn* Spawn::reverseAction() const {
    std::vector<RefPtr<FiniteTimeAction>> reversed;
    for (const RefPtr<FiniteTimeAction>& action : _actions) {
        RefPtr<FiniteTimeAction> back = action->reverse();
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    // The reversed actions also start together: with actions of 1 and 3 seconds, the reversed
    // short one plays in the first second, not the last.
    return new Spawn(std::move(reversed), _duration);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (size_t i = 0; i < _actions.size(); ++i) {
        _actions[i]->startWithTarget(target);
        _running[i] = true;
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (_running[i]) _actions[i]->stop();
        _running[i] = false;
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    double now = t * static_cast<double>(_duration);
    for (size_t i = 0; i < _actions.size() && _target; ++i) {
        if (!_running[i]) continue;
        FiniteTimeAction& action = *_actions[i];
        double duration = action.getDuration();
        // With actions of 1 and 4 seconds, t = 0.5 gives now = 2: the first gets 1 and stops, the
        // second gets 0.5. An action of no length finishes at once and is never divided by.
        bool finished = t >= 1.0f || now + EngineConfig::TIME_EPSILON >= duration;
        action.update(finished ? 1.0f : static_cast<float>(std::clamp(now / duration, 0.0, 1.0)));
        // The update may have stopped the whole group, and stop has then dealt with this action
        // too.
        if (!_target) return;
        if (finished) {
            action.stop();
            _running[i] = false;
        }
    }
}

} // namespace engine
