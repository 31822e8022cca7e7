#pragma once

#include "board/BodyChanges.hpp"

#include "engine/scene/LayerColor.hpp"

#include <box2d/box2d.h>

#include <memory>
#include <optional>
#include <utility>

namespace engine {
class Label;
class Sprite;
} // namespace engine

class Ball;
class GamePlayScene;
class GuideLine;

/// The board every mode builds on: a coloured layer of 1280 × 1720 design units (origin at
/// its bottom-left corner) that owns the Box2D world with its walls and floor, the launcher
/// markers, the ball-count label, the aiming guide and the board art. It runs the physics in
/// fixed steps of 1/60 s, sorts each contact into the ball and what it touched, and counts
/// hits and broken blocks. The mode implements the virtual operations.
class BaseGame : public engine::LayerColor, public b2ContactListener {
public:
    /// Board size, design units.
    static constexpr engine::Size GAME_AREA_SIZE{1280.0f, 1720.0f};
    /// Length of one physics step, seconds of game time.
    static constexpr float FIXED_TIMESTEP = 1.0f / 60.0f;
    /// The base fast-forward factor of the global time scale.
    static constexpr float TIME_SCALE = 3.0f;
    /// Bounds of the aim angle from the positive x axis, radians, both excluded.
    static constexpr float ANGLE_SHOT_MIN = 0.15804f;
    static constexpr float ANGLE_SHOT_MAX = 2.981586f;
    /// A global time scale of at least this counts as fast-forward (no cosmetic effects).
    static constexpr float FAST_FORWARD_THRESHOLD = 1.1f;
    /// Solver iterations of a game step.
    static constexpr int VELOCITY_ITERATIONS = 8;
    static constexpr int POSITION_ITERATIONS = 3;
    /// Fixed steps between two balls of a volley.
    static constexpr int FIRE_INTERVAL_STEPS = 6;
    /// Fixed steps without a ball touching anything solid after which a volley is ended.
    static constexpr int IDLE_STEP_LIMIT = 300;
    /// Fixed steps without a ball touching a piece or landing after which a volley is ended,
    /// however often walls are touched: the longest way a ball can go between the two, up the
    /// whole board and back at the flattest slope walls leave it (`Ball::ANGLE_BIAS`), about 66 s.
    static const int PROGRESS_STEP_LIMIT;
    /// Colour of the board layer.
    static constexpr engine::Color4B BOARD_COLOR{11, 10, 30, 255};

    ~BaseGame() override;

    /// The board being played (the profile's current board), or null.
    static BaseGame* current();
    /// True while the global time scale is at least `FAST_FORWARD_THRESHOLD`.
    static bool isFastForward();
    /// True when `direction` (any length) points strictly between the two aim bounds.
    static bool isAimAngleValid(engine::Vec2 direction);
    /// The unit vector from the launcher ball to the board point `point` when it is a valid aim
    /// (strictly between the bounds, and `point` below the top edge); nothing otherwise.
    std::optional<engine::Vec2> aimDirectionTo(engine::Vec2 point) const;

    b2World* GetWorld() const { return _world.get(); }
    /// The changes its pieces ask of their bodies, applied by the frame update around its steps.
    BodyChanges& bodyChanges() { return _bodyChanges; }
    GamePlayScene* GetGamePlayScene() const { return _gamePlayScene; }
    /// Sets the screen that holds this board (the mode's factory does).
    void setGamePlayScene(GamePlayScene* scene) { _gamePlayScene = scene; }
    /// The launcher ball resting at the launch point.
    engine::Sprite* GetStartBall() const { return _startBall; }
    /// The marker of the next launch point.
    engine::Sprite* GetEndBall() const { return _endBall; }
    GuideLine* GetGuide() const { return _guide; }
    engine::Label* GetBallCountLabel() const { return _ballCountLabel; }
    engine::Node* GetBlocksLayer() const { return _blocksLayer; }
    engine::Node* GetLabelsLayer() const { return _labelsLayer; }
    engine::Sprite* GetGameOverLine() const { return _gameOverLine; }
    engine::Sprite* GetClearBanner() const { return _clearBanner; }
    engine::Sprite* GetGuideHint() const { return _guideHint; }
    engine::Sprite* GetLightEffect() const { return _lightEffect; }
    int GetCurrentHit() const { return _currentHit; }
    int GetCurrentBlock() const { return _currentBlock; }

    /// Moves the launcher ball, the landing marker and the light to (x, y) design units, tells
    /// the guide its new start x and puts the ball-count label under the launcher.
    void setBallPosition(float x, float y);
    /// One more hit; then the mode's `onHit()`.
    void AddHit();
    /// One more broken block; the explosion at `position` unless fast-forward is on.
    void AddParticle(engine::Vec2 position);
    /// `n` more balls are on their way home (a split).
    void AddEndBallNumber(int n);
    /// A ball touched a wall: the idle step counter starts again (not the progress counter, so
    /// that walls alone cannot keep a volley going for ever).
    void ResetContactFound();
    /// A ball touched a piece or landed: the volley is getting somewhere, both counters start again.
    void noteProgress();
    /// The ball (tag 11) and the other node of a contact; (null, null) when fixture A's node
    /// is not a ball and fixture B's is not either.
    std::pair<Ball*, engine::Node*> parseContact(b2Contact* contact) const;
    /// Shows the game-over line pulsing for ever.
    void showGameOverLine();
    /// Stops the pulse and hides the game-over line.
    void hideGameOverLine();
    /// Stops and hides the guide hint if it is showing.
    void HideGuide();
    /// Shows the volley size or the balls left to fire on the ball-count label.
    void showBallCount(int count);
    /// Shows the landing marker at (x, skin radius): where the next volley starts.
    void showEndBall(float x);

