/*
 * Previews a ball's path by flying a hidden ghost ball in fixed steps and placing a dot after each
 * one. Aim calls and frame updates drive a small state machine together: a changed aim makes a
 * preview due, the next update computes it, and an aim that then stays the same locks. Hiding
 * parks the machine until one more update has passed, and aims given before that are ignored.
 * While a preview is computed, the contact callback sets the flag that ends the flight.
 */
#include "board/GuideLine.hpp"

#include "board/Ball.hpp"
#include "board/BaseGame.hpp"
#include "board/BoardArt.hpp"
#include "board/BoardPhysics.hpp"
#include "board/BoardTag.hpp"
#include "platform/UtilityHelper.hpp"

#include "engine/scene/Sprite.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr int GHOST_SKIN = 1;
const engine::Color3B DOT_COLOR{255, 255, 255};
const engine::Color3B LOCKED_DOT_COLOR{255, 255, 0};

/// The smaller angle between two directions, radians.
float angleBetween(engine::Vec2 a, engine::Vec2 b) {
    // Directions either side of the ±180° seam differ by almost a full turn: 179° and −179° are
    // 358° apart here, and the other way round gives the true 2°.
    float difference = std::fabs(a.getAngle() - b.getAngle());
    return std::min(difference, 2.0f * engine::PI - difference);
}

} // namespace

engine::RefPtr<GuideLine> GuideLine::create(BaseGame* board, float radius) {
    engine::RefPtr<GuideLine> guide(new GuideLine());
    if (!guide->init(board, radius)) return nullptr;
    return guide;
}

bool GuideLine::init(BaseGame* board, float radius) {
    if (!board || !engine::Node::init()) return false;
    _board = board;
    _radius = radius;

    auto ghost = Ball::create(board, static_cast<int>(radius), GHOST_SKIN);
    if (!ghost) return false;
    _ghost = ghost.get();
    _ghost->setVisible(false);
    addChild(ghost);

    _dots.reserve(_maxDots);
    // All 105 dots are made once; a preview only shows, moves and recolours them.
    for (int i = 0; i < _maxDots; ++i) {
        auto dot = BoardArt::createSprite("ball.png");
        dot->setScale(DOT_SCALE);
        dot->setVisible(false);
        _dots.push_back(dot.get());
        addChild(dot);
    }

    auto marker = BoardArt::createSprite("ball.png");
    _contactMarker = marker.get();
    _contactMarker->setVisible(false);
    _contactMarker->setScale(radius / Ball::RADIUS);
    addChild(marker);

    scheduleUpdate();
    return true;
}

void GuideLine::Show(engine::Vec2 direction) {
    switch (_state) {
    case STATE_IDLE:
        _direction = direction;
        _state = STATE_PREVIEW_DUE;
        break;
    case STATE_LOCKED:
        // The new direction is not stored. After the wait the old aim is previewed once more, and
        // the next call in the shown state picks up the new one.
        if (angleBetween(_direction, direction) > UNLOCK_ANGLE) {
            _state = STATE_UNLOCKING;
            _timer = 0.0f;
        }
        break;
    case STATE_SHOWN:
        // The comparison is exact, so the slightest change brings a new preview, which also sets
        // the lock timer back to 0.
        if (direction.x != _direction.x || direction.y != _direction.y) {
            _direction = direction;
            _state = STATE_PREVIEW_DUE;
        }
        break;
    default:
        break;
    }
}

void GuideLine::Hide() {
    setVisible(false);
    _state = STATE_HIDDEN;
    for (engine::Sprite* dot : _dots) dot->setVisible(false);
    _contactMarker->setVisible(false);
}

void GuideLine::lock() {
    for (engine::Sprite* dot : _dots) dot->setColor(LOCKED_DOT_COLOR);
    _state = STATE_LOCKED;
    _timer = 0.0f;
    UtilityHelper::vibrate();
}

void GuideLine::SetLength(int level, float aim) {
    // Whole tens of levels count: level 37 removes 3 × 30 = 90, and the cap is reached at level
    // 400. With an aim of 0.1 and a ball radius of 28, the length is (1760 − 90 − 48) ÷ 28, cut to
    // 57.
    int reduced = std::min(LENGTH_REDUCED * (level / 10), MAX_LENGTH_REDUCED);
    _length = static_cast<int>(((1.0f + aim) * DEFAULT_LENGTH - reduced - LENGTH_OFFSET) / Ball::RADIUS);
}

