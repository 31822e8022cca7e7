/*
 * Flies a ball through the pieces of a Box2D world by casting its circle along a straight path,
 * instead of giving it a body. For each leg of a step, advance gathers the pieces near the path,
 * asks firstImpact for the nearest solid hit and the sensors before it, moves the ball there,
 * tells the listener and reflects the velocity. Times `t` are fractions of the current leg, not of
 * the whole step. The gathered pieces and sensor entries are members shared by these methods and
 * are overwritten on each leg, so gather must run before firstImpact and keepSensorsInside.
 */
#include "board/BallSweep.hpp"

#include <box2d/b2_time_of_impact.h>

#include <algorithm>

namespace {

/// A piece standing still where its body is.
b2Sweep standing(const b2Transform& xf) {
    b2Sweep sweep;
    sweep.localCenter.SetZero();
    // Equal start and end values make Box2D see a piece that does not move during the cast.
    sweep.c0 = sweep.c = xf.p;
    sweep.a0 = sweep.a = xf.q.GetAngle();
    sweep.alpha0 = 0.0f;
    return sweep;
}

/// A ball going from `from` by `move`, without turning.
b2Sweep flying(b2Vec2 from, b2Vec2 move) {
    b2Sweep sweep;
    sweep.localCenter.SetZero();
    sweep.c0 = from;
    sweep.c = from + move;
    sweep.a0 = sweep.a = 0.0f;
    sweep.alpha0 = 0.0f;
    return sweep;
}

// The default value means no contact; touchOf returns it when the manifold has no point.
struct Touch {
    bool touching = false;
    /// From the piece towards the ball.
    b2Vec2 normal{0.0f, 0.0f};
    /// Negative when they overlap, metres.
    float separation = 0.0f;
};

/// How the ball `circle` at `ballXf` touches child `child` of `piece`, from Box2D's manifold.
Touch touchOf(const b2Fixture* piece, int child, const b2CircleShape& circle, const b2Transform& ballXf) {
    const b2Shape* shape = piece->GetShape();
    const b2Transform& xf = piece->GetBody()->GetTransform();
    b2Manifold manifold;
    // Cleared here because the default case of the switch fills in nothing, and the count is read
    // after it.
    manifold.pointCount = 0;
    switch (shape->GetType()) {
    case b2Shape::e_circle:
        b2CollideCircles(&manifold, static_cast<const b2CircleShape*>(shape), xf, &circle, ballXf);
        break;
    case b2Shape::e_polygon:
        b2CollidePolygonAndCircle(&manifold, static_cast<const b2PolygonShape*>(shape), xf, &circle, ballXf);
        break;
    case b2Shape::e_edge:
        b2CollideEdgeAndCircle(&manifold, static_cast<const b2EdgeShape*>(shape), xf, &circle, ballXf);
        break;
    case b2Shape::e_chain: {
        // The collision function takes an edge, so the chain's child is copied into a temporary
        // one.
        b2EdgeShape edge;
        static_cast<const b2ChainShape*>(shape)->GetChildEdge(&edge, child);
        b2CollideEdgeAndCircle(&manifold, &edge, xf, &circle, ballXf);
        break;
    }
    default: break;
    }
    if (manifold.pointCount == 0) return {};
    b2WorldManifold world;
    // The piece is passed first here and in the calls above, which makes the normal point from the
    // piece to the ball. Swapping the two would reverse every bounce.
    world.Initialize(&manifold, xf, shape->m_radius, ballXf, circle.m_radius);
    return {true, world.normal, world.separations[0]};
}

b2CircleShape circleOf(const BallMotion& ball) {
    b2CircleShape circle;
    circle.m_radius = ball.radius;
    return circle;
}

b2Transform at(b2Vec2 centre) {
    return b2Transform(centre, b2Rot(0.0f));
}

bool isInside(const BallMotion& ball, const b2Fixture* sensor) {
    return std::find(ball.sensorsInside.begin(), ball.sensorsInside.end(), sensor) != ball.sensorsInside.end();
}

} // namespace

void BallSweep::gather(const BallMotion& ball, b2Vec2 move) {
    struct Query : b2QueryCallback {
        std::vector<Candidate>* out;
        bool ReportFixture(b2Fixture* fixture) override {
            const int children = fixture->GetShape()->GetChildCount();
            if (children == 1) {
                out->push_back({fixture, 0});
                return true;
            }
            // A chain reports once for each of its children's boxes: every child once is enough.
            for (const Candidate& candidate : *out) {
                if (candidate.fixture == fixture) return true;
            }
            for (int child = 0; child < children; ++child) out->push_back({fixture, child});
            return true;
        }
    } query;
    _candidates.clear();
    query.out = &_candidates;
    // The box holds the whole circle at both ends of the path. A ball of radius 0.5 at (2, 3)
    // moving by (1, -2) gives a box from (1.5, 0.5) to (3.5, 3.5).
    const b2Vec2 reach(ball.radius, ball.radius);
    const b2Vec2 end = ball.centre + move;
    b2AABB box;
    box.lowerBound = b2Min(ball.centre, end) - reach;
    box.upperBound = b2Max(ball.centre, end) + reach;
    _world->QueryAABB(&query, box);
}

