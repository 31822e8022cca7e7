#pragma once

#include "board/BaseGame.hpp"
#include "modes/puzzle/Map.hpp"
#include "powerups/PowerUpBoard.hpp"
#include "powerups/PowerUpEffects.hpp"

#include <memory>
#include <optional>
#include <vector>

class Brick;
class Item;
class Laser;
class PuzzleScreen;
class Square;
class Triangle;
struct PuzzleSave;

/// The board of Puzzle mode: a fixed stage of the stage file enters a 10 × 9 grid from the top,
/// one stage row per turn; the player wins by breaking every block of the stage (one to three
/// stars by the score) and loses when a block is about to enter the bottom row. Every cell has a
/// pooled square, triangle and brick, shown while they hold a value; pickups, lasers, rotating
/// obstacles and rocks are items in the item layer, bombs icons in the bomb layer. The volley
/// never ends by itself: the collect button ends it. The stage in progress is saved at every turn
/// change and taken up again when the board is built. The shared turn is the base's; the
/// power-ups (`PowerUpEffects`) act on all three kinds of block.
class PuzzleGame : public BaseGame, public PowerUpBoard {
public:
    static constexpr int ROWS = 10;
    static constexpr int COLUMNS = 9;
    /// Cell pitch and the centre of cell (0, 0), design units.
    static constexpr float CELL_SIZE = 138.0f;
    static constexpr float GRID_ORIGIN_X = 88.0f;
    static constexpr float GRID_ORIGIN_Y = 276.0f;
    /// Side of blocks, rotating obstacles and rocks, design units.
    static constexpr float PIECE_SIZE = 132.0f;
    /// Number sizes of squares and bricks, and of triangles.
    static constexpr float SQUARE_FONT_SIZE = 60.0f;
    static constexpr float TRIANGLE_FONT_SIZE = 40.0f;
    /// Balls, pickups and the launcher markers are drawn at this share of the skin's radius.
    static constexpr float BALL_SCALE = 0.8f;
    /// Balls of a stage before any bonus.
    static constexpr int BASE_BALLS = 50;
    /// Where stage rows enter, and the board rows a fresh stage is built on before its first turn
    /// change (stage rows 0–7 on board rows 2–9).
    static constexpr int ENTRY_ROW = ROWS - 1;
    static constexpr int FIRST_BUILT_ROWS = 8;
    /// The losing row is the one under this; these two rows show the game-over line.
    static constexpr int LOSING_ROW = 1;
    static constexpr int DANGER_ROWS[2] = {2, 3};
    static constexpr float GAME_OVER_LINE_Y = 330.0f;
    /// Length of the row slide, seconds.
    static constexpr float SLIDE_SECONDS = 0.5f;
    /// Seconds between the last block breaking mid-volley (or the collect button) and what follows.
    static constexpr float RECALL_SECONDS = 1.0f;
    /// Seconds of game time after the shot when fast forward starts.
    static constexpr float FAST_FORWARD_DELAY = 8.0f;
    /// Points of the k-th block broken in a turn: `BLOCK_POINTS` × k.
    static constexpr int BLOCK_POINTS = 10;
    /// The tutorial shot: only an aim strictly between these angles (radians) fires, and it fires
    /// along `TUTORIAL_DIRECTION` (cos and sin of 0.72 rad).
    static constexpr float TUTORIAL_ANGLE_MIN = 0.45f;
    static constexpr float TUTORIAL_ANGLE_MAX = 0.9f;
    static constexpr engine::Vec2 TUTORIAL_DIRECTION{0.7518057f, 0.6593847f};
    /// Where the guide hint shows in the tutorial, design units.
    static constexpr engine::Vec2 TUTORIAL_HINT_POSITION{1080.0f, 300.0f};
    /// The power-up panel is drawn at this scale, clear of the grid's top rows.
    static constexpr float POWER_UP_PANEL_SCALE = 0.7f;
    /// Settings key: the first play of stage 0 is still to come (true by default).
    static constexpr const char* FIRST_TUTORIAL_KEY = "ftc";
    /// Leaderboard of the stars of every won stage (a build setting).
    static const char* const STAR_LEADERBOARD;

