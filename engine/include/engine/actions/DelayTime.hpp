#pragma once

#include "engine/actions/ActionInterval.hpp"

namespace engine {

/// Waits for the duration and does nothing else.
class DelayTime : public ActionInterval {
public:
    /// A wait of `duration` seconds.
    static RefPtr<DelayTime> create(float duration);

    void update(float) override {}

protected:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
    DelayTime* cloneAction() const override;
    DelayTime* reverseAction() const override;
};

} // namespace engine
