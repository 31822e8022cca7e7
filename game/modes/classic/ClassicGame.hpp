#pragma once

#include "board/BaseGame.hpp"
#include "modes/classic/ClassicState.hpp"
#include "powerups/PowerUpBoard.hpp"
#include "powerups/PowerUpEffects.hpp"

#include <array>
#include <memory>
#include <string>
#include <vector>

class CoinItem;
class ClassicScreen;
class Item;
class Ring;
class Square;
struct ClassicSave;

/// The board of the endless Classic mode: an 8 × 7 grid of numbered squares, the launcher, the
/// +1 ball and coin pickups of the rows, the double and trajectory pickups with their launcher
/// rings, and the turn loop: aim with a drag, release to fire the volley, let it play out, bring
/// the pickups home, then advance the rows one cell, generate a new top row and save the turn.
/// A board clear pays a coin on every empty cell and writes a checkpoint. The shared turn is the
/// base's (`BaseGame`); this board adds its grid, rows, levels, the clear, its pickups and its
/// save. The power-up panel shows while the board aims and during a power-up; the power-ups
/// (`PowerUpEffects`) act on the squares. The game screen holds the board; the squares and
/// pickups are nodes of the board.
class ClassicGame : public BaseGame, public PowerUpBoard {
public:
    /// Rows and columns of the grid; row 0 is at the bottom, row 7 is where new blocks appear.
    static constexpr int ROWS = 8;
    static constexpr int COLUMNS = 7;
    /// Cell pitch and the centre of cell (0, 0), design units.
    static constexpr float CELL_SIZE = 180.0f;
    static constexpr float GRID_ORIGIN_X = 100.0f;
    static constexpr float GRID_ORIGIN_Y = 180.0f;
    /// Size of a square and of its number, design units.
    static constexpr float SQUARE_SIZE = 160.0f;
    static constexpr float SQUARE_FONT_SIZE = 60.0f;
    /// Drawing order of the double and trajectory icons, above the squares and their numbers.
    static constexpr int ICON_Z_ORDER = 50;
    /// Height of the game-over line, design units.
    static constexpr float GAME_OVER_LINE_Y = 270.0f;

    /// Chance that a (k+1)-th square joins a new row, by level: 10 or below, 11 to 50, 51 and above.
    static constexpr std::array<float, 6> PROBABILITY_SQUARE_TUTORIAL{1.0f, 1.0f, 0.3f, 0.0f, 0.0f, 0.0f};
    static constexpr std::array<float, 6> PROBABILITY_SQUARE_EASY{1.0f, 1.0f, 0.8f, 0.5f, 0.2f, 0.0f};
    static constexpr std::array<float, 6> PROBABILITY_SQUARE{1.0f, 1.0f, 0.8f, 0.7f, 0.6f, 0.5f};
    /// Highest level of the tutorial table and of the easy table.
    static constexpr int TUTORIAL_TABLE_LEVEL = 10;
    static constexpr int EASY_TABLE_LEVEL = 50;
    /// Chance of the double and of the trajectory pickup in a new row.
    static constexpr float PROBABILITY_POWER_UP = 0.1f;
    /// A new row carries a coin when a draw exceeds this.
    static constexpr float PROBABILITY_COIN = 0.5f;
    /// Most squares of a new row with and without a coin.
    static constexpr int MAX_SQUARES_WITH_COIN = 5;
    static constexpr int MAX_SQUARES = 6;

    /// Seconds of game time after the last ball of a small volley before fast forward is offered.
    static constexpr float FAST_FORWARD_DELAY = 10.0f;
    /// Volleys from this size on offer fast forward when half their balls are out.
    static constexpr int FAST_FORWARD_HALF_VOLLEY = 50;
    /// Volleys from this size on offer it after `FAST_FORWARD_LATE_BALLS` balls.
    static constexpr int FAST_FORWARD_LATE_VOLLEY = 500;
    static constexpr int FAST_FORWARD_LATE_BALLS = 250;
    /// Length of the row slide, seconds.
    static constexpr float SLIDE_SECONDS = 0.5f;

    /// A grid cell.
    struct RowCol {
        int row;
        int col;
    };

    /// A Classic board for `screen` (may be null: then nobody is told anything, and collected
    /// coins are not paid, since the screen pays them). It restores the current save, else the
    /// checkpoint (raised by `startBonus` levels, blocks and balls, and written as the current
    /// save), else starts a new game at level `startBonus` + 1 with `startBonus` + 1 balls. A
    /// tutorial game ends after level 10. Null when set-up fails.
    static engine::RefPtr<ClassicGame> create(ClassicScreen* screen, int startBonus, bool isTutorial);

