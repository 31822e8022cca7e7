#pragma once

namespace engine {
class Node;
}

class Ball;

/// Hears what flying balls touch: a board during its volley, the guide during its preview.
class BallContactListener {
public:
    virtual ~BallContactListener() = default;
    /// `ball` hit the solid `piece` (its velocity not yet reflected) or entered the sensor
    /// `piece`; `piece` is the node that owns the body touched.
    virtual void ballContact(Ball* ball, engine::Node* piece) = 0;
};
