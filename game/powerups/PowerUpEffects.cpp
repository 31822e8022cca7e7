/*
 * Runs the four power-ups over a board. A press on the panel goes through `begin`, which asks the
 * board to open its power-up frame and takes the payment; an animation or a delay then ends in an
 * `onEnd...` method, which changes the blocks or the volley and hands the board back. The hammer
 * has a stage more: it waits in `_hammer` until `onPowerUpTouch` gets a point on a cell that holds
 * a block. Delayed callbacks capture `this`, so this object must stay alive while the board's
 * actions run.
 */
#include "powerups/PowerUpEffects.hpp"

#include "powerups/PowerUp.hpp"
#include "powerups/PowerUpBoard.hpp"
#include "powerups/PowerUpKind.hpp"
#include "powerups/PowerUps.hpp"

#include "board/BaseGame.hpp"
#include "board/Block.hpp"
#include "board/BoardArt.hpp"
#include "board/BoardScreen.hpp"
#include "profile/GameParams.hpp"

#include "engine/actions/CallFunc.hpp"
#include "engine/actions/DelayTime.hpp"
#include "engine/actions/FadeIn.hpp"
#include "engine/actions/FadeOut.hpp"
#include "engine/actions/FadeTo.hpp"
#include "engine/actions/MoveTo.hpp"
#include "engine/actions/RemoveSelf.hpp"
#include "engine/actions/RepeatForever.hpp"
#include "engine/actions/RotateTo.hpp"
#include "engine/actions/ScaleTo.hpp"
#include "engine/actions/Sequence.hpp"
#include "engine/actions/Spawn.hpp"
#include "engine/base/Random.hpp"
#include "engine/scene/ParticleSystem.hpp"
#include "engine/scene/Sprite.hpp"

#include <algorithm>
#include <cmath>

using engine::RefPtr;
using engine::Vec2;

// The panel is made after construction because it can fail; in that case nothing has been added to
// the board and the half-made object is dropped.
std::unique_ptr<PowerUpEffects> PowerUpEffects::create(BaseGame* board, PowerUpBoard* rules, float panelScale) {
    std::unique_ptr<PowerUpEffects> effects(new PowerUpEffects(board, rules));
    if (!effects->createPanel(panelScale)) return nullptr;
    return effects;
}

PowerUpEffects::PowerUpEffects(BaseGame* board, PowerUpBoard* rules) : _board(board), _rules(rules) {}

// A hammer taken up and never brought down (the game left while it waits) was paid for: it goes
// back to the stock.
PowerUpEffects::~PowerUpEffects() {
    if (_hammer) PowerUp::giveBack(PowerUpKind::HAMMER);
}

bool PowerUpEffects::createPanel(float scale) {
    RefPtr<PowerUps> panel = PowerUps::create(_board);
    if (!panel) return false;
    const engine::Size& area = BaseGame::GAME_AREA_SIZE;
    // With the anchor in the top-right corner the panel scales towards that corner, so it stays
    // flush with the board's edges for other values of `scale`.
    panel->setAnchorPoint(Vec2(1.0f, 1.0f));
    panel->setPosition(area.width, area.height);
    panel->setScale(scale);
    panel->setVisible(false);
    panel->AddEreaserEventListener([this](PowerUp* sender) { menuEreaserCallback(sender); });
    panel->AddAddBallEventListener([this](PowerUp* sender) { menuAddBallCallback(sender); });
    panel->AddHammerEventListener([this](PowerUp* sender) { menuHammerCallback(sender); });
    panel->AddQuakeEventListener([this](PowerUp* sender) { menuQuakeCallback(sender); });
    _board->addChild(panel, PANEL_Z);
    // The board's child list keeps the panel alive from here on; `_panel` is a plain pointer and
    // owns nothing.
    _panel = panel.get();
    return true;
}

