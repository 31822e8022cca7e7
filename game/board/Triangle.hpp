#pragma once

#include "board/Block.hpp"

/// A right-angled triangle block in one of four orientations: type t puts the right angle at
/// the bottom-left (0), bottom-right (1), top-right (2) or top-left (3); its number sits
/// towards the solid corner.
class Triangle : public Block {
public:
    /// A triangle of `size` design units for `board` with the number `label`; null on failure.
    static engine::RefPtr<Triangle> create(BaseGame* board, engine::Size size, engine::Label* label);

    /// Turns the triangle to orientation `type` (0 to 3); call it after `MoveAndShowAtCell`,
    /// since the label offset is taken from the node's position.
    void ChangeType(int type);
    int GetType() const { return _type; }

    /// "val", "init", "angle" (orientation), "type" (colour mode + 1).
    engine::ValueMap GetValueMap() const;
    /// Reads a map written by `GetValueMap`.
    void SetValueMap(const engine::ValueMap& map);

private:
    Triangle() = default;

    int _type = 0;
};
