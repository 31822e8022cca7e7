/*
 * Lets a square carry one item that takes turns with its number, and decides what becomes of the
 * item when the square is hit or broken. SetItem starts a repeating action on the square; every
 * path that gives up the item stops that action before clearing the pointer. onDecrement drops a
 * power-up item or sets off a bomb, while Break uses the item up in place of the square unless it
 * is a bomb.
 */
#include "board/Square.hpp"

#include "board/BaseGame.hpp"
#include "board/BoardPhysics.hpp"

#include "engine/actions/CallFunc.hpp"
#include "engine/actions/DelayTime.hpp"
#include "engine/actions/MoveBy.hpp"
#include "engine/actions/MoveTo.hpp"
#include "engine/actions/RepeatForever.hpp"
#include "engine/actions/Sequence.hpp"
#include "engine/scene/Label.hpp"

namespace {

// Marks the alternation action so that it can be stopped without touching the square's other
// actions.
constexpr int ALTERNATION_TAG = 1300;
constexpr float ITEM_FALL_SPEED = 1500.0f;

} // namespace

engine::RefPtr<Square> Square::create(BaseGame* board, engine::Size size, engine::Label* label) {
    engine::RefPtr<Square> square(new Square());
    if (!square->initBlock(board, size, label, SQUARE_FACE, SQUARE_FLASH, BoardPhysics::box(size * 0.5f))) {
        return nullptr;
    }
    return square;
}

void Square::SetItem(engine::Node* item) {
    if (!item) {
        if (_item) _item->setVisible(false);
        _item = nullptr;
        stopAlternation();
        if (_label && _value > 0) _label->setVisible(true);
        return;
    }
    // Stops the earlier cycle first, or two would run at once and fight over what is visible.
    stopAlternation();
    _item = item;
    _item->setVisible(true);
    // The item is placed in the same coordinates as the square, not relative to it.
    _item->setPosition(getPosition());
    if (_label) _label->setVisible(false);
    engine::Label* label = _label.get();
    auto showNumber = engine::CallFunc::create([this, label] {
        // An emptied square keeps its number hidden.
        if (label && _active) label->setVisible(true);
        if (_item) _item->setVisible(false);
    });
    auto showItem = engine::CallFunc::create([this, label] {
        if (label) label->setVisible(false);
        if (_item) _item->setVisible(true);
    });
    auto alternation = engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(ITEM_SWAP_SECONDS), showNumber, engine::DelayTime::create(ITEM_SWAP_SECONDS), showItem));
    alternation->setTag(ALTERNATION_TAG);
    runAction(alternation);
}

void Square::stopAlternation() {
    stopActionByTag(ALTERNATION_TAG);
}

void Square::removeItem() {
    stopAlternation();
    if (_item) _item->removeFromParent();
    _item = nullptr;
}

void Square::onDecrement() {
    if (!_item) return;
    int tag = _item->getTag();
    if (tag == ITEM_DOUBLE || tag == ITEM_TRAJECTORY) {
        releaseItem();
        return;
    }
    if (tag == ITEM_BOMB) _board->BomActive(_row, _col);
    removeItem();
}

void Square::releaseItem() {
    _board->AddPowerUpsNumber();
    stopAlternation();
    engine::Node* item = _item;
    // The square lets go before the item moves, so later hits no longer affect the falling item.
    _item = nullptr;
    item->setVisible(true);
    // The negated tag tells a released item from one still held: 1 becomes -1, 2 becomes -2.
    item->setTag(-item->getTag());
    float x = item->getPositionX();
    // Timed from the square's own height: at y = 1528 the fall lasts 1500 * 0.5 / 1500 = 0.5
    // seconds.
    float fallSeconds = (getPositionY() - ITEM_REST_Y) * 0.5f / ITEM_FALL_SPEED;
    item->runAction(engine::Sequence::create(engine::MoveBy::create(ITEM_RISE_SECONDS, {0.0f, ITEM_RISE}),
                                             engine::MoveTo::create(fallSeconds, {x, ITEM_REST_Y})));
}

bool Square::Break(bool playSound) {
    if (_value < 1 || !_item) return Block::Break(playSound);
    // Read now, because removeItem clears the pointer.
    bool bomb = _item->getTag() == ITEM_BOMB;
    removeItem();
    if (!bomb) {
        if (_label) _label->setVisible(true);
        // Returns true although the square itself stays, with its value unchanged.
        return true;
    }
    Block::Break(playSound);
    _board->BomActive(_row, _col);
    return true;
}

engine::ValueMap Square::GetValueMap() const {
    engine::ValueMap map;
    writeValues(map);
    return map;
}

void Square::SetValueMap(const engine::ValueMap& map) {
    readValues(map);
}
