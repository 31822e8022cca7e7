#pragma once

#include "powerups/PowerUpKind.hpp"

#include "engine/base/RefPtr.hpp"
#include "engine/base/Math.hpp"
#include "engine/base/Value.hpp"

#include <memory>
#include <optional>

namespace engine {
class Sprite;
}

class BaseGame;
class PowerUp;
class PowerUpBoard;
class PowerUps;

/// The four power-ups on a board, written once for every board that has them: the panel (shown
/// while aiming and during a power-up), and the eraser, add balls, hammer and quake, each paid
/// through its button (`PowerUp::Use`) and played inside the board's power-up frame
/// (`BaseGame::beginPowerUp` … `endPowerUp`). What differs by board (its grid, which blocks a cell
/// holds, how a block breaks, the volley after add balls) the board answers as a `PowerUpBoard`.
/// The board owns this object and forwards its hooks to it.
class PowerUpEffects {
public:
    /// Sounds of the effects; the hammer sounds like a button when it is taken up and thuds when
    /// it strikes.
    static constexpr const char* ERASER_SOUND = "Sounds/Ereaser.ogg";
    static constexpr const char* ADD_BALLS_SOUND = "Sounds/AddBalls.ogg";
    static constexpr const char* HAMMER_TAKEN_SOUND = "Sounds/HitBrick.ogg";
    static constexpr const char* HAMMER_SOUND = "Sounds/Hammer.ogg";
    static constexpr const char* QUAKE_SOUND = "Sounds/Quake.ogg";
    /// Pictures and particles of the effects.
    static constexpr const char* ERASER_PICTURE = "flash.png";
    static constexpr const char* HAMMER_FRAME = "powerups/hammer.png";
    static constexpr const char* ADD_BALLS_PARTICLES = "addball_particle.plist";
    /// Lengths of the effects, seconds.
    static constexpr float ERASER_SECONDS = 0.5f;
    static constexpr float ADD_BALLS_SECONDS = 0.5f;
    static constexpr float QUAKE_SECONDS = 1.2f;
    static constexpr float HAMMER_SWING_SECONDS = 0.4f;
    static constexpr float HAMMER_STRIKE_SECONDS = 0.1f;
    /// The eraser's flash spans the board but for this margin and grows to this height scale.
    static constexpr float ERASER_MARGIN = 80.0f;
    static constexpr float ERASER_END_SCALE_Y = 1.6f;
    /// Where the hammer waits, its anchor, and its pulse between two opacities, a second each way.
    static constexpr engine::Vec2 HAMMER_WAIT_POSITION{640.0f, 540.0f};
    static constexpr engine::Vec2 HAMMER_ANCHOR{0.5f, 0.18f};
    static constexpr uint8_t HAMMER_DIM_OPACITY = 80;
    static constexpr uint8_t HAMMER_BRIGHT_OPACITY = 180;
    static constexpr float HAMMER_PULSE_SECONDS = 1.0f;
    /// The hammer swings to this offset from the target cell's centre, to 45°, then strikes at -30°.
    static constexpr engine::Vec2 HAMMER_STRIKE_OFFSET{84.0f, -170.0f};
    static constexpr float HAMMER_SWING_DEGREES = 45.0f;
    static constexpr float HAMMER_STRIKE_DEGREES = -30.0f;
    /// Drawing order of the effects' pictures on the board, over the blocks and icons.
    static constexpr int EFFECT_Z = 90;
    /// Drawing order of the panel on the board.
    static constexpr int PANEL_Z = 95;
    /// The quake takes between these shares of a block's value (the upper one excluded), at least 1.
    static constexpr float QUAKE_LOW_SHARE = 0.05f;
    static constexpr float QUAKE_HIGH_SHARE = 0.1f;
    /// Add balls adds this share of the owned balls, rounded up, per use.
    static constexpr float ADD_BALLS_SHARE = 0.2f;

    /// The power-ups of `board`, whose own answers are `rules` (the same object; neither owned),
    /// with the panel added to the board: its top-right corner at the board's top-right corner,
    /// scaled `panelScale`, hidden. Null when the panel cannot be made.
    static std::unique_ptr<PowerUpEffects> create(BaseGame* board, PowerUpBoard* rules, float panelScale = 1.0f);
    ~PowerUpEffects();

    /// What the quake takes from a block worth `value` for the drawn share `share`:
    /// ceil(share × value) in single precision, at least 1, the share kept below the upper bound.
    static int quakeLoss(int value, float share);
    /// What one add-balls use adds to a volley of `baseBalls` owned balls: ceil(0.2 × balls).
    static int addBallsStep(int baseBalls);

    PowerUps* getPanel() const { return _panel; }
    /// True while the hammer waits for the block it will break.
    bool isHammerWaiting() const { return _hammer != nullptr; }
    engine::Sprite* getHammer() const { return _hammer.get(); }

    // The board's hooks, forwarded.
    /// The player has started to aim: the panel folds away.
    void onAimStarted();
    /// A shot or the rows moving: the panel is folded and hidden.
    void hidePanel();
    /// The board waits for an aim: the panel shows, open or folded by the profile's setting.
    void showPanel();
    /// A touch let go at the board point `point` while a power-up holds the board: the hammer's
    /// target when it lies on a cell that holds a block; ignored otherwise.
    void onPowerUpTouch(engine::Vec2 point);
    /// Adds `panel`, `hammer` and `addBallUses` to the board's state.
    void describe(engine::ValueMap& state) const;

    // The panel's buttons.
    void menuEreaserCallback(PowerUp* sender);
    void menuAddBallCallback(PowerUp* sender);
    void menuHammerCallback(PowerUp* sender);
    void menuQuakeCallback(PowerUp* sender);

    // The ends of the effects.
    void onEndEreaser(int row);
    void onEndAddBall();
    void onEndHammer(int row, int col);
    void onEndQuake();

private:
    struct Cell {
        int row;
        int col;
    };

    // Out of line, so that a board's header need not see the complete sprite.
    PowerUpEffects(BaseGame* board, PowerUpBoard* rules);
    bool createPanel(float scale);
    /// The power-up frame: while aiming, `ready` (the effect's own condition) and the payment
    /// decide; then the effect's sound. True when the board now plays the effect.
    bool begin(PowerUp* sender, bool ready, const char* sound);
    /// True when a cell of `row` holds a block a power-up can break.
    bool rowHasTarget(int row) const;
    /// True when some cell holds a block the hammer can break.
    bool hasHammerTarget() const;
    /// The cell of the grid whose square `point` lies in, if any.
    std::optional<Cell> cellAt(engine::Vec2 point) const;
    void strikeWithHammer(Cell cell);

    BaseGame* _board;
    PowerUpBoard* _rules;
    PowerUps* _panel = nullptr;
    engine::RefPtr<engine::Sprite> _hammer;
};
