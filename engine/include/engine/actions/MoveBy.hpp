#pragma once

#include "engine/actions/ActionInterval.hpp"
#include "engine/base/Math.hpp"

namespace engine {

/// Moves the target by a distance over the duration. Moves add up: a change of the position made
/// meanwhile (by another action or the game) is kept.
class MoveBy : public ActionInterval {
public:
    /// A move by `delta` points over `duration` seconds.
    static RefPtr<MoveBy> create(float duration, const Vec2& delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), _delta(delta) {}
    MoveBy* cloneAction() const override;
    MoveBy* reverseAction() const override;

    Vec2 _delta;
    Vec2 _startPosition;
    Vec2 _previousPosition;
};

} // namespace engine
