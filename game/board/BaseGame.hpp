#pragma once

#include "board/BallContactListener.hpp"
#include "board/BallSweep.hpp"
#include "board/BoardSettings.hpp"
#include "board/BoardState.hpp"
#include "board/BodyChanges.hpp"
#include "board/PickupReturn.hpp"

#include "engine/base/Value.hpp"
#include "engine/scene/LayerColor.hpp"

#include <box2d/box2d.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
namespace ui {
class Button;
}
} // namespace engine

class Ball;
class BallItem;
class BoardScreen;
class FastForwardOffer;
class GuideLine;
class Square;

/// The board every mode builds on: a coloured layer of 1280 × 1720 design units (origin at
/// its bottom-left corner) that owns the Box2D world of its pieces with its walls and floor, the
/// sweep that flies its balls through them, the launcher markers, the ball-count label, the
/// aiming guide and the board art. It runs the physics in fixed steps of 1/60 s, hears each
/// contact as the ball and the piece it touched (`ballContact`, the mode's), and counts hits and
/// broken blocks.
///
/// It also plays the turn every mode shares: the aiming touches (the guide previews the path
/// while the finger is down), the shot, a ball every sixth step, the stuck-volley
/// time-out, fast forward (and its offer, on boards that have one), the pickups brought home,
/// the end of the volley, pause and resume, the skin taken up between volleys. What differs by
/// mode only in a number or a flag is the mode's `BoardSettings`; the rest is the mode's: the
/// virtual operations of the board and the hooks `onVolleyStarted`, `onVolleyEnded`,
/// `onTurnReady` and the power-up ones. The board tells its screen what to show through
/// `BoardScreen`.
class BaseGame : public engine::LayerColor, public BallContactListener {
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
    /// Solver iterations of the world's step (which moves no body: it takes up the pieces moved).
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
    /// Rows from this one up do not threaten the game: a power-up that leaves the lowest block
    /// above it takes the game-over line away.
    static constexpr int DANGER_ROW = 2;
    /// Sound of a ball taking a pickup.
    static constexpr const char* HIT_ITEMS_SOUND = "Sounds/HitItems.ogg";

    ~BaseGame() override;

    /// The board being played (the profile's current board), or null.
    static BaseGame* current();
    /// True while the global time scale is at least `FAST_FORWARD_THRESHOLD`.
    static bool isFastForward();
    /// Sets the global time scale (1 normal speed).
    static void setTimeScale(float scale);
    /// True when `direction` (any length) points strictly between the two aim bounds.
    static bool isAimAngleValid(engine::Vec2 direction);
    /// The unit vector from the launcher ball to the board point `point` when it is a valid aim
    /// (strictly between the bounds, and `point` below the top edge); nothing otherwise.
    std::optional<engine::Vec2> aimDirectionTo(engine::Vec2 point) const;

    b2World* GetWorld() const { return _world.get(); }
    /// Flies balls through the pieces of the world: the volley's and the guide's ghost.
    BallSweep& ballSweep() { return _sweep; }
    /// The changes its pieces ask of their bodies, applied by the frame update around its steps.
    BodyChanges& bodyChanges() { return _bodyChanges; }
    /// The screen that holds this board, or null.
    BoardScreen* GetGamePlayScene() const { return _screen; }
    /// Sets the screen that holds this board (the screen does, when it takes the board).
    void setGamePlayScene(BoardScreen* screen) { _screen = screen; }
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
    /// Shows the game-over line pulsing for ever.
    void showGameOverLine();
    /// Stops the pulse and hides the game-over line.
    void hideGameOverLine();
    /// Stops and hides the guide hint if it is showing.
    void HideGuide();
    /// Shows the volley size or the balls left to fire on the ball-count label.
    void showBallCount(int count);
    /// Shows the landing marker at (x, the board's ball radius): where the next volley starts.
    void showEndBall(float x);

    /// Per-frame work: the body changes of the blocks, one `fixedUpdate()` for every 1/60 s of
    /// accumulated frame time `dt` (seconds, already scaled by the global time scale; no cap on
    /// steps per frame), the body changes of pickups, the fast-forward offer's clock.
    void update(float dt) override;

    // Operations of the mode, in this order.
    /// A ball has come home; after the last, the pickups come home and the volley ends.
    virtual void ReduceBall();
    /// While a volley flies: freezes the board and its balls and sets the time scale to 1 (popups
    /// run at normal speed).
    virtual void Pause();
    /// Undoes `Pause` (the volley goes on at its speed); while aiming or stopped, takes up a skin
    /// chosen meanwhile. The coins are shown again.
    virtual void Resume();
    virtual void Replay() = 0;
    /// One physics step: while a volley flies, the next ball when due, the balls' flight
    /// (`stepWorld`) and the stuck-volley time-out.
    virtual void fixedUpdate();
    /// The mode's reaction to a hit.
    virtual void onHit() = 0;
    /// Fires the next ball of the volley.
    virtual void onShoot();
    virtual void onShootDidFinish() {}
    /// Centre of cell (row, col), design units.
    virtual engine::Vec2 CellToPixel(int row, int col) = 0;
    /// The cell (row, col) of a point, each truncated towards zero.
    virtual engine::Vec2 PixelToCell(engine::Vec2 point) = 0;

