/*
 * Hides its target in one step; its reverse is a `Show`, whether or not the node was visible
 * before.
 */
#include "engine/actions/Hide.hpp"

#include "engine/actions/Show.hpp"
#include "engine/scene/Node.hpp"

namespace engine {

RefPtr<Hide> Hide::create() {
    return RefPtr<Hide>(new Hide());
}

Hide* Hide::cloneAction() const {
    return new Hide();
}

ActionInstant* Hide::reverseAction() const {
    return Show::create().detach();
}

void Hide::update(float) {
    if (_target) _target->setVisible(false);
}

} // namespace engine
