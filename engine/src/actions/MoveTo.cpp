/*
 * Moves a node to a fixed position by reusing `MoveBy`, with the offset worked out afresh at each
 * start.
 */
#include "engine/actions/MoveTo.hpp"

#include "engine/scene/Node.hpp"

namespace engine {

RefPtr<MoveTo> MoveTo::create(float duration, const Vec2& position) {
    return RefPtr<MoveTo>(new MoveTo(duration, position));
}

MoveTo* MoveTo::cloneAction() const {
    return new MoveTo(_duration, _endPosition);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    _delta = _endPosition - target->getPosition();
}

} // namespace engine