    /// How a decided stage ended, and what it wrote.
    struct Outcome {
        bool won = false;
        int stars = 0;        ///< 1–3 for a win, 0 for a loss
        bool rewarded = false; ///< a first win or more stars than before
    };

    /// A Puzzle board of stage `stage` (from 0; past the stage file's end the last stage) started
    /// with `bonus` extra balls, for `screen` (may be null: nobody is told anything). It takes up
    /// the stage in progress of the same stage when there is one. Null when the stage cannot be
    /// loaded (no stage file, a damaged stage, a negative index) or set-up fails.
    static engine::RefPtr<PuzzleGame> create(PuzzleScreen* screen, int stage, int bonus);
    /// As above with the stage already read.
    static engine::RefPtr<PuzzleGame> create(PuzzleScreen* screen, std::unique_ptr<orbix::Map> map, int bonus);

    /// Stars of a win with `score` on a stage of `blocks` blocks: 3 from the three-star points on,
    /// 2 from the two-star points, else 1.
    static int starsFor(int score, int blocks);

    // Operations of the board.
    /// A ball is home; ignored once the volley is decided or being ended by the collect button.
    void ReduceBall() override;
    /// The undo: a new screen of this stage, which resumes the save of this turn's start.
    void Replay() override;
    void onHit() override;
    engine::Vec2 CellToPixel(int row, int col) override;
    engine::Vec2 PixelToCell(engine::Vec2 point) override;
    void ballContact(Ball* ball, engine::Node* other) override;
    /// Breaks the four neighbours of a bomb that went off at (row, col).
    void BomActive(int row, int col) override;
    int lastRow() const override;
    const char* stateName() const override;
    /// Also the stage, its rows, the grid, the blocks and items, the power-ups, and the outcome
    /// once decided.
    void describe(engine::ValueMap& state) const override;
    /// Aiming, or decided with the outcome written.
    bool isSettled() const override;
    /// Not once the stage is decided: the win is written a second later, and a pause popup
    /// then could erase it.
    bool acceptsPause() const override { return _state != STOPPED; }

    // What the power-ups ask of the board: each cell's square, triangle and brick.
    int powerUpRows() const override { return ROWS; }
    int powerUpColumns() const override { return COLUMNS; }
    /// The blocks of the cell holding a value, but a frozen brick: it takes no break until the
    /// turn ends, so the hammer does not take it as a target either.
    std::vector<Block*> blocksAt(int row, int col) const override;
    /// Every triangle and brick, rows from 0 and each cell's triangle then brick; then every square.
    std::vector<Block*> quakeOrder() const override;
    /// The block breaks as a ball would break it: a square sets off its bomb and loses the icon,
    /// an intact brick freezes.
    void breakByPowerUp(Block* block, bool withSound) override;
    /// Each use adds a fifth of the owned balls, rounded up, to the volley as it stands (it is
    /// never lowered at a shot on this board).
    void addBallsToVolley() override;
    /// The power-ups and their panel.
    PowerUpEffects* getPowerUps() const { return _powerUps.get(); }

    // The turn and the stage.
    /// Places what stage cell (stageRow, stageCol) holds at board cell (row, col).
    void buildCell(int row, int col, int stageRow, int stageCol);
    /// The turn change: the loss and win tests, the rows one cell down, the next stage row in, the
    /// slide and the save.
    void nextLevel();
    /// End of the row slide: the board waits for an aim.
    void onEndNextLevel();
    /// The collect button: the volley ends a second later, every ball recalled.
    void ForceNextLevel();
    /// The stage is won: the save erased, the stars and the progress written, the congratulation
    /// in the tutorial.
    void gameWin();
    /// The stage is lost: the save erased.
    void gameOver();
    /// Writes the stage in progress.
    void saveGame();
    /// Takes up the saved stage of this stage; false (board untouched) when there is none.
    bool loadGame();