    // Operations of the board.
    /// The undo: opens a new Classic screen, which restores the save of the start of this turn.
    void Replay() override;
    void onHit() override;
    /// Fires the next ball; fast forward is offered when the volley's trigger is reached.
    void onShoot() override;
    engine::Vec2 CellToPixel(int row, int col) override;
    engine::Vec2 PixelToCell(engine::Vec2 point) override;
    void ballContact(Ball* ball, engine::Node* other) override;
    /// Volley size from the balls owned, the add-balls uses and the double ring; shown on the label.
    void ActiveDouble(bool active) override;
    /// Switches the guide's longer preview through blocks.
    void ActiveTrajectory(bool active) override;
    /// Also the ring around the launcher takes the new size.
    void changeOrbixType() override;
    /// The lowest row holding a block, or -1.
    int lastRow() const override;
    const char* stateName() const override;
    /// Also the level, the grid, the pickups and icons with their cells, and the power-ups.
    void describe(engine::ValueMap& state) const override;

    // What the power-ups ask of the board: its squares, row by row from row 0.
    int powerUpRows() const override { return ROWS; }
    int powerUpColumns() const override { return COLUMNS; }
    std::vector<Block*> blocksAt(int row, int col) const override;
    std::vector<Block*> quakeOrder() const override;
    /// The square's icon vanishes with it: taken away first, then the square breaks.
    void breakByPowerUp(Block* block, bool withSound) override;
    /// The volley from the balls owned, the add-balls uses and the double ring.
    void addBallsToVolley() override;
    /// The power-ups and their panel.
    PowerUpEffects* getPowerUps() const { return _powerUps.get(); }

    /// Per-frame work: the board's frame (the fixed steps), the coins they collected and, while
    /// aiming, the ring timers.
    void update(float dt) override;

    /// The turn change: level + 1, loss test, rows one cell down, a new top row, the pickups,
    /// the slide and the save (and the checkpoint after a board clear).
    void nextLevel();
    /// Shows the level in the header and keeps the best level.
    void updateLevel();
    /// True when no square holds a block.
    bool isGotClearStage() const;
    /// Starts the board-clear banner; its end pays the coin bonus and advances.
    void showClearStage();
    /// End of the banner: a coin on every empty cell without a pickup.
    void onFinishShowClearText();
    /// End of the bonus: hides the banner and advances (which writes the checkpoint).
    void onFinishShowBonus();
    /// The new top row for the current level: the +1 ball pickup (not in a new game's first
    /// row), the coin and the squares.
    void generateRow();
    /// Puts one block in a free top-row column other than `skipA` and `skipB`; false when none.
    bool randomSquare(int skipA, int skipB);
    /// Places the double pickup in a random square (one row in ten); true when placed.
    bool randomDoubleItem();
    /// Places the trajectory pickup in a random square without an item (one row in ten, and
    /// always in a new game's first row); true when placed.
    bool randomTrajectoryItem();
    /// End of the row slide: the board waits for an aim.
    void onEndNextLevel();

    /// Writes the board to `fileName` in the writable folder.
    void saveGame(const std::string& fileName);
    /// Restores the board from `fileName` in the writable folder; false (board untouched) when
    /// that file holds no complete save.
    bool loadGame(const std::string& fileName);
    /// Rewrites the coin list of the current save with the coins still on the board.
    void saveCoins();
    /// Erases the current save and ends the game: the game-over popup opens over the screen
    /// (the congratulation popup in the tutorial). The board stays stopped.
    void gameOver();
    /// A paid continue: empties rows 1 and 2 and advances.
    void Continue();

    /// The table of square chances for `level`.
    static const std::array<float, 6>& squareTableForLevel(int level);

