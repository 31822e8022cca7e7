#pragma once

#include "board/Item.hpp"

#include <vector>

/// The splitting ball (tag 205): a sensor that splits a ball passing through it into two, 30°
/// to either side of its path. A split is recorded while the balls fly and fired at the
/// next frame; every split of a frame is fired then, however many there are.
class DoubleBall : public Item {
public:
    /// Sensor radius, design units.
    static constexpr float RADIUS = 38.0f;
    /// Half the angle between the two balls of a split, radians.
    static constexpr float ANGLE = 0.5235988f;
    /// Reserved: no behaviour depends on it.
    static constexpr float OFFSET = 40.0f;
    /// Splits a frame usually holds (storage is kept for this many; more are not lost).
    static constexpr int SPLIT_CAPACITY = 20;
    /// Scale of the split icon.
    static constexpr float ICON_SCALE = 0.8f;

    /// A splitting ball for `board` whose balls are made at size factor `scale`; null on failure.
    static engine::RefPtr<DoubleBall> create(BaseGame* board, float scale);

    /// Records a split of the ball at `position` with `velocity` (both metres).
    void Split(b2Vec2 position, b2Vec2 velocity);
    /// Fires two balls for every recorded split and counts them on the board.
    void Shot();
    /// A splitting ball that has split a ball leaves the board; otherwise one row down.
    void MoveDown() override;
    bool isUsed() const { return _used; }
    int getPendingSplits() const { return static_cast<int>(_splits.size()); }
    engine::ValueMap ToValueMap() override { return cellMap(); }

    /// The two directions of a split of a ball moving along `velocity`: turned +30° and −30°.
    static std::pair<engine::Vec2, engine::Vec2> splitDirections(b2Vec2 velocity);

    void update(float dt) override;

private:
    struct PendingSplit {
        b2Vec2 position;
        b2Vec2 velocity;
    };

    DoubleBall() = default;
    bool init(BaseGame* board, float scale);

    engine::Sprite* _icon = nullptr;
    std::vector<PendingSplit> _splits;
    bool _used = false;
};