int PowerUpEffects::quakeLoss(int value, float share) {
    // The random source may round up to the upper bound, which would take 2 from a 10.
    share = std::min(share, std::nextafter(QUAKE_HIGH_SHARE, 0.0f));
    // A block worth 45 with a share of 0.07 gives 3.15 and loses 4; one worth 3 gives 0.21 and
    // loses 1.
    float loss = std::ceil(share * static_cast<float>(value));
    // For a positive value and share the ceiling is already at least 1; the maximum matters when
    // either of them is 0.
    return std::max(1, static_cast<int>(loss));
}

// Rounding up makes a use worth at least one ball to anyone who owns a ball: 2 balls give 0.4 and
// so 1 more, 12 give 2.4 and so 3 more.
int PowerUpEffects::addBallsStep(int baseBalls) {
    return static_cast<int>(std::ceil(static_cast<float>(baseBalls) * ADD_BALLS_SHARE));
}

// --- the panel --------------------------------------------------------------------------------

void PowerUpEffects::onAimStarted() { _panel->PlayClose(); }

void PowerUpEffects::hidePanel() {
    // Close also stops a fold that `onAimStarted` may have left running, so the panel is at rest
    // before it disappears.
    _panel->Close();
    _panel->setVisible(false);
}

void PowerUpEffects::showPanel() {
    _panel->setVisible(true);
    // Open and Close both jump straight to their end state, so the setting alone decides how the
    // panel stands, whatever state it was hidden in.
    if (GameParams::getInstance()->getShowPowerUpsEnable()) {
        _panel->Open();
    } else {
        _panel->Close();
    }
}

void PowerUpEffects::describe(engine::ValueMap& state) const {
    state["panel"] = _panel->describe();
    state["hammer"] = isHammerWaiting();
    state["addBallUses"] = _board->getAddBallUses();
}

// --- the common start -------------------------------------------------------------------------

bool PowerUpEffects::begin(PowerUp* sender, bool ready, const char* sound) {
    // `ready` is tested before `Use`, so an effect with nothing to work on is refused without a
    // charge. The lambda captures locals by reference and must therefore be called before
    // `beginPowerUp` returns.
    bool started = _board->beginPowerUp([&] { return ready && sender->Use(_board->GetGamePlayScene()); });
    if (started) BoardArt::playEffect(sound);
    return started;
}

// --- eraser -----------------------------------------------------------------------------------

void PowerUpEffects::menuEreaserCallback(PowerUp* sender) {
    // A row whose only block is a frozen brick would lose nothing: the eraser is not taken up.
    int row = _board->lastRow();
    // A negative row is refused before `rowHasTarget` could look it up.
    if (!begin(sender, row >= 0 && rowHasTarget(row), ERASER_SOUND)) return;
    using namespace engine;
    RefPtr<Sprite> flash = BoardArt::createSprite(ERASER_PICTURE);
    float width = flash->getContentSize().width;
    // Stretches the picture to the board's width less the margin; a picture without width keeps a
    // scale of 1, which avoids a division by zero.
    float scaleX = width > 0.0f ? (BaseGame::GAME_AREA_SIZE.width - ERASER_MARGIN) / width : 1.0f;
    flash->setPosition(BaseGame::GAME_AREA_SIZE.width / 2.0f, _board->CellToPixel(row, 0).y);
    flash->setScaleX(scaleX);
    _board->addChild(flash, EFFECT_Z);
    // ScaleTo is given the current `scaleX` again, so only the height grows while the flash fades.
    // The row is captured by value: the one chosen at the press is the one cleared.
    flash->runAction(Sequence::create(
        Spawn::create(FadeOut::create(ERASER_SECONDS), ScaleTo::create(ERASER_SECONDS, scaleX, ERASER_END_SCALE_Y)),
        CallFunc::create([this, row] { onEndEreaser(row); }), RemoveSelf::create()));
}