    // Reactions that only some boards have; the base does nothing.
    /// A power-up item released from a square is on its way down: it is brought home too.
    virtual void AddPowerUpsNumber();
    /// A bomb goes off at (row, col).
    virtual void BomActive(int row, int col) { (void)row; (void)col; }
    /// The double ring was switched on or has run out.
    virtual void ActiveDouble(bool active) { (void)active; }
    /// The trajectory ring was switched on or has run out.
    virtual void ActiveTrajectory(bool active) { (void)active; }
    /// The lowest row holding a block, or -1.
    virtual int lastRow() const = 0;

    /// Touch handlers of the board's one-by-one listener: aim from the launcher while `AIMING`
    /// (the guide shows the path), fire on release; while `POWER_UP` the touch goes to the
    /// power-up (`onPowerUpTouch`).
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    /// Fast forward is due: offered when the board has an offer and the automatic setting is
    /// off, else started at once while a volley flies.
    void enableFastForward();
    /// The fast-forward button (or a double tap): raises the time scale for this volley.
    void fastForwardClickEventListener();
    /// The next button: drops the balls not yet fired.
    void onNextButton();
    /// One pickup has reached the launcher; after the last the balls gained join the volley and
    /// the volley ends.
    void onEndCollect();
    /// Takes up the current skin's picture and radius on the launcher, the +1 ball pickups, the
    /// guide and the pool.
    virtual void changeOrbixType();

    /// A power-up wants to start: only while aiming; the guide hint goes, then `paid` (the
    /// power-up's own condition and its price) decides. True when the board is now busy with it
    /// (`POWER_UP`, then `onPowerUpBegan`).
    bool beginPowerUp(const std::function<bool()>& paid);
    /// The power-up's effect has played: the game-over line goes when the lowest block stands
    /// above `DANGER_ROW` or no block is left, then `onPowerUpEnded` (with whether it emptied the
    /// board).
    void endPowerUp();
    /// A power-up that left the blocks as they were (add balls) has played: the board waits for
    /// an aim again, with nothing saved.
    void returnToAim();

    /// The name of the board's state as the state dump shows it ("AIMING").
    virtual const char* stateName() const;
    /// What the board is doing, for the state dump: the counts of the volley, the launcher, the
    /// hits and breaks, the state, the skin id and `rect`, where the board is on screen ([x, y, w,
    /// h], points); a mode adds its own (its grid and pickups).
    virtual void describe(engine::ValueMap& state) const;
    /// True when the board waits for an aim, or has stopped with its rows at rest.
    virtual bool isSettled() const;
    /// True when the pause popup may open over the board now.
    virtual bool acceptsPause() const { return true; }

    int getState() const { return _state; }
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
    /// Balls gained and pickups still to come home this volley.
    int getBallsGained() const { return _pickups.getBallsGained(); }
    int getPendingCollects() const { return _pickups.getPending(); }
    /// Add-balls power-ups used since the last shot (the power-up effects raise it).
    int getAddBallUses() const { return _addBallUses; }
    void setAddBallUses(int uses) { _addBallUses = uses; }
    /// Time scale while fast-forwarding: `TIME_SCALE` × (1 + the skin's speed bonus).
    float getFastScale() const { return _fastScale; }
    /// Fast forward is running for this volley.
    bool isFastForwardOn() const { return _fastForwardOn; }
    /// The offer's buttons, or null on a board without an offer.
    engine::ui::Button* getTapCatcher() const;
    engine::ui::Button* getFastForwardButton() const;
    engine::ui::Button* getNextButton() const;

protected:
    BaseGame();
    /// The common set-up, which a mode's factory runs first; false only when the layer cannot
    /// be made.
    bool initBoard(const BoardSettings& settings = {});
    /// Puts the fast-forward offer on the board, its buttons at `place`; false when a picture is
    /// missing.
    bool createFastForwardOffer(engine::Vec2 place);
    /// Starts taking touches and frame updates: the board is ready to play its turns.
    void startTurns();

