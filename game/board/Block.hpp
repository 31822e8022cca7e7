#pragma once

#include "board/BodyChanges.hpp"

#include "engine/base/RefPtr.hpp"
#include "engine/base/Value.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/Node.hpp"

#include <box2d/box2d.h>

#include <string>

namespace engine {
class Sprite;
}

class BaseGame;

/// A numbered block in one cell of the board: a static body, a value shown on a label, a
/// face picture whose colour follows the value and a flash that lights up on each hit. Every
/// hit lowers the value by one; at zero the block breaks. Blocks never move: an empty cell is
/// a hidden block of value 0 with its body disabled, and rows advance by copying values.
/// The label lives in the board's labels layer; the body belongs to the board's world.
class Block : public engine::Node {
public:
    /// Size of the block pictures, design units.
    static constexpr engine::Size BLOCK_SIZE{160.0f, 160.0f};
    /// Value thresholds of the colour levels in absolute colour mode.
    static constexpr int COLOR_LEVEL[7] = {4, 7, 13, 25, 49, 97, 192};
    /// Chance of keeping the base value (rather than doubling it) for values of 51 or more.
    static constexpr float PROBABILITY_VALUE = 0.75f;
    /// Chance of keeping the base value for values of 11 to 50.
    static constexpr float PROBABILITY_LOW_VALUE = 0.84f;
    /// Chance of a five-fold value for base values of 200 or more.
    static constexpr float PROBABILITY_SPECIAL_VALUE = 0.052f;
    /// The five-fold value: no drawn value is more than this many times its base.
    static constexpr int SPECIAL_VALUE_FACTOR = 5;
    /// Share of the block's width its number may take: a longer number is shrunk to fit.
    static constexpr float NUMBER_WIDTH_SHARE = 0.85f;
    /// Values above this are written in thousands ("10.0K").
    static constexpr int PLAIN_LABEL_LIMIT = 10000;
    /// Drawn values from this one on use a relative colour mode.
    static constexpr int RELATIVE_COLOR_FROM = 193;
    /// A flash brighter than this is still running and is not restarted.
    static constexpr int FLASH_RUNNING_OPACITY = 149;
    /// Length of a hit flash, seconds.
    static constexpr float FLASH_SECONDS = 0.5f;

    /// How the colour level follows the value.
    enum ColorMode { COLOR_ABSOLUTE = 0, COLOR_RELATIVE = 1, COLOR_RELATIVE_EXTRA = 2 };

    ~Block() override;

    /// Remembers the cell and puts the node, its label and its body at the cell's centre.
    void MoveAndShowAtCell(int row, int col);
    /// Value and initial value `v`, absolute colours; below 1 the cell is emptied.
    void InitialValue(int v);
    /// Value `v` (the initial value stays), absolute colours; below 1 the cell is emptied.
    void SetValue(int v);
    /// Copies the initial value, value and colour mode of `other`; below 1 empties the cell.
    void SetValue(const Block* other);
    /// Draws the value from `base` as the Classic rows do, then shows the block.
    void RandomValue(int base);
    /// Empties the cell: values 0, hidden, label text empty.
    void ResetValue();
    int GetValue() const { return _value; }
    int GetInitialValue() const { return _initialValue; }
    int getColorMode() const { return _colorMode; }
    void setColorMode(int mode) { _colorMode = mode; }
    bool IsActive() const { return _active; }
    bool isFrozen() const { return _frozen; }
    int getRow() const { return _row; }
    int getCol() const { return _col; }
    engine::Size getSize() const { return _size; }
    engine::Label* getLabel() const { return _label.get(); }
    engine::Sprite* getFace() const { return _face; }
    engine::Sprite* getFlash() const { return _flash; }
    b2Body* getBody() const { return _body; }

    /// One hit by a ball: ignored when inactive or frozen; otherwise one less, a flash, a hit
    /// counted, and at zero the break (which counts one more hit and a broken block).
    void Decrement();
    /// Breaks the block at once (power-ups, lasers): a broken block but no hit is counted.
    /// False when there was nothing to break.
    virtual bool Break(bool playSound);
    /// The colour level from the value, the initial value and the colour mode.
    int getColorLevel() const;
    /// The colour level of `value` (with `initial` for the relative modes).
    static int colorLevelFor(int mode, int value, int initial);
    /// Label text of a value: "%d" up to 10000, "%0.1fK" of thousands above.
    static std::string formatValue(int value);
    /// Refreshes the label text with `formatValue`.
    void changeValue();
    /// On the board: active, visible, body enabled before the board's next steps.
    void show();
    /// Off the board: inactive, hidden, body disabled before the board's next steps.
    void hide();

    /// Per-frame work: a hit's new colour and number.
    void update(float dt) override;

protected:
    Block() = default;
    /// Face and flash pictures of the square kinds for each colour level (see `initBlock`).
    static constexpr const char* SQUARE_FACE = "blocks/block_%d.png";
    static constexpr const char* SQUARE_FLASH = "blocks/block_a%d.png";

    /// Builds the pictures and a static body with `shape` for `board`; `label` is the number.
    /// `facePattern` and `flashPattern` name the pictures of a colour level with a "%d" for the
    /// level from 1 (string literals: the block keeps the pointers).
    bool initBlock(BaseGame* board, engine::Size size, engine::Label* label, const char* facePattern,
                   const char* flashPattern, const b2Shape& shape);

    // Operations of the kinds, in this order.
    /// Sets the face and flash pictures of the current colour level.
    virtual void changeColor();
    /// The value has just reached 0 by a hit; a kind may change what follows.
    virtual void onDecrement() {}

    /// Shows the block and refreshes its number and colour.
    void showAndRefresh();
    /// Plays a sound effect of the board.
    static void playEffect(const char* file);
    /// Writes "val", "init" and "type" (colour mode + 1).
    void writeValues(engine::ValueMap& map) const;
    /// Reads "val", "init" and "type"; false (cell emptied) when "val" is below 1.
    bool readValues(const engine::ValueMap& map);

    BaseGame* _board = nullptr;
    const char* _facePattern = SQUARE_FACE;
    const char* _flashPattern = SQUARE_FLASH;
    int _row = 0;
    int _col = 0;
    engine::Sprite* _face = nullptr;
    engine::Sprite* _flash = nullptr;
    engine::RefPtr<engine::Label> _label;
    b2Body* _body = nullptr;
    b2Fixture* _fixture = nullptr;
    engine::Size _size;
    int _colorMode = COLOR_ABSOLUTE;
    int _value = 0;
    int _initialValue = 0;
    bool _frozen = false;
    bool _active = false;
    BodyChanges::Id _bodyId = BodyChanges::NONE;

private:
    void flashHit();
    void breakApart(bool countHit, bool playSound);

    /// A hit changed the number and colour; they are drawn at the next frame.
    bool _hitRefreshPending = false;
};
