/*
 * Makes its target visible whatever progress update is given; its reverse is a Hide.
 */
#include "engine/actions/Show.hpp"

#include "engine/actions/Hide.hpp"
#include "engine/scene/Node.hpp"

namespace engine {

RefPtr<Show> Show::create() {
    return RefPtr<Show>(new Show());
}

Show* Show::cloneAction() const {
    return new Show();
}

ActionInstant* Show::reverseAction() const {
    // The temporary RefPtr gives up its reference here, so the caller receives the action still
    // alive.
    return Hide::create().detach();
}

void Show::update(float) {
    if (_target) _target->setVisible(true);
}

} // namespace engine
