#pragma once

/// What the boards' shared turn does differently by mode only in a number or a flag; each board
/// hands its own to `BaseGame::initBoard`.
struct BoardSettings {
    /// Balls, the launcher markers and the pickups of the board are drawn and fired at this share
    /// of the skin's radius.
    float ballScale = 1.0f;
    /// A volley that has touched nothing solid for a while is ended by the board (else only the
    /// player can end it).
    bool endsIdleVolley = true;
    /// The footer offers the undo from every shot on.
    bool showsUndo = false;
};
