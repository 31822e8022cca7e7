/*
 * Keeps a block's number, colour and physics body in step while balls wear it down. `initBlock`
 * has to come first, as the other methods use the board, pictures and body it sets up. Each way of
 * giving a value ends in `showAndRefresh`, or in `ResetValue` when the value is below 1, so a
 * block is shown only with something left to break. A hit lowers the number at once but leaves
 * picture and label to the next `update`. A broken block is hidden, not destroyed, and can be
 * given a new value later.
 */
#include "board/Block.hpp"

#include "board/BaseGame.hpp"
#include "board/BoardArt.hpp"
#include "board/BoardPhysics.hpp"
#include "board/BoardTag.hpp"

#include "engine/actions/FadeOut.hpp"
#include "engine/base/Random.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/Sprite.hpp"

#include <cmath>
#include <cstdio>

namespace {

constexpr const char* HIT_SOUND = "Sounds/blop.ogg";
constexpr const char* BREAK_SOUND = "Sounds/BrickCrash.ogg";
constexpr int TOP_ABSOLUTE_LEVEL = 6;
// The limit itself is included: a base of 10 is still kept as it is.
constexpr int BASE_KEPT_BELOW = 10;
constexpr int LOW_VALUE_LIMIT = 50;
constexpr int SPECIAL_VALUE_FROM = 200;

// Picture name `pattern` ("blocks/block_%d.png") for colour level `level`.
std::string levelPicture(const char* pattern, int level) {
    char name[64];
    // Levels count from 0 and pictures from 1, so level 0 gives "blocks/block_1.png".
    std::snprintf(name, sizeof name, pattern, level + 1);
    return name;
}

} // namespace

Block::~Block() {
    // A piece never outlives its board, whose world is still there while children go.
    if (!_body) return;
    // The id is given up before the body is destroyed, so that no queued change is left pointing
    // at it.
    _board->bodyChanges().release(_bodyId);
    _body->GetWorld()->DestroyBody(_body);
}

bool Block::initBlock(BaseGame* board, engine::Size size, engine::Label* label, const char* facePattern,
                      const char* flashPattern, const b2Shape& shape) {
    if (!board || !engine::Node::init()) return false;
    _board = board;
    _size = size;
    _label = label;
    _facePattern = facePattern;
    _flashPattern = flashPattern;
    setTag(TAG_BLOCK);

    // Only the width sets the scale, so the pictures keep their proportions.
    const float scale = size.width / BLOCK_SIZE.width;
    auto faceSprite = BoardArt::createSprite(levelPicture(facePattern, 0));
    auto flashSprite = BoardArt::createSprite(levelPicture(flashPattern, 0));
    _face = faceSprite.get();
    _flash = flashSprite.get();
    _face->setScale(scale);
    _flash->setScale(scale);
    _flash->setOpacity(0);
    addChild(faceSprite);
    addChild(flashSprite);

    _body = BoardPhysics::createStaticBody(board->GetWorld(), getPosition(), this);
    _bodyId = board->bodyChanges().track(_body, BodyChanges::Moment::BEFORE_STEPS);
    // Box2D copies the shape when the fixture is made, so the caller's shape need not outlive this
    // call.
    b2FixtureDef fixture = BoardPhysics::pieceFixture(&shape);
    _fixture = _body->CreateFixture(&fixture);

    setVisible(false);
    if (_label) {
        _label->setVisible(false);
        _label->setFitWidth(size.width * NUMBER_WIDTH_SHARE);
    }
    // The block starts out of play, with its body switched off directly instead of through the
    // queue that `show` and `hide` use.
    board->bodyChanges().setEnabledNow(_bodyId, false);
    scheduleUpdate();
    return true;
}

// Only moves the block; whether it is seen stays with `show` and `hide`. The label is placed
// separately because it is not a child of the block. Box2D does not allow `SetTransform` during a
// world step, so this must be called outside one.
void Block::MoveAndShowAtCell(int row, int col) {
    _row = row;
    _col = col;
    engine::Vec2 centre = _board->CellToPixel(row, col);
    setPosition(centre);
    if (_label) _label->setPosition(centre);
    _body->SetTransform(BoardPhysics::toMeters(centre), _body->GetAngle());
}

void Block::InitialValue(int v) {
    _initialValue = v;
    SetValue(v);
}

void Block::SetValue(int v) {
    _value = v;
    if (v < 1) {
        ResetValue();
        return;
    }
    // Absolute colours depend on the value alone, so `_initialValue` may stay as it was.
    _colorMode = COLOR_ABSOLUTE;
    showAndRefresh();
}

void Block::SetValue(const Block* other) {
    _initialValue = other->_initialValue;
    _value = other->_value;
    _colorMode = other->_colorMode;
    if (_value < 1) {
        ResetValue();
        return;
    }
    showAndRefresh();
}

// Keeps `base` or raises it by chance. A base of 30 stays 30 or doubles to 60; one of 250 may
// first be drawn as special and multiplied by `SPECIAL_VALUE_FACTOR`. Large values are coloured
// relative to their start, with the extra scale for those that were raised.
void Block::RandomValue(int base) {
    int value = base;
    if (base <= BASE_KEPT_BELOW) {
        _colorMode = COLOR_ABSOLUTE;
    } else {
        bool special = base >= SPECIAL_VALUE_FROM && engine::rand_0_1() < PROBABILITY_SPECIAL_VALUE;
        if (special) {
            value = SPECIAL_VALUE_FACTOR * base;
        } else {
            float keep = base <= LOW_VALUE_LIMIT ? PROBABILITY_LOW_VALUE : PROBABILITY_VALUE;
            value = engine::rand_0_1() < keep ? base : 2 * base;
        }
        if (value < RELATIVE_COLOR_FROM) _colorMode = COLOR_ABSOLUTE;
        else _colorMode = value == base ? COLOR_RELATIVE : COLOR_RELATIVE_EXTRA;
    }
    _value = _initialValue = value;
    if (_value < 1) {
        ResetValue();
        return;
    }
    showAndRefresh();
}

