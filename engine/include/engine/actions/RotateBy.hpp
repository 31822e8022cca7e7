#pragma once

#include "engine/actions/ActionInterval.hpp"

namespace engine {

/// Turns the target by an angle over the duration.
class RotateBy : public ActionInterval {
public:
    /// Turns by `degrees` (positive clockwise on screen) over `duration` seconds.
    static RefPtr<RotateBy> create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateBy(float duration, float degrees) : ActionInterval(duration), _delta(degrees) {}
    RotateBy* cloneAction() const override;
    RotateBy* reverseAction() const override;

private:
    float _delta;
    float _startAngle = 0.0f;
};

} // namespace engine
