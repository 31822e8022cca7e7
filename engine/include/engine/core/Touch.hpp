#pragma once

#include "engine/base/Math.hpp"
#include "engine/base/Ref.hpp"
#include "engine/base/RefPtr.hpp"

namespace engine {

/// One finger (or the mouse) on the screen, from touch-down to touch-up. Locations are screen
/// points with the origin at the bottom-left corner, the same space as the running scene.
class Touch : public Ref {
public:
    /// A touch with the given id that starts at `location`.
    static RefPtr<Touch> create(int id, Vec2 location);

    /// The host's id of this finger; unique among the touches on the screen at once.
    int getId() const { return _id; }
    /// Where the finger is now, points.
    Vec2 getLocation() const { return _location; }
    /// Where the finger was at the previous event, points (the start location on touch-down).
    Vec2 getPreviousLocation() const { return _previousLocation; }
    /// Where the finger went down, points.
    Vec2 getStartLocation() const { return _startLocation; }
    /// Movement since the previous event, points.
    Vec2 getDelta() const { return _location - _previousLocation; }
    /// Moves the finger to `location`; the current location becomes the previous one.
    void moveTo(Vec2 location);

private:
    Touch(int id, Vec2 location);

    int _id;
    Vec2 _location;
    Vec2 _previousLocation;
    Vec2 _startLocation;
};

} // namespace engine
