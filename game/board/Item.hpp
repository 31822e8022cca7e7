#pragma once

#include "board/BodyChanges.hpp"

#include "engine/base/Value.hpp"
#include "engine/scene/Sprite.hpp"

#include <box2d/box2d.h>

class BaseGame;

/// A board piece placed in a grid cell with a static body (pickups and obstacles). It moves
/// down with the rows and is removed safely during play: its body leaves the world once the
/// world has stepped, and the node leaves the board in its next frame update. The body belongs
/// to the board's world.
class Item : public engine::Sprite {
public:
    ~Item() override;

    /// Remembers the cell and puts the node and the body at its centre.
    void MoveAndShowAtCell(int row, int col);
    /// One row down; an item already in row 0 leaves the board instead.
    virtual void MoveDown();
    /// Out of play: the body goes once the world has stepped and the node leaves the board.
    void Destroy();
    /// Out of play: only the body goes, once the world has stepped.
    void PhysicDisable();
    /// The map a saved board keeps of this piece.
    virtual engine::ValueMap ToValueMap() = 0;

    bool IsActive() const { return _active; }
    int GetRow() const { return _row; }
    int GetCol() const { return _col; }
    float getItemScale() const { return _scale; }
    b2Body* getBody() const { return _body; }

    /// Per-frame work: a pending removal of the node.
    void update(float dt) override;

protected:
    Item() = default;
    /// Common set-up for `board`; `picture` may be empty for an empty sprite.
    bool initItem(BaseGame* board, const std::string& picture, int tag, float scale);
    /// A static body with one sensor circle of `radius` design units.
    void createSensorBody(float radius);
    /// A static body with one solid fixture of `shape` (metres, relative to the body).
    void createSolidBody(const b2Shape& shape);
    /// "r" and "c" while active, else an empty map.
    engine::ValueMap cellMap() const;

    BaseGame* _board = nullptr;
    b2Body* _body = nullptr;
    b2Fixture* _fixture = nullptr;
    int _row = 0;
    int _col = 0;
    float _scale = 1.0f;
    bool _active = true;
    BodyChanges::Id _bodyId = BodyChanges::NONE;
    bool _nodeRemovalPending = false;
};
