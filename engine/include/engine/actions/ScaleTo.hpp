#pragma once

#include "engine/actions/ActionInterval.hpp"

namespace engine {

/// Scales the target to given scales over the duration.
class ScaleTo : public ActionInterval {
public:
    /// Scales both axes to `scale` over `duration` seconds.
    static RefPtr<ScaleTo> create(float duration, float scale);
    /// Scales the axes to `scaleX` and `scaleY` over `duration` seconds.
    static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float duration, float scaleX, float scaleY)
        : ActionInterval(duration), _endScaleX(scaleX), _endScaleY(scaleY) {}
    ScaleTo* cloneAction() const override;

    float _endScaleX;
    float _endScaleY;
    float _startScaleX = 1.0f;
    float _startScaleY = 1.0f;
    float _deltaX = 0.0f;
    float _deltaY = 0.0f;
};

} // namespace engine
