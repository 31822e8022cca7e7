#pragma once

#include "board/BoardScreen.hpp"

class PuzzleGame;

/// What the Puzzle board tells its screen beyond what every board does: the header's stage panel
/// (stage number, rows still to come, the star bar), the footer's collect button, and a new
/// Puzzle screen in place of this one, and the popups of a decided stage.
class PuzzleScreen : public virtual BoardScreen {
public:
    /// "Stage: n" (`stage` counted from 1).
    virtual void showStage(int stage) = 0;
    /// The stage rows still to come; below 1 the count is hidden.
    virtual void showRows(int rows) = 0;
    /// The star bar at `progress` (score ÷ the three-star points).
    virtual void showProgress(float progress) = 0;
    /// The collect button, which ends the volley, is offered or not any more.
    virtual void showCollectButton() = 0;
    virtual void hideCollectButton() = 0;
    /// A new Puzzle screen of stage `stage` (from 0) with `bonus` balls in place of this one.
    virtual void openPuzzleGame(int stage, int bonus) = 0;
    /// `game` has won stage `stage` (from 0) with `stars`; `rewarded` when the win pays, `hasNext`
    /// when a stage follows: its win popup.
    virtual void showPuzzleWin(PuzzleGame& game, int stage, int stars, bool rewarded, bool hasNext) = 0;
    /// `game` has lost stage `stage`, played with `bonus` extra balls: its lose popup.
    virtual void showPuzzleLose(PuzzleGame& game, int stage, int bonus) = 0;

protected:
    ~PuzzleScreen() = default;
};
