#pragma once

#include "engine/actions/ActionInterval.hpp"

namespace engine {

class ProgressTarget;

/// Changes a progress display's percentage from one value to another over the duration. On a
/// target that is not a `ProgressTarget` it only takes its time.
class ProgressFromTo : public ActionInterval {
public:
    /// From `fromPercent` to `toPercent` over `duration` seconds.
    static RefPtr<ProgressFromTo> create(float duration, float fromPercent, float toPercent);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ProgressFromTo(float duration, float fromPercent, float toPercent)
        : ActionInterval(duration), _from(fromPercent), _to(toPercent) {}
    ProgressFromTo* cloneAction() const override;
    ProgressFromTo* reverseAction() const override;

    float _from;
    float _to;
    ProgressTarget* _progress = nullptr;
};

} // namespace engine