    Square* getSquare(int row, int col) const { return _squareGrid[row][col]; }
    engine::Node* getBallItemLayer() const { return _ballItemLayer; }
    engine::Node* getCoinLayer() const { return _coinLayer; }
    Ring* getRing() const { return _ring; }
    engine::Sprite* getDoubleIcon() const { return _doubleIcon.get(); }
    engine::Sprite* getTrajectoryIcon() const { return _trajectoryIcon.get(); }
    engine::Sprite* getCheckpointIcon() const { return _checkpointIcon; }
    bool isNewGamePending() const { return _newGamePending; }
    bool isSaveCheckpointPending() const { return _saveCheckpointPending; }
    int getBestLevel() const { return _bestLevel; }
    int getBestHit() const { return _bestHit; }
    int getStartBonus() const { return _startBonus; }
    bool isTutorial() const { return _isTutorial; }
    /// The +1 ball pickups and coins still in play, in the order of their layers.
    std::vector<Item*> activePickups() const;

private:
    ClassicGame() = default;
    bool init(ClassicScreen* screen, int startBonus, bool isTutorial);

    // Set-up.
    bool createGrid();
    void createPickupLayers();
    bool createIcons();
    /// The current save, else the checkpoint with the start bonus, else a new game.
    void restoreOrStart();
    void startNewGame();
    /// Adds the start bonus to the balls owned and fired, and shows the level and the count.
    void addStartBonus();

    // The turn's hooks.
    /// The ring and the power-up panel go while the volley flies; the shot is counted.
    void onVolleyStarted() override;
    /// The last ball is home and every pickup is collected: the clear sequence or the advance.
    void onVolleyEnded() override;
    /// The ring and the power-up panel show again.
    void onTurnReady() override;
    /// The power-up panel folds away.
    void onAimStarted() override;
    /// The power-up panel is folded and hidden while the rows move.
    void onTurnChange() override;
    /// The hammer's target.
    void onPowerUpTouch(engine::Vec2 point) override;
    /// A record volley's best hit is written.
    void onVolleyPaused() override;
    /// The double and trajectory icons released during the volley fly home.
    void returnReleasedItems(engine::Vec2 target) override;
    /// Emptied: the panel goes and the board-clear sequence runs (the next advance writes the
    /// checkpoint); else the turn is saved and the board aims again.
    void onPowerUpEnded(bool boardEmptied) override;

    // The volley.
    /// Offers fast forward when the shot just fired reaches the volley's trigger.
    void checkFastForwardTrigger();
    /// A ball touched `coin`: taken off the board now, paid at the end of the frame.
    void collectCoin(CoinItem* coin);
    /// Pays the coins collected during this frame's steps and writes the save's coin list, once
    /// for all of them.
    void payCollectedCoins();
    void collectIcon(engine::Sprite* icon, engine::Vec2 target);

    // The turn change.
    void addBrokenBlocksToQuest();
    bool isRowOccupied(int row) const;
    void submitScores();
    /// The guide length and the fast-forward speed of the current level and skin.
    void takeSkinStats();
    void shiftRows();
    void updateRings();
    void detachIcons();
    void slideRows();
    void slideIcon(engine::Sprite* icon);
    /// The squares that can take a pickup icon, row-major from row 0.
    std::vector<RowCol> iconCandidates(bool withoutItem) const;
    bool placeIcon(engine::Sprite* icon, bool withoutItem);
    bool hasPickupAt(int row, int col) const;
    void addCoinAt(int row, int col, bool withEffect);
    void addBallItemAt(int row, int col);

    // Saving.
    /// Restores the board from a complete save.
    void applySave(const ClassicSave& save);
    void removePickups();

    /// Writes the store when the best hit count has changed since it was last written.
    void saveBestHit();
    /// The best level and best hit count on the screen.
    void showBests();
    /// Opens the popup that ends the game: the congratulation in the tutorial, else the game over.
    void showEndPopup();
    /// Puts `icon` in the square at (row, col), back on the board if a square took it off.
    void attachIcon(engine::Sprite* icon, int row, int col);

    Square* _squareGrid[ROWS][COLUMNS] = {};
    engine::Node* _ballItemLayer = nullptr;
    engine::Node* _coinLayer = nullptr;
    Ring* _ring = nullptr;
    // Held here as well: a square that loses its item may take the icon off the board.
    engine::RefPtr<engine::Sprite> _doubleIcon;
    engine::RefPtr<engine::Sprite> _trajectoryIcon;
    engine::Sprite* _checkpointIcon = nullptr;
    ClassicScreen* _classicScreen = nullptr;
    std::unique_ptr<PowerUpEffects> _powerUps;
    bool _newGamePending = false;
    bool _saveCheckpointPending = false;
    int _coinsCollected = 0;
    int _bestLevel = 0;
    bool _bestHitUnsaved = false;
    int _startBonus = 0;
    bool _isTutorial = false;
};
