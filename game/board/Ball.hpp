#pragma once

#include "board/BallSweep.hpp"

#include "engine/base/RefPtr.hpp"
#include "engine/scene/Sprite.hpp"

#include <box2d/box2d.h>

class BallContactListener;
class BaseGame;
class Block;

/// One ball of a volley: a sprite whose motion (`BallMotion`) the board's `BallSweep` moves
/// through the pieces of its world; the ball itself is no body of the world. It is fired from
/// the floor or from a point, flies without gravity, bounces perfectly, lands when it touches
/// the floor while moving down, then rolls home to the landing marker, tells the board
/// (`ReduceBall`) and goes back to the pool. The board holds the node.
class Ball : public engine::Sprite {
public:
    /// Radius of the ball pictures, design units: a ball of radius r is drawn at r ÷ 28.
    static constexpr float RADIUS = 28.0f;
    /// Diameter of the ball pictures, design units.
    static constexpr float DIAMETER = 56.0f;
    /// Launch speed of every ball, design units per second.
    static constexpr float SPEED = 1500.0f;
    /// The smallest angle to the horizontal a ball keeps after two wall contacts, radians.
    static constexpr float ANGLE_BIAS = 0.035f;

    /// Life of a ball.
    enum State { STATE_NEW = 0, STATE_FLYING = 1, STATE_LANDED = 2, STATE_GOING_HOME = 3 };

    /// A ball of `radius` design units with picture "balls/ball-<skinId>.png" for `board`
    /// (not added to it), not flying. Null when the picture cannot be loaded.
    static engine::RefPtr<Ball> create(BaseGame* board, int radius, int skinId);
    ~Ball() override;

    /// Fires from the floor at `x` (design units) along the unit vector `direction`.
    void Shoot(float x, engine::Vec2 direction, int skill);
    /// Fires from `position` (design units) along the unit vector `direction`.
    void Shoot(engine::Vec2 position, engine::Vec2 direction, int skill);

    /// A contact with `other` (the node that is not the ball) while flying: walls, the floor
    /// and blocks are handled; anything else, or a ball that is not flying, does nothing.
    void BeginContact(engine::Node* other);
    /// A block contact: resets the wall count, tells the board the volley is getting somewhere,
    /// then hits the block.
    void contactBlock(Block* block);
    /// A wall contact: resets the board's idle counter (not its progress counter); every second
    /// one without a block between straightens a too-flat path.
    void contactWall();
    /// A floor contact: lands the ball only when it moves down (which the board counts as progress).
    void contactBottomWall();
    /// A flying ball lands where it is (it goes home from there at the next frame).
    void Collect();
    /// Takes the ball out of play at once: it stops, ignores further contacts and goes back to
    /// the pool.
    void Break();
    /// Stops the ball where it is, out of play, without going home (the guide's ghost).
    void rest() { _state = STATE_NEW; }

    /// While flying: moves the ball for `seconds` through `sweep`, `listener` hearing what it
    /// touches; a ball that lands or breaks on the way stops there.
    void fly(BallSweep& sweep, float seconds, BallContactListener& listener);
    /// The centre, metres.
    b2Vec2 getCentre() const { return _motion.centre; }
    /// Puts the centre at `centre` metres (the picture follows at the next frame).
    void setCentre(b2Vec2 centre) { _motion.centre = centre; }
    /// The velocity, metres per second.
    b2Vec2 getVelocity() const { return _motion.velocity; }
    void setVelocity(b2Vec2 velocity) { _motion.velocity = velocity; }
    float getRadius() const { return _radius; }
    int getSkill() const { return _skill; }
    void setSkill(int skill) { _skill = skill; }
    int getState() const { return _state; }
    bool isFlying() const { return _state == STATE_FLYING; }
    /// Where the ball touched the floor (or was collected), design units.
    engine::Vec2 getLandingPoint() const { return _landingPoint; }
    int getWallCount() const { return _wallCount; }
    /// Radius `radius` design units and scale radius ÷ 28; the motion follows at the next `Shoot`.
    void setRadius(float radius);
    /// Switches the picture to "balls/ball-<skinId>.png".
    void setSkin(int skinId);

    /// The velocity `velocity` (metres per second) turned to exactly `ANGLE_BIAS` off the
    /// horizontal at the launch speed when it lies closer to the horizontal than that (exactly
    /// flat included), keeping its left/right and up/down sense, a flat path turning down;
    /// otherwise `velocity` unchanged.
    static b2Vec2 straightenedVelocity(b2Vec2 velocity);

    /// Per-frame work: the picture follows the motion, the way home starts.
    void update(float dt) override;

protected:
    Ball() = default;
    bool init(BaseGame* board, int radius, int skinId);

private:
    /// The ball has landed where `where` is: it flies no more.
    void land(engine::Vec2 where);
    void goHome();
    void startSpin();

    BaseGame* _board = nullptr;
    BallMotion _motion;
    int _state = STATE_NEW;
    engine::Vec2 _landingPoint;
    int _wallCount = 0;
    float _radius = RADIUS;
    int _skill = 0;
};
