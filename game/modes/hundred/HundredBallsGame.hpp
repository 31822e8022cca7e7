#pragma once

#include "board/BaseGame.hpp"
#include "modes/hundred/HundredMaps.hpp"
#include "modes/hundred/HundredRound.hpp"
#include "modes/hundred/HundredState.hpp"

#include "engine/base/RefPtr.hpp"

#include <optional>

namespace engine {
class EventListenerCustom;
}

class HundredScreen;
class Square;

/// The board of Hundred Balls: one of the ten fixed maps on a 9 × 11 grid of numbered squares,
/// and one volley of a hundred balls. Every hit is a point and every broken block twenty; the
/// header shows int(points ÷ 30) × bet as the coins won so far. When the last ball is home (or
/// the volley has touched nothing for 300 steps) the round is settled (`HundredRound`) and, a
/// second later, its results show. The round is also settled when the screen goes before that
/// (the pause popup's "Main Menu", the program closing); its record is kept at pause, in the
/// background and once a second of the volley, so a killed round is settled at the next start.
/// The shared turn is the base's; the maps' text form is `HundredMaps`.
class HundredBallsGame : public BaseGame, public HundredMaps {
public:
    /// Balls, launcher and landing marker are drawn at this share of the skin's radius.
    static constexpr float BALL_SCALE = 0.85f;
    /// Balls of the one volley.
    static constexpr int VOLLEY_SIZE = 100;
    /// Cell pitch and the centre of cell (0, 0), design units.
    static constexpr float CELL_SIZE = 114.0f;
    static constexpr float GRID_ORIGIN_X = 68.0f;
    static constexpr float GRID_ORIGIN_Y = 558.0f;
    /// Size of a square and of its number, design units.
    static constexpr float SQUARE_SIZE = 108.0f;
    static constexpr float SQUARE_FONT_SIZE = 40.0f;
    /// Seconds of the blocks' entrance, from one cell higher.
    static constexpr float ENTER_SECONDS = 0.5f;
    /// Seconds of game time after the shot before the volley speeds up.
    static constexpr float FAST_FORWARD_DELAY = 20.0f;
    /// Seconds between the end of the volley and its results.
    static constexpr float RESULTS_DELAY = 1.0f;
    /// Real seconds between two writes of the round's record during the volley.
    static constexpr float RECORD_INTERVAL = 1.0f;
    /// Sound of the start of a round.
    static constexpr const char* NEW_TURN_SOUND = "Sounds/NewTurn.ogg";

    /// A board for `screen` (may be null: nobody is told anything) at the profile's bet, on a map
    /// drawn at random (or the one `setMapChoice` fixed); its blocks slide in at once. Null when
    /// set-up fails.
    static engine::RefPtr<HundredBallsGame> create(HundredScreen* screen);

    /// Every later board plays map `map` (0–9) instead of the drawn one, the draw still made so
    /// that the other draws stay as they were; nothing: the drawn map again.
    static void setMapChoice(std::optional<int> map);
    static std::optional<int> getMapChoice();

    /// The entrance: the blocks and their numbers slide down one cell into place (`ENTERING`),
    /// then `onEndStartGame`.
    void startGame();
    /// The blocks are in place: the board waits for the aim.
    void onEndStartGame();

    // Operations of the board.
    /// Nothing: a round is played once.
    void Replay() override {}
    /// The whole round holds still: the volley with its balls (as every board), and the entrance
    /// and the wait for the results as well. The record is written.
    void Pause() override;
    void Resume() override;
    /// The footer's hit count, the coins won so far in the header, the best hit count.
    void onHit() override;
    /// Fires the next ball; the first one marks the round as played.
    void onShoot() override;
    engine::Vec2 CellToPixel(int row, int col) override;
    engine::Vec2 PixelToCell(engine::Vec2 point) override;
    void ballContact(Ball* ball, engine::Node* other) override;
    int lastRow() const override;
    const char* stateName() const override;
    /// Also the mode, the map, the bet, the coins shown and the grid (9 rows from the bottom).
    void describe(engine::ValueMap& state) const override;
    /// The frame, and the record once a second of the volley.
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    /// The screen goes for good: a round not settled yet is settled now.
    void cleanup() override;

    /// Settles the round once (`HundredRound::settle` with what this board has seen); later calls
    /// do nothing. The header shows the balance again.
    void settleRound();

    /// What the round has done so far.
    HundredRound::Progress progress() const;
    /// int(points ÷ 30) × bet: the coins the header shows.
    int64_t coinsSoFar() const;
    int getMapIndex() const { return _mapIndex; }
    int getBet() const { return _bet; }
    bool isRoundSettled() const { return _settled; }
    bool hasBallFlown() const { return _ballFlown; }
    int getBestHit() const { return _bestHit; }
    Square* getSquare(int row, int col) const { return _squares[row][col]; }

private:
    HundredBallsGame() = default;
    bool init(HundredScreen* screen);
    bool createGrid();
    void fillMap();

    void onVolleyStarted() override;
    void onVolleyEnded() override;
    void onVolleyPaused() override;
    void showResults();
    /// Writes the round's record when a round is being played.
    void keepRecord();
    /// Holds or releases what moves outside a volley: the board's delays and the entrance.
    void holdStill(bool still);

    Square* _squares[ROWS][COLUMNS] = {};
    HundredScreen* _hundredScreen = nullptr;
    int _mapIndex = 0;
    int _bet = 0;
    bool _ballFlown = false;
    bool _settled = false;
    bool _heldStill = false;
    float _recordClock = 0.0f;
    engine::RefPtr<engine::EventListenerCustom> _backgroundListener;
};