void PowerUpEffects::onEndEreaser(int row) {
    for (int col = 0; col < _rules->powerUpColumns(); ++col) {
        // `blocksAt` returns a vector of its own, so a break may change the cell without upsetting
        // this loop.
        for (Block* block : _rules->blocksAt(row, col)) _rules->breakByPowerUp(block, true);
    }
    _board->endPowerUp();
}

// --- add balls --------------------------------------------------------------------------------

void PowerUpEffects::menuAddBallCallback(PowerUp* sender) {
    // With fewer than 2 owned balls the use is refused and nothing is paid.
    if (!begin(sender, _board->getBaseBallCount() >= 2, ADD_BALLS_SOUND)) return;
    using namespace engine;
    // The burst is decoration only: the delay below runs on the board itself, so a paid use takes
    // effect even when the particles cannot be loaded.
    if (RefPtr<ParticleSystem> burst = ParticleSystem::create(ADD_BALLS_PARTICLES)) {
        burst->setAutoRemoveOnFinish(true);
        burst->setPosition(_board->GetEndBall()->getPosition());
        _board->addChild(burst, EFFECT_Z);
    }
    _board->runAction(Sequence::create(DelayTime::create(ADD_BALLS_SECONDS), CallFunc::create([this] { onEndAddBall(); })));
}

void PowerUpEffects::onEndAddBall() {
    // The count goes up first because `addBallsToVolley` expects the new use to be counted
    // already.
    _board->setAddBallUses(_board->getAddBallUses() + 1);
    _rules->addBallsToVolley();
    // This effect leaves the blocks alone and ends with `returnToAim`, where the other three call
    // `endPowerUp`.
    _board->returnToAim();
}

// --- hammer -----------------------------------------------------------------------------------

void PowerUpEffects::menuHammerCallback(PowerUp* sender) {
    // Without a block to strike the hammer would wait for ever, there being no cancel.
    if (!begin(sender, hasHammerTarget(), HAMMER_TAKEN_SOUND)) return;
    using namespace engine;
    _hammer = Sprite::createWithSpriteFrameName(HAMMER_FRAME);
    // The hammer is already paid for, so a missing frame gives an empty sprite: with `_hammer`
    // null every touch would be ignored and the strike that ends the power-up could not come.
    if (!_hammer) _hammer = Sprite::create();
    _hammer->setAnchorPoint(HAMMER_ANCHOR);
    _hammer->setPosition(HAMMER_WAIT_POSITION);
    _hammer->setOpacity(HAMMER_DIM_OPACITY);
    _board->addChild(_hammer, EFFECT_Z);
    // Pulses until `strikeWithHammer` stops it; the sprite starts at the dim opacity, so the first
    // fade brightens it without a jump.
    _hammer->runAction(RepeatForever::create(Sequence::create(FadeTo::create(HAMMER_PULSE_SECONDS, HAMMER_BRIGHT_OPACITY),
                                                              FadeTo::create(HAMMER_PULSE_SECONDS, HAMMER_DIM_OPACITY))));
}

void PowerUpEffects::onPowerUpTouch(Vec2 point) {
    if (!_hammer) return;
    std::optional<Cell> cell = cellAt(point);
    // A touch off the grid or on a cell without a block leaves the hammer waiting, and the player
    // can try again.
    if (!cell || _rules->blocksAt(cell->row, cell->col).empty()) return;
    strikeWithHammer(*cell);
}

bool PowerUpEffects::rowHasTarget(int row) const {
    for (int col = 0; col < _rules->powerUpColumns(); ++col) {
        if (!_rules->blocksAt(row, col).empty()) return true;
    }
    return false;
}

bool PowerUpEffects::hasHammerTarget() const {
    for (int row = 0; row < _rules->powerUpRows(); ++row) {
        if (rowHasTarget(row)) return true;
    }
    return false;
}