void GuideLine::UpdateRadius(int radius) {
    _radius = static_cast<float>(radius);
    _contactMarker->setScale(_radius / Ball::RADIUS);
}

int GuideLine::getDotCount() const {
    // The length counts radii while a step covers about a diameter, hence the half: 57 gives 28
    // dots. Trajectory mode ignores the length and uses 52 of the 105 dots.
    return _trajectory ? _maxDots / 2 : static_cast<int>(_length * 0.5f);
}

int GuideLine::getVisibleDotCount() const {
    return static_cast<int>(std::count_if(_dots.begin(), _dots.end(), [](engine::Sprite* d) { return d->isVisible(); }));
}

int GuideLine::dotOpacity(int i, int n) {
    // With n = 27, dots 0 to 2 are opaque, dot 3 gets 225 × 19 ÷ 24 + 30 = 208, and from dot 22 on
    // the value stays at 30. For n = 1 the divisor below would be 0, but dot 0 returns here.
    if (i <= n / 10) return 255;
    int fade = (225 * (n - 5 - i)) / (n * 9 / 10);
    return fade >= 0 ? fade + 30 : 30;
}

void GuideLine::update(float dt) {
    switch (_state) {
    case STATE_UNLOCKING:
        _timer += dt;
        if (_timer >= TIME_TO_UNLOCK) _state = STATE_PREVIEW_DUE;
        break;
    case STATE_PREVIEW_DUE:
        computePreview();
        break;
    case STATE_HIDDEN:
        _state = STATE_IDLE;
        break;
    case STATE_SHOWN:
        _timer += dt;
        if (_timer >= TIME_TO_LOCK) lock();
        break;
    default:
        break;
    }
}

void GuideLine::computePreview() {
    setVisible(true);
    _contactMarker->setVisible(false);
    if (!_trajectory) {
        for (engine::Sprite* dot : _dots) dot->setVisible(false);
    }
    _ghost->setRadius(_radius);
    _ghost->Shoot(_startX, _direction, 0);
    _contactFound = false;

    BallSweep& sweep = _board->ballSweep();
    const int n = std::min(getDotCount(), _maxDots);
    for (int i = 0; i < n; ++i) {
        _ghost->fly(sweep, PREVIEW_STEP, *this);
        engine::Sprite* dot = _dots[i];
        dot->setVisible(true);
        dot->setColor(DOT_COLOR);
        dot->setPosition(BoardPhysics::toPoints(_ghost->getCentre()));
        dot->setOpacity(static_cast<uint8_t>(dotOpacity(i, n)));
        // The dot of the step that ended the path is hidden; at a block the marker already shows
        // the place.
        if (_contactFound || ghostHasLanded()) {
            dot->setVisible(false);
            break;
        }
    }
    _ghost->rest();
    _state = STATE_SHOWN;
    _timer = 0.0f;
}

// A ball lands once it reaches into the floor moving down.
bool GuideLine::ghostHasLanded() const {
    // The downward test keeps a ghost that is just leaving the floor from counting as landed. The
    // centre is in metres and `_radius` in design units, hence the factor.
    return _ghost->getVelocity().y < 0.0f && _ghost->getCentre().y * BoardPhysics::PTM_RATIO < _radius;
}

void GuideLine::ballContact(Ball* ball, engine::Node* piece) {
    if (ball != _ghost) return;
    switch (piece->getTag()) {
    case TAG_WHEEL_RECT:
    case TAG_WHEEL_TRIANGLE:
        if (!_trajectory) _contactFound = true;
        break;
    case TAG_BLOCK:
        // The marker's visibility doubles as the record of a first contact, so in trajectory mode
        // it stays at the first block while the ghost flies on. Wheels end a normal preview
        // without a marker.
        if (!_contactMarker->isVisible()) {
            _contactMarker->setVisible(true);
            _contactMarker->setPosition(BoardPhysics::toPoints(_ghost->getCentre()));
        }
        if (!_trajectory) _contactFound = true;
        break;
    default:
        break;
    }
}
