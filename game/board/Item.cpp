/*
 * Gives pieces their shared life in a grid cell: set-up ties the sprite to a board, a derived
 * class can add a static body, and placing a piece moves node and body together. Removal comes in
 * two halves, the body through the board's queue and the node in its own next update. The piece
 * counts as inactive at once, so from then on it saves no cell.
 */
#include "board/Item.hpp"

#include "board/BaseGame.hpp"
#include "board/BoardArt.hpp"
#include "board/BoardPhysics.hpp"

Item::~Item() {
    // A piece never outlives its board, whose world is still there while children go.
    if (!_board) return;
    _board->bodyChanges().release(_bodyId);
    // `_body` is null once the piece was disabled, so a body already handed over for destruction
    // is not destroyed a second time.
    if (_body) _body->GetWorld()->DestroyBody(_body);
}

bool Item::initItem(BaseGame* board, const std::string& picture, int tag, float scale) {
    if (!board) return false;
    if (!picture.empty() && !BoardArt::initSprite(this, picture)) return false;
    _board = board;
    _scale = scale;
    setTag(tag);
    scheduleUpdate();
    return true;
}

void Item::createSensorBody(float radius) {
    _body = BoardPhysics::createStaticBody(_board->GetWorld(), getPosition(), this);
    _bodyId = _board->bodyChanges().track(_body, BodyChanges::Moment::AFTER_STEPS);
    b2CircleShape shape = BoardPhysics::circle(radius);
    b2FixtureDef fixture = BoardPhysics::pieceFixture(&shape, true);
    _fixture = _body->CreateFixture(&fixture);
}

void Item::createSolidBody(const b2Shape& shape) {
    _body = BoardPhysics::createStaticBody(_board->GetWorld(), getPosition(), this);
    _bodyId = _board->bodyChanges().track(_body, BodyChanges::Moment::AFTER_STEPS);
    b2FixtureDef fixture = BoardPhysics::pieceFixture(&shape);
    _fixture = _body->CreateFixture(&fixture);
}

void Item::MoveAndShowAtCell(int row, int col) {
    _row = row;
    _col = col;
    engine::Vec2 centre = _board->CellToPixel(row, col);
    setPosition(centre);
    // The body does not follow its node by itself, so it is moved too, in metres and with its
    // angle kept.
    if (_body) _body->SetTransform(BoardPhysics::toMeters(centre), _body->GetAngle());
}

void Item::MoveDown() {
    if (_row <= 0) {
        Destroy();
        return;
    }
    MoveAndShowAtCell(_row - 1, _col);
}

void Item::Destroy() {
    PhysicDisable();
    _nodeRemovalPending = true;
}

void Item::PhysicDisable() {
    _active = false;
    if (!_body) return;
    // Box2D does not allow a body to be destroyed while its world is stepping, so the board does
    // it later. With the pointers cleared, a second call returns early.
    _board->bodyChanges().destroy(_bodyId);
    _body = nullptr;
    _fixture = nullptr;
}

void Item::update(float) {
    if (_nodeRemovalPending) {
        // Cleared before the removal, which may drop the last reference and destroy this item.
        _nodeRemovalPending = false;
        removeFromParent();
    }
}

engine::ValueMap Item::cellMap() const {
    engine::ValueMap map;
    if (!_active) return map;
    map["r"] = _row;
    map["c"] = _col;
    return map;
}
