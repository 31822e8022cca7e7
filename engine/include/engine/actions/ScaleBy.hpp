#pragma once

#include "engine/actions/ScaleTo.hpp"

namespace engine {

/// Multiplies the target's scales by factors over the duration.
class ScaleBy : public ScaleTo {
public:
    /// Multiplies both scales by `factor` over `duration` seconds.
    static RefPtr<ScaleBy> create(float duration, float factor);
    /// Multiplies the scales by `factorX` and `factorY` over `duration` seconds.
    static RefPtr<ScaleBy> create(float duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;

protected:
    ScaleBy(float duration, float factorX, float factorY) : ScaleTo(duration, factorX, factorY) {}
    ScaleBy* cloneAction() const override;
    ScaleBy* reverseAction() const override;
};

} // namespace engine
