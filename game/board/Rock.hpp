#pragma once

#include "board/Item.hpp"

/// The rock (tag 208): a solid square without a number that balls bounce off. It moves down with
/// the rows and leaves the board from row 0.
class Rock : public Item {
public:
    /// Side of the rock picture, design units; it is drawn at size.width ÷ this.
    static constexpr float PICTURE_SIZE = 160.0f;

    /// A rock of `size` design units for `board`; null on failure.
    static engine::RefPtr<Rock> create(BaseGame* board, engine::Size size);

    /// "r", "c" while active.
    engine::ValueMap ToValueMap() override { return cellMap(); }

private:
    Rock() = default;
    bool init(BaseGame* board, engine::Size size);
};
