/*
 * Turns a solid piece and its picture together from one angle, and lets a touch pause that turning
 * and mark the piece for removal. Contact resets the time since the last touch, update turns only
 * once that time exceeds the pause, and MoveDown reads the touched mark, which is never cleared
 * here.
 */
#include "board/RotatingObstacle.hpp"

#include "board/BaseGame.hpp"
#include "board/BoardArt.hpp"
#include "board/BoardPhysics.hpp"

#include "engine/actions/FadeOut.hpp"

bool RotatingObstacle::initObstacle(BaseGame* board, engine::Size size, int type, int tag, const char* picture,
                                    const char* flash, const b2Shape& shape) {
    float scale = size.width / PICTURE_SIZE;
    if (!initItem(board, picture, tag, scale)) return false;
    setScale(scale);
    auto flashSprite = BoardArt::createSprite(flash);
    _flash = flashSprite.get();
    _flash->setOpacity(0);
    _flash->setPosition(getContentSize().width / 2.0f, getContentSize().height / 2.0f);
    addChild(flashSprite);
    _type = type;
    _sign = signOf(type);
    createSolidBody(shape);
    return true;
}

void RotatingObstacle::Contact() {
    _sinceTouch = 0.0f;
    _touched = true;
    // Being touched is recorded before this exit, so fast forward skips only the flash and sound.
    if (BaseGame::isFastForward()) {
        _flash->setOpacity(0);
        return;
    }
    if (_flash->getOpacity() > FLASH_RUNNING_OPACITY) return;
    _flash->stopAllActions();
    _flash->setOpacity(255);
    _flash->runAction(engine::FadeOut::create(FLASH_SECONDS));
    BoardArt::playEffect(TOUCH_SOUND);
}

void RotatingObstacle::MoveDown() {
    if (_touched) {
        Destroy();
        return;
    }
    Item::MoveDown();
}

engine::ValueMap RotatingObstacle::ToValueMap() {
    engine::ValueMap map = cellMap();
    // An empty cell map stays empty, so an inactive piece does not gain a lone "t".
    if (!map.empty()) map["t"] = _type;
    return map;
}

void RotatingObstacle::update(float dt) {
    _sinceTouch += dt;
    // The time starts at 1.0, already past the 0.8 pause, so a new piece turns at once.
    if (_sinceTouch > PAUSE_SECONDS) {
        _angle += dt * ROTATION_SPEED * static_cast<float>(_sign);
        // The picture turns clockwise on screen for a positive angle, the body the other way
        // round in its own (anticlockwise) measure, so both show the same turn.
        setRotation(_angle);
        // Box2D wants radians: an angle of 90 degrees becomes about -1.57.
        if (_body) _body->SetTransform(_body->GetPosition(), -_angle * engine::PI / 180.0f);
    }
    Item::update(dt);
}
