/*
 * Keeps a touch's current, previous and starting positions; moveTo shifts the current one into
 * previous and leaves the start alone.
 */
#include "engine/core/Touch.hpp"

namespace engine {

Touch::Touch(int id, Vec2 location)
    : _id(id), _location(location), _previousLocation(location), _startLocation(location) {}

RefPtr<Touch> Touch::create(int id, Vec2 location) {
    return RefPtr<Touch>(new Touch(id, location));
}

void Touch::moveTo(Vec2 location) {
    _previousLocation = _location;
    _location = location;
}

} // namespace engine
