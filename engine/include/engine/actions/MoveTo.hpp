#pragma once

#include "engine/actions/MoveBy.hpp"

namespace engine {

/// Moves the target to a position over the duration.
class MoveTo : public MoveBy {
public:
    /// A move to `position` (in the parent, points) over `duration` seconds.
    static RefPtr<MoveTo> create(float duration, const Vec2& position);

    void startWithTarget(Node* target) override;

protected:
    MoveTo(float duration, const Vec2& position) : MoveBy(duration, Vec2()), _endPosition(position) {}
    MoveTo* cloneAction() const override;
    MoveTo* reverseAction() const override { return nullptr; }

private:
    Vec2 _endPosition;
};

} // namespace engine
