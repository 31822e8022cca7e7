#pragma once

#include "board/Item.hpp"

/// The coin pickup (tag 202): a spinning coin with a sensor circle; the Classic board pays a
/// coin when a ball passes through it.
class CoinItem : public Item {
public:
    /// Sensor radius, design units.
    static constexpr float RADIUS = 50.0f;
    /// Frames of the spin animation and the time each is shown, seconds.
    static constexpr int FRAME_COUNT = 23;
    static constexpr float FRAME_SECONDS = 0.05f;

    /// A coin for `board`; null on failure.
    static engine::RefPtr<CoinItem> create(BaseGame* board);

    engine::ValueMap ToValueMap() override { return cellMap(); }

private:
    CoinItem() = default;
    bool init(BaseGame* board);
};
