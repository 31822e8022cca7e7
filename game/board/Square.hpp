#pragma once

#include "board/Block.hpp"

/// A square block; it may also hide an item (a Classic power-up ring or a Puzzle bomb) that
/// takes turns with its number every 2 seconds and is released when the square breaks.
class Square : public Block {
public:
    /// Item tags: the Classic power-up items and the Puzzle bomb.
    static constexpr int ITEM_DOUBLE = 1;
    static constexpr int ITEM_TRAJECTORY = 2;
    static constexpr int ITEM_BOMB = 3;
    /// Seconds the number and the item each stay on show.
    static constexpr float ITEM_SWAP_SECONDS = 2.0f;
    /// A released Classic item first rises this far, design units, in `ITEM_RISE_SECONDS`.
    static constexpr float ITEM_RISE = 90.0f;
    static constexpr float ITEM_RISE_SECONDS = 0.1f;
    /// A released Classic item comes to rest at this height, design units.
    static constexpr float ITEM_REST_Y = 28.0f;

    /// A square of `size` design units for `board` with the number `label`; null on failure.
    static engine::RefPtr<Square> create(BaseGame* board, engine::Size size, engine::Label* label);

    /// Puts `item` (a node of the board) inside the square, or, with null, takes it away.
    void SetItem(engine::Node* item);
    engine::Node* GetItem() const { return _item; }
    /// Breaks the square; one holding an item only loses the item, unless it is a bomb.
    bool Break(bool playSound) override;

    /// "val", "init", "type" (colour mode + 1).
    engine::ValueMap GetValueMap() const;
    /// Reads a map written by `GetValueMap`.
    void SetValueMap(const engine::ValueMap& map);

protected:
    void onDecrement() override;

private:
    Square() = default;
    void stopAlternation();
    void removeItem();
    void releaseItem();

    engine::Node* _item = nullptr;
};
