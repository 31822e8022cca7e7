#pragma once

#include "board/BallContactListener.hpp"

#include "engine/base/RefPtr.hpp"
#include "engine/scene/Node.hpp"

#include <box2d/box2d.h>

#include <vector>

namespace engine {
class Sprite;
}

class Ball;
class BaseGame;

/// The aiming preview: dots along the path a ball would take from the launch point, bouncing
/// off the walls, up to the first block, where a ghost picture of the ball marks the contact,
/// and never past the floor, where the ball would land.
/// The path comes from flying an invisible ghost ball through the board's pieces with the board's
/// own sweep (so it is the path a ball takes), the guide hearing its contacts, so nothing on the
/// board reacts. An aim held still for 1.5 s
/// locks (yellow dots, a vibration); small movements then keep the locked direction.
class GuideLine : public engine::Node, public BallContactListener {
public:
    /// Subtracted from every preview length, design units.
    static constexpr int LENGTH_OFFSET = 48;
    /// Reserved: no behaviour depends on it.
    static constexpr int ARROW_OFFSET = 10;
    /// Length removed per 10 levels, design units.
    static constexpr int LENGTH_REDUCED = 30;
    /// The longest preview (trajectory mode), design units.
    static constexpr int MAX_LENGTH = 3000;
    /// The most the level may remove, design units.
    static constexpr int MAX_LENGTH_REDUCED = 1200;
    /// The normal preview length, design units.
    static constexpr int DEFAULT_LENGTH = 1600;
    /// Reserved: the preview uses `PREVIEW_STEP`.
    static constexpr float TIME_STEP = 1.0f / 60.0f;
    /// Steady aim time before the lock, seconds.
    static constexpr float TIME_TO_LOCK = 1.5f;
    /// Time a broken lock waits before the preview follows the finger, seconds.
    static constexpr float TIME_TO_UNLOCK = 0.2f;
    /// A turn of more than this breaks the lock, radians (4 degrees).
    static constexpr float UNLOCK_ANGLE = 0.06981317f;
    /// One preview step: the ghost moves about one ball diameter, seconds.
    static constexpr float PREVIEW_STEP = 0.03666667f;
    /// Dots made: int((3000 − 48) ÷ 28).
    static constexpr int MAX_DOTS = (MAX_LENGTH - LENGTH_OFFSET) / 28;
    /// Default length in ball radii: int((1600 − 48) ÷ 28).
    static constexpr int DEFAULT_LENGTH_UNITS = (DEFAULT_LENGTH - LENGTH_OFFSET) / 28;
    /// Scale of a dot picture.
    static constexpr float DOT_SCALE = 0.35f;

    enum State {
        STATE_IDLE = 0,
        STATE_UNLOCKING = 1,
        STATE_PREVIEW_DUE = 2,
        STATE_HIDDEN = 3,
        STATE_LOCKED = 4,
        STATE_SHOWN = 5,
    };

    /// The guide of `board` for balls of `radius` design units; null on failure.
    static engine::RefPtr<GuideLine> create(BaseGame* board, float radius);

    /// The player aims along the unit vector `direction`.
    void Show(engine::Vec2 direction);
    /// Takes the guide off screen: state hidden, every dot and the marker hidden.
    void Hide();
    /// Locks the aim: yellow dots, state locked, and a vibration.
    void lock();
    /// True while the aim is locked (also while a broken lock waits).
    bool IsLock() const { return _state == STATE_UNLOCKING || _state == STATE_LOCKED; }
    /// The direction being previewed (when locked, the one that will be fired).
    engine::Vec2 GetDirection() const { return _direction; }
    /// Sets the launch x, design units (the launch y is the ball radius).
    void SetStartPositionX(float x) { _startX = x; }
    /// Length from the Classic level and the skin's aim bonus (`aim` = percent ÷ 100).
    void SetLength(int level, float aim);
    /// The radius of the aimed ball, design units; the marker follows.
    void UpdateRadius(int radius);
    /// Trajectory mode: a longer preview through blocks, from the next computation on.
    void SetTrajectory(bool on) { _trajectory = on; }
    bool isTrajectory() const { return _trajectory; }

    /// The preview's contact test, while it flies the ghost.
    void ballContact(Ball* ball, engine::Node* piece) override;
    /// Drives the state machine.
    void update(float dt) override;

    int getState() const { return _state; }
    int getLength() const { return _length; }
    /// Number of dots the next preview will place at most.
    int getDotCount() const;
    /// Dots visible now.
    int getVisibleDotCount() const;
    const std::vector<engine::Sprite*>& getDots() const { return _dots; }
    engine::Sprite* getContactMarker() const { return _contactMarker; }
    Ball* getGhost() const { return _ghost; }
    /// Opacity of dot `i` of a preview of `n` dots: full for the first tenth, then fading to 30.
    static int dotOpacity(int i, int n);
    /// Computes the preview now (normally done by the state machine once per changed aim).
    void computePreview();

private:
    GuideLine() = default;
    bool init(BaseGame* board, float radius);
    /// True when the ghost has reached the floor moving down: where a ball lands, the path ends.
    bool ghostHasLanded() const;

    BaseGame* _board = nullptr;
    int _state = STATE_IDLE;
    Ball* _ghost = nullptr;
    std::vector<engine::Sprite*> _dots;
    engine::Sprite* _contactMarker = nullptr;
    float _startX = 640.0f;
    engine::Vec2 _direction{0.0f, 1.0f};
    bool _trajectory = false;
    int _maxDots = MAX_DOTS;
    int _length = DEFAULT_LENGTH_UNITS;
    float _radius = 28.0f;
    bool _contactFound = false;
    float _timer = 0.0f;
};
