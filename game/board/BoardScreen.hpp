#pragma once

#include "engine/base/RefPtr.hpp"

#include <cstdint>

namespace engine {
class Node;
}

/// What a board tells the screen that holds it: the numbers the header and the footer show, the
/// coins a volley collects, the undo offered, the end of a tutorial, the popups
/// and the shockwave of the power-ups. The game screen implements
/// it (and each mode's own screen interface, which adds that mode's end-of-game popups); a board
/// without a screen (tests) tells nobody. The board never reaches the screen's parts itself.
class BoardScreen {
public:
    /// A hit of the volley: `hits` so far of a volley of `volleySize` balls (cheers at the mode's
    /// milestones).
    virtual void showHit(int hits, int volleySize) = 0;
    /// The number the header shows big (the Classic level, the Puzzle score, the coins won).
    virtual void showValue(int64_t value) = 0;
    /// The best hit count of the mode.
    virtual void showBestHit(int hits) = 0;
    /// `coins` picked up on the board: paid to the player and shown.
    virtual void addCoins(int64_t coins) = 0;
    /// The balance may have changed elsewhere (a shop, a video): shown again.
    virtual void updateCoins() = 0;
    /// The undo is offered (from the shot on) or not any more.
    virtual void showUndoButton() = 0;
    virtual void hideUndoButton() = 0;
    /// A tutorial game has ended: its congratulation.
    virtual void showTutorialEnd() = 0;
    /// Puts `popup` over the game (a power-up's notice or help); it takes every touch while open.
    virtual void addPopup(const engine::RefPtr<engine::Node>& popup) = 0;
    /// The quake's shockwave: the board drawn through a ripple for a second (nothing where the
    /// screen has none).
    virtual void PlayEffect() = 0;

protected:
    ~BoardScreen() = default;
};
