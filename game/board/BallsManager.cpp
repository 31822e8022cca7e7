/*
 * Recycles ball nodes, with visibility as the only mark of use: getAvailableBall takes the first
 * hidden ball or makes one, and archiveBall frees a ball by hiding it.
 */
#include "board/BallsManager.hpp"

#include "board/Ball.hpp"
#include "board/BaseGame.hpp"
#include "board/CurrentSkin.hpp"

#include <algorithm>

BallsManager* BallsManager::getInstance() {
    static BallsManager* instance = new BallsManager();
    return instance;
}

Ball* BallsManager::getAvailableBall(float scale) {
    for (Ball* ball : _balls) {
        if (!ball->isVisible()) {
            ball->setVisible(true);
            return ball;
        }
    }
    BaseGame* board = BaseGame::current();
    if (!board) return nullptr;
    CurrentSkin skin = CurrentSkin::read();
    // The cast drops the fraction: a scale of 0.5 and a skin radius of 25 give a radius of 12.
    engine::RefPtr<Ball> ball = Ball::create(board, static_cast<int>(scale * skin.radius), skin.id);
    if (!ball) return nullptr;
    board->addChild(ball);
    _balls.push_back(ball.get());
    return ball.get();
}

void BallsManager::archiveBall(Ball* ball) {
    if (ball) ball->setVisible(false);
}

void BallsManager::resetBalls() {
    _balls.clear();
}

void BallsManager::updateBallsSkin(float scale) {
    CurrentSkin skin = CurrentSkin::read();
    for (Ball* ball : _balls) {
        ball->setSkin(skin.id);
        ball->setRadius(skin.radius * scale);
    }
}

void BallsManager::forgetBall(Ball* ball) {
    // A ball that is not in the pool, or is null, leaves the list as it was.
    _balls.erase(std::remove(_balls.begin(), _balls.end(), ball), _balls.end());
}
