/*
 * Takes its target out of the parent when it runs, passing on the chosen cleanup flag.
 */
#include "engine/actions/RemoveSelf.hpp"

#include "engine/scene/Node.hpp"

namespace engine {

RefPtr<RemoveSelf> RemoveSelf::create(bool cleanup) {
    return RefPtr<RemoveSelf>(new RemoveSelf(cleanup));
}

RemoveSelf* RemoveSelf::cloneAction() const {
    return new RemoveSelf(_cleanup);
}

void RemoveSelf::update(float) {
    if (_target) _target->removeFromParentAndCleanup(_cleanup);
}

} // namespace engine
