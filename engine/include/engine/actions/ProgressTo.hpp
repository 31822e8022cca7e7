#pragma once

#include "engine/actions/ProgressFromTo.hpp"

namespace engine {

/// Changes a progress display's percentage from its current value to a value over the duration.
class ProgressTo : public ProgressFromTo {
public:
    /// To `percent` over `duration` seconds.
    static RefPtr<ProgressTo> create(float duration, float percent);

    void startWithTarget(Node* target) override;

protected:
    ProgressTo(float duration, float percent) : ProgressFromTo(duration, 0.0f, percent) {}
    ProgressTo* cloneAction() const override;
    ProgressTo* reverseAction() const override { return nullptr; }
};

} // namespace engine