    int getStage() const { return _map->Level(); }
    const orbix::Map& getMap() const { return *_map; }
    int getBonusBalls() const { return _bonusBalls; }
    int getRowsLoaded() const { return _rowsLoaded; }
    int getScore() const { return _score; }
    bool isTutorial() const { return _tutorial; }
    bool isTutorialShotPending() const { return _tutorialShotPending; }
    const std::optional<Outcome>& getOutcome() const { return _outcome; }
    Square* getSquare(int row, int col) const { return _squares[row][col]; }
    Triangle* getTriangle(int row, int col) const { return _triangles[row][col]; }
    Brick* getBrick(int row, int col) const { return _bricks[row][col]; }
    engine::Node* getItemLayer() const { return _itemLayer; }
    engine::Node* getLaserLayer() const { return _laserLayer; }
    engine::Node* getBombLayer() const { return _bombLayer; }
    engine::Sprite* getTutorialPicture() const { return _tutorialPicture; }
    /// The items still in play, in the order of the item layer.
    std::vector<Item*> activeItems() const;
    /// The header's star bar: score ÷ the stage's three-star points.
    float progress() const;

private:
    PuzzleGame() = default;
    bool init(PuzzleScreen* screen, std::unique_ptr<orbix::Map> map, int bonus);
    bool createPools();
    void createLayers();
    void startTutorial();
    /// The stage's first rows on the board and the first turn change.
    void startStage();

    // The turn's hooks.
    std::optional<engine::Vec2> takeShot(engine::Vec2 direction) override;
    void onVolleyStarted() override;
    void onVolleyEnded() override;
    void onAimStarted() override;
    void onTurnChange() override;
    void onTurnReady() override;
    void onPowerUpTouch(engine::Vec2 point) override;
    /// An emptied board runs the turn change (which may decide the stage); otherwise the stage
    /// is saved and the board aims again.
    void onPowerUpEnded(bool boardEmptied) override;

    void fireLaser(Laser* laser);
    /// The last block broke during a volley: every ball recalled, the win a second later.
    void winMidVolley();
    /// Recalls every ball in flight.
    void recallBalls();
    /// End of the collect button's second: the volley ends with no ball left to count.
    void endForcedVolley();
    /// Decided: `STOPPED`, normal speed, the footer's buttons gone.
    void finish();
    void hideFooterButtons();
    bool isRowOccupied(int row) const;
    bool isStageCleared() const;
    void shiftRows();
    void moveItemsDown();
    void loadStageRow();
    void slideLayers();
    void showRows();
    /// Points of a turn's `broken` blocks: 10 + 20 + … + 10 × broken.
    static int turnPoints(int broken);
    /// The score from the blocks broken this turn; true when it changed.
    bool updateScore();
    void showScore();
    void addItem(const engine::RefPtr<Item>& item, int row, int col);
    void attachBomb(int row, int col);
    void removeBomb(Square* square);
    /// Blocks broken since the last count went to "bbc".
    void countBrokenBlocks();
    void applySave(const PuzzleSave& save);

    PuzzleScreen* _puzzleScreen = nullptr;
    std::unique_ptr<orbix::Map> _map;
    Square* _squares[ROWS][COLUMNS] = {};
    Triangle* _triangles[ROWS][COLUMNS] = {};
    Brick* _bricks[ROWS][COLUMNS] = {};
    engine::Node* _laserLayer = nullptr;
    engine::Node* _itemLayer = nullptr;
    engine::Node* _bombLayer = nullptr;
    engine::Sprite* _tutorialPicture = nullptr;
    bool _tutorial = false;
    bool _tutorialShotPending = false;
    int _bonusBalls = 0;
    int _rowsLoaded = 0;
    int _scoreAtTurnStart = 0;
    int _score = 0;
    int _brokenAtTurnStart = 0;
    int _brokenThisVolley = 0;
    int _brokenCounted = 0;
    bool _endingVolley = false;
    std::optional<Outcome> _outcome;
    std::unique_ptr<PowerUpEffects> _powerUps;
};
