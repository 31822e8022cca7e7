#pragma once

#include "engine/actions/ActionInterval.hpp"

#include <vector>

namespace engine {

/// Runs actions at the same time; its duration is the longest of theirs.
class Spawn : public ActionInterval {
public:
    /// A spawn of `actions` (holds references); null when the list is empty or holds a null.
    static RefPtr<Spawn> create(std::vector<RefPtr<FiniteTimeAction>> actions);
    /// A spawn of the given actions.
    template <typename... Actions>
    static RefPtr<Spawn> create(const RefPtr<Actions>&... actions) {
        return create(std::vector<RefPtr<FiniteTimeAction>>{RefPtr<FiniteTimeAction>(actions)...});
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Spawn(std::vector<RefPtr<FiniteTimeAction>> actions, float duration);
    Spawn* cloneAction() const override;
    Spawn* reverseAction() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> _actions;
    std::vector<bool> _running;
};

} // namespace engine
