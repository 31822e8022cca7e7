#include "ShotTouch.hpp"

#include "ScriptDriver.hpp"
#include "StateDump.hpp"

#include "board/BaseGame.hpp"

#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

/// How far from the launcher a shot touches, design units (less where the board ends first).
constexpr float SHOOT_DISTANCE = 300.0f;

/// The board point `SHOOT_DISTANCE` from the launcher along `direction`, kept on the board.
engine::Vec2 shootPoint(const BaseGame* board, engine::Vec2 direction) {
    engine::Vec2 start = board->GetStartBall()->getPosition();
    const engine::Size& size = BaseGame::GAME_AREA_SIZE;
    float distance = SHOOT_DISTANCE;
    if (direction.x < 0.0f) distance = std::min(distance, (start.x - 1.0f) / -direction.x);
    if (direction.x > 0.0f) distance = std::min(distance, (size.width - 1.0f - start.x) / direction.x);
    if (direction.y > 0.0f) distance = std::min(distance, (size.height - 1.0f - start.y) / direction.y);
    return start + direction * std::max(distance, 1.0f);
}

std::string degreesText(float radians) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(radians * 180.0f / engine::PI));
    return text;
}

} // namespace

BaseGame* boardOnShow() {
    BaseGame* board = BaseGame::current();
    engine::Scene* scene = StateDump::sceneOnShow();
    if (!board || !scene || board->getScene() != scene) return nullptr;
    return board;
}

std::string shootAt(ScriptDriver& driver, double degrees, const std::string& shown) {
    float radians = static_cast<float>(degrees) * engine::PI / 180.0f;
    engine::Vec2 direction(std::cos(radians), std::sin(radians));
    if (!BaseGame::isAimAngleValid(direction)) {
        return "shoot: " + shown + " degrees is outside the aim, which lies strictly between " +
               degreesText(BaseGame::ANGLE_SHOT_MIN) + " and " + degreesText(BaseGame::ANGLE_SHOT_MAX) + " degrees";
    }
    BaseGame* board = boardOnShow();
    if (!board) return "shoot: no board on screen";
    if (board->getState() != AIMING) {
        return std::string("shoot: the board is not waiting for an aim (") + board->stateName() + ")";
    }
    engine::Vec2 point = board->convertToWorldSpace(shootPoint(board, direction));
    driver.touchDown(point);
    std::string error = driver.runFrames(1);
    driver.touchUp(point);
    if (!error.empty()) return error;
    // The volley starts as the finger lifts; a board that let the touch go by fired nothing.
    if (board != boardOnShow() || board->getBallsNotReturned() == 0) return "shoot: the board did not take the shot";
    return {};
}