std::optional<PowerUpEffects::Cell> PowerUpEffects::cellAt(Vec2 point) const {
    Vec2 found = _board->PixelToCell(point);
    // `PixelToCell` answers with the row in x and the column in y.
    Cell cell{static_cast<int>(found.x), static_cast<int>(found.y)};
    if (cell.row < 0 || cell.row >= _rules->powerUpRows() || cell.col < 0 || cell.col >= _rules->powerUpColumns()) {
        return std::nullopt;
    }
    // The conversion truncates towards zero, which folds a strip under the bottom row and left of
    // the first column into them: the point must lie in the cell it names.
    Vec2 centre = _board->CellToPixel(cell.row, cell.col);
    // The step between diagonal neighbours gives a cell's width and height at once. Both must be
    // positive, x growing with the column and y with the row, or the test below would reject every
    // point.
    Vec2 pitch = _board->CellToPixel(1, 1) - _board->CellToPixel(0, 0);
    if (std::abs(point.x - centre.x) > pitch.x / 2.0f || std::abs(point.y - centre.y) > pitch.y / 2.0f) {
        return std::nullopt;
    }
    return cell;
}

void PowerUpEffects::strikeWithHammer(Cell cell) {
    using namespace engine;
    // Emptying `_hammer` ends the wait before the swing starts: later touches are ignored and the
    // destructor no longer gives the use back. The sprite lives on as the board's child.
    RefPtr<Sprite> hammer = std::move(_hammer);
    // The endless pulse would otherwise compete with the FadeIn below for the opacity.
    hammer->stopAllActions();
    Vec2 target = _board->CellToPixel(cell.row, cell.col) + HAMMER_STRIKE_OFFSET;
    // Fade, move and turn run together for 0.4 s, then the strike takes 0.1 s, so the block breaks
    // half a second after the touch. RotateTo takes absolute angles: the strike turns from 45° to
    // -30°.
    hammer->runAction(Sequence::create(
        Spawn::create(FadeIn::create(HAMMER_SWING_SECONDS), MoveTo::create(HAMMER_SWING_SECONDS, target),
                      RotateTo::create(HAMMER_SWING_SECONDS, HAMMER_SWING_DEGREES)),
        RotateTo::create(HAMMER_STRIKE_SECONDS, HAMMER_STRIKE_DEGREES),
        CallFunc::create([this, cell] { onEndHammer(cell.row, cell.col); }), RemoveSelf::create()));
}

void PowerUpEffects::onEndHammer(int row, int col) {
    // Broken without the crash sound, since the thud below is played once for the whole cell.
    for (Block* block : _rules->blocksAt(row, col)) _rules->breakByPowerUp(block, false);
    BoardArt::playEffect(HAMMER_SOUND);
    _board->endPowerUp();
}

// --- quake ------------------------------------------------------------------------------------

void PowerUpEffects::menuQuakeCallback(PowerUp* sender) {
    if (!begin(sender, true, QUAKE_SOUND)) return;
    if (BoardScreen* screen = _board->GetGamePlayScene()) screen->PlayEffect();
    using namespace engine;
    _board->runAction(Sequence::create(DelayTime::create(QUAKE_SECONDS), CallFunc::create([this] { onEndQuake(); })));
}

void PowerUpEffects::onEndQuake() {
    for (Block* block : _rules->quakeOrder()) {
        int value = block->GetValue();
        // `quakeOrder` includes empty blocks; as the loss is at least 1, they would drop below 1
        // and be broken if they were not skipped.
        if (value <= 0) continue;
        // Each block gets a draw of its own: with 0.08 a block worth 30 loses ceil(2.4) = 3 and
        // keeps 27.
        value -= quakeLoss(value, engine::random_real(QUAKE_LOW_SHARE, QUAKE_HIGH_SHARE));
        // The loss is at most a tenth rounded up, so only a block worth 1 gets here with nothing
        // left.
        if (value < 1) {
            _rules->breakByPowerUp(block, true);
        } else {
            block->SetValue(value);
        }
    }
    _board->endPowerUp();
}
