#pragma once

#include "board/Item.hpp"

#include "engine/actions/FiniteTimeAction.hpp"

/// The extra-ball pickup (tag 201): a ball picture drawn 1.4 times as large, turning back and
/// forth. A ball that touches it drops it to the floor; at the end of the turn it flies to the
/// launcher.
class BallItem : public Item {
public:
    /// Picture radius of the pickup, design units; also the height its dropped form rests at.
    static constexpr float RADIUS = 28.0f;
    /// The pickup is drawn this much larger than a ball.
    static constexpr float PICTURE_FACTOR = 1.4f;

    enum State { STATE_ON_BOARD = 1, STATE_DROPPED = 2, STATE_COLLECTED = 3 };

    /// A pickup of skin `skinId` at size factor `scale` for `board`; null on failure.
    static engine::RefPtr<BallItem> create(BaseGame* board, int skinId, float scale);

    /// Hit by a ball: out of play, down to the floor under its cell.
    void Drop();
    /// Flies to `target` (design units) at the ball speed, runs `then` (may be null), then
    /// leaves the board.
    void Collect(engine::Vec2 target, engine::RefPtr<engine::FiniteTimeAction> then);
    int GetState() const { return _state; }
    /// Switches the picture to skin `skinId`.
    void ChangeType(int skinId);
    engine::ValueMap ToValueMap() override { return cellMap(); }

private:
    BallItem() = default;
    bool init(BaseGame* board, int skinId, float scale);

    int _skinId = 1;
    int _state = STATE_ON_BOARD;
};