    // The hooks of the mode.
    /// A touch has started to aim; the guide shows.
    virtual void onAimStarted() {}
    /// A release would fire along `direction` (a valid aim, unit vector): the direction the volley
    /// takes, or nothing to refuse the shot.
    virtual std::optional<engine::Vec2> takeShot(engine::Vec2 direction) { return direction; }
    /// A volley has just started.
    virtual void onVolleyStarted() {}
    /// The last ball is home and every pickup with it (the balls gained already counted): the
    /// mode's turn change.
    virtual void onVolleyEnded() = 0;
    /// The turn change begins (`beginTurnChange`).
    virtual void onTurnChange() {}
    /// The board waits for an aim again (`turnReady`).
    virtual void onTurnReady() {}
    /// A volley has been paused.
    virtual void onVolleyPaused() {}
    /// The last ball is home: what else the mode brings home flies to `target`, each calling
    /// `onEndCollect` on arrival.
    virtual void returnReleasedItems(engine::Vec2 target) { (void)target; }
    /// A power-up has taken the board (`beginPowerUp`).
    virtual void onPowerUpBegan() {}
    /// A touch let go at the board point `point` while a power-up holds the board (the hammer's
    /// target).
    virtual void onPowerUpTouch(engine::Vec2 point) { (void)point; }
    /// A power-up's effect has played (`endPowerUp`); `boardEmptied` when no block is left.
    virtual void onPowerUpEnded(bool boardEmptied) { (void)boardEmptied; }
    /// The shot along `direction` (a unit vector): the volley's counters, `SHOOTING`, the undo offered, then `onVolleyStarted`.
    void shoot(engine::Vec2 direction);
    /// Fixed-step phase: counts the fire interval and fires the next ball when due
    /// (`onShoot()`); keeps the label and launcher hidden once every ball is out.
    void fireDueBall();
    /// Fixed-step phase: 1/60 s of flight for every flying ball of the board, in the order the
    /// balls were made, the board hearing their contacts; then the world's step of its pieces.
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
    /// Ends a volley that has touched nothing solid for too long: its balls leave the board.
    void forceEndVolley();
    /// The balls of the volley on this board (flying or on their way home).
    std::vector<Ball*> volleyBalls() const;
    /// Shows the landing marker under `ball` when it comes down on the floor (`other`) before any
    /// ball of the volley is home: the first ball down fixes where the next volley starts.
    void markLanding(Ball* ball, engine::Node* other);
    /// A ball hit `item`: dropped, one ball gained, to be brought home; ignored once inactive.
    void hitBallItem(BallItem* item);
    /// The last ball is home: `COLLECTING`, and every dropped pickup flies to the landing marker.
    void collectPickups();
    /// Fast forward for the rest of the volley; `fromPlayer` when asked for on the board.
    void startFastForward(bool fromPlayer);
    /// Takes the fast-forward offer off the board.
    void stopFastForwardOffer();
    /// The fast-forward scale of the current skin, fast forward off.
    void takeSkinSpeed();
    /// Takes up the profile's skin when it differs from the board's.
    void followCurrentSkin();
    /// The turn change's common part: the volley's hits start again, normal speed, no fast-forward
    /// offer, then `onTurnChange`, and the ball-count label shows the volley size.
    void beginTurnChange();
    /// The launcher at the landing marker (kept inside the walls) and shown, the marker hidden.
    void prepareLauncher();
    /// `AIMING` again, then `onTurnReady`.
    void turnReady();
    /// `x` kept between the walls for the board's ball radius.
    float clampLauncherX(float x) const;
    /// The radius the board's balls are drawn and fired at, design units.
    float ballRadius() const { return _skinRadius * _settings.ballScale; }
    /// A block's number label: "0" at `fontSize` in the in-game colour, on the labels layer; null
    /// when the font is missing.
    engine::Label* createBlockLabel(float fontSize);
    /// A square of side `size` with its number label at `fontSize`, shown at cell (row, col) on the
    /// blocks layer; null when it cannot be made.
    Square* createSquareAt(int row, int col, float size, float fontSize);
    /// The +1 ball pickups of the board are among the children of `layer`.
    void addPickupLayer(engine::Node* layer) { _pickups.addLayer(layer); }

    BoardSettings _settings;
    BoardScreen* _screen = nullptr;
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
    BallSweep _sweep{nullptr};
    /// The balls a step flies, kept to spare an allocation every step.
    std::vector<Ball*> _flying;
    BodyChanges _bodyChanges;
    int _state = STOPPED;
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
    PickupReturn _pickups;
    std::unique_ptr<FastForwardOffer> _fastForwardOffer;
    float _fastScale = TIME_SCALE;
    bool _fastForwardOn = false;
    bool _volleyPaused = false;
    int _addBallUses = 0;

private:
    void createBoardArt();
    void createLaunchMarkers();
    void createGuideHint();
    void registerTouches();
    /// Puts the light effect under the board point `position`.
    void placeLight(engine::Vec2 position);
};
