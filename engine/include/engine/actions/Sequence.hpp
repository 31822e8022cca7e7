#pragma once

#include "engine/actions/ActionInterval.hpp"

#include <vector>

namespace engine {

/// Runs actions one after the other; its duration is the sum of theirs. Time left over when one
/// ends goes to the next in the same frame, and instant actions run as soon as their turn comes.
class Sequence : public ActionInterval {
public:
    /// A sequence of `actions` (holds references); null when the list is empty or holds a null.
    static RefPtr<Sequence> create(std::vector<RefPtr<FiniteTimeAction>> actions);
    /// A sequence of the given actions: `Sequence::create(MoveBy::create(...), CallFunc::create(...))`.
    template <typename... Actions>
    static RefPtr<Sequence> create(const RefPtr<Actions>&... actions) {
        return create(std::vector<RefPtr<FiniteTimeAction>>{RefPtr<FiniteTimeAction>(actions)...});
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions, float duration);
    Sequence* cloneAction() const override;
    Sequence* reverseAction() const override;

private:
    bool finishCurrent();
    void startNext();

    std::vector<RefPtr<FiniteTimeAction>> _actions;
    std::vector<double> _starts;  // start time of each action, seconds
    int _current = -1;           // index of the started action, -1 before the first
    bool _currentRunning = false;
};

} // namespace engine
