#pragma once

#include <vector>

class Ball;

/// The process-wide pool of balls, so that a volley of hundreds of balls makes no new nodes
/// every turn. A hidden ball is free. The pool does not own its balls: they are children of
/// the board that was current when they were made, and a ball leaves the pool when it dies.
class BallsManager {
public:
    /// The pool, made on first use and kept for the whole process.
    static BallsManager* getInstance();

    /// The first hidden ball, made visible; or, when none is free, a new ball for the current
    /// board (radius int(scale × skin radius), the current skin), added to that board. Null
    /// when there is no current board or the ball cannot be made.
    Ball* getAvailableBall(float scale);
    /// Hides the ball, which marks it free.
    void archiveBall(Ball* ball);
    /// Empties the pool (the balls themselves go with their board).
    void resetBalls();
    /// Every pooled ball gets the current skin's picture and radius skin radius × `scale`.
    void updateBallsSkin(float scale);
    /// Drops `ball` from the pool, if it is there (a ball that is being destroyed).
    void forgetBall(Ball* ball);

    const std::vector<Ball*>& getBalls() const { return _balls; }
    void setBalls(std::vector<Ball*> balls) { _balls = std::move(balls); }

private:
    BallsManager() = default;

    std::vector<Ball*> _balls;
};
