#pragma once

#include <box2d/box2d.h>

#include <vector>

/// Where a flying ball is and how it moves, in metres: the state the sweep advances. A ball is
/// not a body of the world; it only meets the world's pieces.
struct BallMotion {
    b2Vec2 centre{0.0f, 0.0f};
    /// Metres per second.
    b2Vec2 velocity{0.0f, 0.0f};
    float radius = 0.0f;
    /// The sensors the ball overlapped at the end of its last step: a sensor reports again only
    /// after the ball has left it.
    std::vector<const b2Fixture*> sensorsInside;
};

/// Moves balls through the static pieces of a world, in place of the world's own step for them.
/// Every fixture in the world is a piece (balls are never in it). Over one step a ball flies
/// straight; the pieces it may meet come from the world's tree over its swept box, the moment it
/// meets one from Box2D's time of impact, the normal from Box2D's contact manifold there. A solid
/// piece reflects the velocity (restitution 1, friction 0, the speed kept) and the rest of the
/// step goes on from the impact, at most `MAX_EVENTS` impacts a step. A sensor reports when the
/// path enters it, once until the ball has left it, however many it enters at once. A ball that starts a step deeper in
/// a solid piece than an impact leaves it (the piece moved or turned into it) is pushed out along
/// the manifold's normal, which reports as an impact.
class BallSweep {
public:
    /// Impacts and push-outs one ball may have in one step (a sensor that turns it counts as one);
    /// what is left of a step after the last is dropped.
    static constexpr int MAX_EVENTS = 8;
    /// A ball overlapping a solid piece by more than this, metres, is inside it and pushed out
    /// (an impact leaves a ball overlapping by about three of Box2D's linear slops).
    static constexpr float PUSH_OUT_DEPTH = 4.0f * b2_linearSlop;

    /// What the sweep tells about a ball.
    class Listener {
    public:
        virtual ~Listener() = default;
        /// The ball touched `piece` (hit a solid piece, before its velocity is reflected, or entered
        /// a sensor), its centre where it happened; the velocity may be changed here. False when
        /// the ball no longer flies: the sweep leaves it where it is.
        virtual bool touched(b2Fixture* piece) = 0;
    };

    explicit BallSweep(b2World* world) : _world(world) {}

    /// Moves `ball` for `seconds`, telling `listener` what it meets in the order it meets it.
    void advance(BallMotion& ball, float seconds, Listener& listener);

private:
    struct Candidate {
        b2Fixture* fixture;
        int child;
    };
    enum class EventKind { NONE, IMPACT, PUSH_OUT };
    struct Event {
        EventKind kind = EventKind::NONE;
        float t = 1.0f;
        b2Fixture* fixture = nullptr;
        b2Vec2 normal{0.0f, 0.0f};
        float separation = 0.0f;
    };

    /// The pieces whose boxes meet the box of `ball` swept by `move`.
    void gather(const BallMotion& ball, b2Vec2 move);
    struct Entry {
        float t;
        b2Fixture* sensor;
    };

    /// The first impact or push-out of `ball` moving by `move` among the gathered pieces; the
    /// sensors it enters before, in order, are left in `_entries`.
    Event firstImpact(const BallMotion& ball, b2Vec2 move);
    /// Keeps of the sensors `ball` was in those it still overlaps.
    void keepSensorsInside(BallMotion& ball) const;

    b2World* _world;
    std::vector<Candidate> _candidates;
    std::vector<Entry> _entries;
};
