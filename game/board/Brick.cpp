/*
 * A block inside a shell that must be beaten twice. While unbroken, reaching zero or a Break call
 * freezes it: the value returns to the initial one, the number is hidden and hits are ignored.
 * UpdateBroken then turns a frozen brick into a broken one, which from there on counts down and
 * breaks like a plain block.
 */
#include "board/Brick.hpp"

#include "board/BoardArt.hpp"
#include "board/BoardPhysics.hpp"

#include "engine/scene/Label.hpp"
#include "engine/scene/Sprite.hpp"

#include <algorithm>

engine::RefPtr<Brick> Brick::create(BaseGame* board, engine::Size size, engine::Label* label) {
    engine::RefPtr<Brick> brick(new Brick());
    if (!brick->initBlock(board, size, label, SQUARE_FACE, SQUARE_FLASH, BoardPhysics::box(size * 0.5f))) {
        return nullptr;
    }
    auto shell = BoardArt::createSprite("ingame/icon-pw-brick.png");
    brick->_shell = shell.get();
    brick->_shell->setScale(size.width / BLOCK_SIZE.width);
    brick->addChild(shell);
    return brick;
}

void Brick::changeColor() {
    Block::changeColor();
    if (_shell) _shell->setColor(TINTS[std::min(getColorLevel(), 8)]);
}

void Brick::ChangeBroken(bool broken) {
    _broken = broken;
    if (_shell) _shell->setVisible(!broken);
}

void Brick::freeze() {
    _value = _initialValue;
    if (_label) _label->setVisible(false);
    _frozen = true;
}

void Brick::onDecrement() {
    if (!_broken) freeze();
}

void Brick::UpdateBroken() {
    if (!_frozen || _broken) return;
    _frozen = false;
    _broken = true;
    _value = _initialValue;
    if (_label) _label->setVisible(true);
    changeValue();
    changeColor();
}

bool Brick::Break(bool playSound) {
    if (_broken) return Block::Break(playSound);
    if (_frozen || !_label || !_label->isVisible()) return false;
    // Zero is set only for changeColor, which then picks the colours of an emptied brick; freeze
    // puts the initial value back. With value 7 of 20 it goes 7, 0, 20.
    _value = 0;
    changeColor();
    freeze();
    return true;
}

engine::ValueMap Brick::GetValueMap() const {
    engine::ValueMap map;
    map["val"] = _value;
    map["init"] = _initialValue;
    map["broken"] = _broken;
    // Only a frozen brick says so, so that the saves of all others stay as they were.
    if (_frozen) map["frozen"] = true;
    return map;
}

void Brick::SetValueMap(const engine::ValueMap& map) {
    int value = static_cast<int>(engine::valueInt(map, "val"));
    if (value < 1) {
        ResetValue();
        return;
    }
    _value = value;
    _initialValue = static_cast<int>(engine::valueInt(map, "init"));
    ChangeBroken(engine::valueBool(map, "broken"));
    _colorMode = COLOR_ABSOLUTE;
    showAndRefresh();
    // A brick frozen when the turn was saved takes no blow until the turn ends, as before.
    _frozen = false;
    // Freezing comes last because it overwrites the value just read with the initial one and hides
    // the label after the refresh.
    if (!_broken && engine::valueBool(map, "frozen")) freeze();
}