void Block::ResetValue() {
    _value = _initialValue = 0;
    // A refresh still waiting from a hit would write "0" on the label just emptied.
    _hitRefreshPending = false;
    hide();
    if (_label) _label->setString("");
}

void Block::changeColor() {
    int level = getColorLevel();
    BoardArt::setPicture(_face, levelPicture(_facePattern, level));
    BoardArt::setPicture(_flash, levelPicture(_flashPattern, level));
}

void Block::showAndRefresh() {
    _hitRefreshPending = false;
    show();
    changeValue();
    changeColor();
}

void Block::Decrement() {
    if (!_active || _frozen) return;
    --_value;
    if (_value >= 1) {
        flashHit();
        _board->AddHit();
        // Several hits can fall in one frame; they share a single change of picture and text.
        _hitRefreshPending = true;
        return;
    }
    if (_value != 0) return;
    onDecrement();
    // The value is read again because `onDecrement` may have changed it; a block whose value is no
    // longer 0 does not break.
    if (_value == 0) breakApart(true, true);
}

void Block::flashHit() {
    if (BaseGame::isFastForward()) {
        // Clears a flash that was still fading when fast forward began; hits are silent then.
        _flash->setOpacity(0);
        return;
    }
    // While the last flash is still bright, a new hit neither restarts it nor plays the sound
    // again, so rapid hits do not pile up.
    if (_flash->getOpacity() > FLASH_RUNNING_OPACITY) return;
    _flash->stopAllActions();
    _flash->setOpacity(255);
    _flash->runAction(engine::FadeOut::create(FLASH_SECONDS));
    playEffect(HIT_SOUND);
}

bool Block::Break(bool playSound) {
    // An already broken block reports false, without a second explosion or count. Unlike
    // `Decrement`, this does not look at `_frozen`, and the break is not counted as a hit.
    if (_value < 1) return false;
    _value = 0;
    breakApart(false, playSound);
    return true;
}

void Block::breakApart(bool countHit, bool playSound) {
    if (playSound) playEffect(BREAK_SOUND);
    _board->AddParticle(getPosition());
    if (countHit) _board->AddHit();
    _hitRefreshPending = false;
    hide();
}

int Block::getColorLevel() const {
    return colorLevelFor(_colorMode, _value, _initialValue);
}

int Block::colorLevelFor(int mode, int value, int initial) {
    if (mode == COLOR_ABSOLUTE) {
        for (int i = 0; i < 7; ++i) {
            if (value < COLOR_LEVEL[i]) return i;
        }
        return TOP_ABSOLUTE_LEVEL;
    }
    const int top = mode == COLOR_RELATIVE_EXTRA ? 9 : 8;
    for (int p = 1; p <= top; ++p) {
        // The level drops each time the value falls to another half of its start. From 100 with
        // `top` 8, 100 gives level 7, 50 gives 6 because the comparison is strict, and 30 also
        // gives 6 (25 < 30).
        if (static_cast<double>(initial) / std::pow(2.0, p) < static_cast<double>(value)) return top - p;
    }
    return 0;
}

std::string Block::formatValue(int value) {
    char text[32];
    // Past the limit one decimal is kept: 12345 would read "12.3K".
    if (value <= PLAIN_LABEL_LIMIT) std::snprintf(text, sizeof text, "%d", value);
    else std::snprintf(text, sizeof text, "%0.1fK", value / 1000.0f);
    return text;
}

void Block::changeValue() {
    if (_label) _label->setString(formatValue(_value));
}

void Block::show() {
    if (_active) return;
    _active = true;
    _board->bodyChanges().setEnabled(_bodyId, true);
    setVisible(true);
    if (_label) _label->setVisible(true);
}

void Block::hide() {
    if (!_active) return;
    _active = false;
    // The body is switched off only when the queue is applied, so a ball may still touch it until
    // then; `_active` is already false and makes `Decrement` ignore that hit.
    _board->bodyChanges().setEnabled(_bodyId, false);
    setVisible(false);
    if (_label) _label->setVisible(false);
}

void Block::update(float) {
    if (_hitRefreshPending) {
        _hitRefreshPending = false;
        changeColor();
        if (_label) _label->setString(std::to_string(_value));
    }
}

void Block::playEffect(const char* file) {
    BoardArt::playEffect(file);
}

void Block::writeValues(engine::ValueMap& map) const {
    map["val"] = _value;
    map["init"] = _initialValue;
    // Stored from 1 up, so the modes 0 to 2 are saved as 1 to 3; `readValues` takes the 1 off
    // again.
    map["type"] = _colorMode + 1;
}

bool Block::readValues(const engine::ValueMap& map) {
    int value = static_cast<int>(engine::valueInt(map, "val"));
    if (value < 1) {
        ResetValue();
        return false;
    }
    _value = value;
    _initialValue = static_cast<int>(engine::valueInt(map, "init"));
    int type = static_cast<int>(engine::valueInt(map, "type"));
    // A type outside 1 to 3 keeps the colour mode the block already has.
    if (type >= 1 && type <= 3) _colorMode = type - 1;
    // Comes after all three fields are read, since a relative colour needs the initial value and
    // the mode as well.
    showAndRefresh();
    return true;
}