BallSweep::Event BallSweep::firstImpact(const BallMotion& ball, b2Vec2 move) {
    const b2CircleShape circle = circleOf(ball);
    b2TOIInput input;
    // The proxy keeps a pointer into `circle`, so the circle must outlive the loop below.
    input.proxyB.Set(&circle, 0);
    input.sweepB = flying(ball.centre, move);
    input.tMax = 1.0f;
    Event first;
    _entries.clear();
    for (const Candidate& candidate : _candidates) {
        b2Fixture* piece = candidate.fixture;
        const bool sensor = piece->IsSensor();
        // Without this test a ball resting in a sensor would enter it again at t = 0 on each leg.
        if (sensor && isInside(ball, piece)) continue;
        input.proxyA.Set(piece->GetShape(), candidate.child);
        input.sweepA = standing(piece->GetBody()->GetTransform());
        b2TOIOutput output;
        b2TimeOfImpact(&output, &input);
        if (output.state == b2TOIOutput::e_separated) continue;
        const float t = output.state == b2TOIOutput::e_overlapped ? 0.0f : output.t;
        if (sensor) {
            _entries.push_back({t, piece});
            continue;
        }
        // The first found of equal times wins: the tree's order, the same on every run.
        if (first.kind != EventKind::NONE && t >= first.t) continue;
        Touch touch = touchOf(piece, candidate.child, circle, at(ball.centre + t * move));
        if (!touch.touching) continue;
        // A shallow overlap at the start is what a bounce normally leaves, so only a deeper one is
        // pushed out. This comes before the velocity test because a buried ball must get out
        // whichever way it flies.
        if (t == 0.0f && touch.separation < -PUSH_OUT_DEPTH) {
            first = {EventKind::PUSH_OUT, 0.0f, piece, touch.normal, touch.separation};
            continue;
        }
        // A ball leaving a piece it touches (just bounced off it) or grazing it is not stopped.
        if (b2Dot(ball.velocity, touch.normal) >= 0.0f) continue;
        first = {EventKind::IMPACT, t, piece, touch.normal, touch.separation};
    }
    // The sensors entered on the way to the impact, in the order the path enters them.
    const float until = first.kind == EventKind::NONE ? 1.0f : first.t;
    // A sensor entered at the very moment of the impact stays in the list, so it is reported
    // before the solid piece.
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [until](const Entry& e) { return e.t > until; }),
                   _entries.end());
    // The stable sort keeps sensors entered at the same time in the order they were found.
    std::stable_sort(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) { return a.t < b.t; });
    return first;
}

void BallSweep::keepSensorsInside(BallMotion& ball) const {
    const b2CircleShape circle = circleOf(ball);
    const b2Transform ballXf = at(ball.centre);
    auto left = [&](const b2Fixture* sensor) {
        for (const Candidate& candidate : _candidates) {
            // A sensor that was not gathered never gets past this line, so it counts as left
            // without being dereferenced.
            if (candidate.fixture != sensor) continue;
            if (b2TestOverlap(sensor->GetShape(), candidate.child, &circle, 0, sensor->GetBody()->GetTransform(), ballXf))
                return false;
        }
        return true;
    };
    ball.sensorsInside.erase(std::remove_if(ball.sensorsInside.begin(), ball.sensorsInside.end(), left),
                             ball.sensorsInside.end());
}

void BallSweep::advance(BallMotion& ball, float seconds, Listener& listener) {
    // The part of the step still to fly.
    float remaining = 1.0f;
    for (int events = 0;; ++events) {
        const b2Vec2 move = (seconds * remaining) * ball.velocity;
        gather(ball, move);
        // The limit is tested after gather, so that keepSensorsInside has the pieces around the
        // place where the ball ended.
        if (events == MAX_EVENTS) break;
        const Event impact = firstImpact(ball, move);
        const b2Vec2 start = ball.centre;
        const b2Vec2 velocity = ball.velocity;
        for (const Entry& entry : _entries) {
            ball.centre = start + entry.t * move;
            // Recorded before the listener is told, so the next leg does not report the same
            // sensor again.
            ball.sensorsInside.push_back(entry.sensor);
            if (!listener.touched(entry.sensor)) return;
        }
        if (!(ball.velocity == velocity)) {
            // A sensor turned the ball: the rest of the step goes the new way from the last entry.
            const float t = _entries.back().t;
            remaining *= 1.0f - t;
            continue;
        }
        if (impact.kind == EventKind::NONE) {
            ball.centre = start + move;
            break;
        }
        ball.centre = start + impact.t * move;
        // Each leg uses up its share of what was left: an impact at t = 0.25 leaves 0.75 of the
        // step, and one at t = 0.5 of the next leg leaves 0.375.
        remaining *= 1.0f - impact.t;
        // The separation is negative, so subtracting it moves the ball outwards: -0.03 along the
        // normal (0, 1) lifts the centre by 0.03.
        if (impact.kind == EventKind::PUSH_OUT) ball.centre -= impact.separation * impact.normal;
        if (!listener.touched(impact.fixture)) return;
        // Read again because the listener may have changed the velocity; one that already leads
        // away is kept. With the normal (0, 1), a velocity of (3, -4) has an approach of -4 and
        // becomes (3, 4).
        const float approach = b2Dot(ball.velocity, impact.normal);
        if (approach < 0.0f) ball.velocity -= (2.0f * approach) * impact.normal;
    }
    keepSensorsInside(ball);
}
