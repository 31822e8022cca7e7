#pragma once

#include "board/Item.hpp"

/// What the rotating bar (`WheelRect`) and the rotating triangle (`WheelTriangle`) share: a
/// solid piece that turns at 30° a second, clockwise on screen for an even direction type and
/// anticlockwise for an odd one (negative ones too: the lowest bit decides), stops for 0.8 s after
/// every touch, and once touched in a turn leaves the board at the next row move.
class RotatingObstacle : public Item {
public:
    /// Turning speed, degrees per second.
    static constexpr float ROTATION_SPEED = 30.0f;
    /// Seconds a touch stops the turning for.
    static constexpr float PAUSE_SECONDS = 0.8f;
    /// Side of the pictures, design units; they are drawn at size.width ÷ this.
    static constexpr float PICTURE_SIZE = 160.0f;
    /// A flash brighter than this is still running and is not restarted.
    static constexpr int FLASH_RUNNING_OPACITY = 149;
    /// Length of the touch flash, seconds.
    static constexpr float FLASH_SECONDS = 0.5f;
    /// Sound of a touch.
    static constexpr const char* TOUCH_SOUND = "Sounds/blop.ogg";

    /// A ball touched it: it stops for `PAUSE_SECONDS` and will leave at the next row move; the
    /// flash and the sound play unless fast forward is on.
    void Contact();
    /// A touched obstacle leaves the board; an untouched one moves one row down.
    void MoveDown() override;
    /// "r", "c", "t" (direction type) while active.
    engine::ValueMap ToValueMap() override;

    int getDirectionType() const { return _type; }
    /// +1 (clockwise on screen) or -1.
    int getRotationSign() const { return _sign; }
    /// Degrees turned, clockwise on screen positive.
    float getAngle() const { return _angle; }
    bool isTouched() const { return _touched; }
    float getTimeSinceTouch() const { return _sinceTouch; }
    engine::Sprite* getFlash() const { return _flash; }

    /// Per-frame work: the turning, then the item's own.
    void update(float dt) override;

    /// The rotation sign of direction type `type`: -1 when odd, +1 when even.
    static int signOf(int type) { return (type & 1) != 0 ? -1 : 1; }

protected:
    RotatingObstacle() = default;
    /// Builds the piece with `picture` and `flash` at size.width ÷ 160 and one solid fixture of
    /// `shape`; false when a picture is missing.
    bool initObstacle(BaseGame* board, engine::Size size, int type, int tag, const char* picture, const char* flash,
                      const b2Shape& shape);

private:
    engine::Sprite* _flash = nullptr;
    int _type = 0;
    int _sign = 1;
    float _angle = 0.0f;
    bool _touched = false;
    float _sinceTouch = 1.0f;
};
