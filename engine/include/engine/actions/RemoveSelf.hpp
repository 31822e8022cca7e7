#pragma once

#include "engine/actions/ActionInstant.hpp"

namespace engine {

/// Removes the target from its parent (usually the last action of a sequence).
class RemoveSelf : public ActionInstant {
public:
    /// A removal; with `cleanup` the target's actions, timers and listeners stop too.
    static RefPtr<RemoveSelf> create(bool cleanup = true);

    void update(float t) override;

protected:
    explicit RemoveSelf(bool cleanup) : _cleanup(cleanup) {}
    RemoveSelf* cloneAction() const override;

private:
    bool _cleanup;
};

} // namespace engine