    /// Runs one `fixedUpdate()` for every 1/60 s of accumulated frame time `dt` (seconds,
    /// already scaled by the global time scale), no cap on steps per frame, with the body
    /// changes of the blocks applied before the steps and those of balls and pickups after them.
    void update(float dt) override;

    // Operations of the mode, in this order.
    /// A ball has come home.
    virtual void ReduceBall() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Replay() = 0;
    /// One physics step of the mode.
    virtual void fixedUpdate() = 0;
    /// The mode's reaction to a hit.
    virtual void onHit() = 0;
    /// Fires one ball of the volley.
    virtual void onShoot() {}
    virtual void onShootDidFinish() {}
    /// Centre of cell (row, col), design units.
    virtual engine::Vec2 CellToPixel(int row, int col) = 0;
    /// The cell (row, col) of a point, each truncated towards zero.
    virtual engine::Vec2 PixelToCell(engine::Vec2 point) = 0;

    // Reactions that only some boards have; the base does nothing.
    /// A power-up item released from a square is on its way down.
    virtual void AddPowerUpsNumber() {}
    /// A bomb goes off at (row, col).
    virtual void BomActive(int row, int col) { (void)row; (void)col; }
    /// The double ring was switched on or has run out.
    virtual void ActiveDouble(bool active) { (void)active; }
    /// The trajectory ring was switched on or has run out.
    virtual void ActiveTrajectory(bool active) { (void)active; }

    int getBaseBallCount() const { return _baseBallCount; }
    void setBaseBallCount(int n) { _baseBallCount = n; }
    int getVolleySize() const { return _volleySize; }
    void setVolleySize(int n) { _volleySize = n; }
    int getBallsLeftToFire() const { return _ballsLeftToFire; }
    int getBallsNotReturned() const { return _ballsNotReturned; }
    int getIdleSteps() const { return _idleSteps; }
    int getStepsWithoutProgress() const { return _stepsWithoutProgress; }
    engine::Vec2 getAimDirection() const { return _aimDirection; }
    int getSkinId() const { return _skinId; }
    float getSkinRadius() const { return _skinRadius; }

protected:
    BaseGame() = default;
    /// The common set-up, which a mode's factory runs first; false only when the layer cannot
    /// be made.
    bool initBoard();

    /// Fixed-step phase: counts the fire interval and fires the next ball when due
    /// (`onShoot()`); keeps the label and launcher hidden once every ball is out.
    void fireDueBall();
    /// Fixed-step phase: one world step of 1/60 s, 8 velocity and 3 position iterations.
    void stepWorld();
    /// Fixed-step phase: counts an idle step; true when the volley has been idle for
    /// `IDLE_STEP_LIMIT` steps or without progress for `PROGRESS_STEP_LIMIT` (both counters then
    /// start again).
    bool countIdleStep();
    /// Both counters of `countIdleStep` start again.
    void resetIdleSteps();
    /// Starts a volley of the volley size along `direction` (a unit vector).
    void startVolley(engine::Vec2 direction);
    /// Fires the next ball of the volley from the launcher (a pool ball made at size factor
    /// `scale`), counts it on the ball-count label and hides the label and the launcher once
    /// the last one is out. The ball, or null when none could be made.
    Ball* shootNextBall(float scale);

    GamePlayScene* _gamePlayScene = nullptr;
    engine::Sprite* _background = nullptr;
    engine::Sprite* _startBall = nullptr;
    engine::Sprite* _endBall = nullptr;
    engine::Label* _ballCountLabel = nullptr;
    engine::Sprite* _lightEffect = nullptr;
    engine::Sprite* _gameOverLine = nullptr;
    engine::Sprite* _guideHint = nullptr;
    engine::Node* _blocksLayer = nullptr;
    engine::Node* _labelsLayer = nullptr;
    GuideLine* _guide = nullptr;
    std::unique_ptr<b2World> _world;
    BodyChanges _bodyChanges;
    int _baseBallCount = 1;
    int _volleySize = 1;
    int _ballsLeftToFire = 0;
    int _ballsNotReturned = 0;
    engine::Vec2 _aimDirection{0.0f, 1.0f};
    int _fireSteps = 0;
    int _skinId = 1;
    float _skinRadius = 28.0f;
    int _currentHit = 0;
    int _currentBlock = 0;
    int _bestHit = 0;
    int _idleSteps = 0;
    int _stepsWithoutProgress = 0;
    float _accumulator = 0.0f;
    engine::Sprite* _clearBanner = nullptr;

private:
    void createBoardArt();
    void createLaunchMarkers();
    void createGuideHint();
    /// Puts the light effect under the board point `position`.
    void placeLight(engine::Vec2 position);
};
