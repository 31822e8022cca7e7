#pragma once

#include "engine/actions/ActionInterval.hpp"

namespace engine {

/// Turns the target to an angle over the duration, the short way round.
class RotateTo : public ActionInterval {
public:
    /// Turns to `degrees` (clockwise on screen) over `duration` seconds.
    static RefPtr<RotateTo> create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateTo(float duration, float degrees) : ActionInterval(duration), _endAngle(degrees) {}
    RotateTo* cloneAction() const override;

private:
    float _endAngle;
    float _startAngle = 0.0f;
    float _delta = 0.0f;
};

} // namespace engine
