#pragma once

/// Where a board is in its turn; kept as an integer. These are the states the shared turn knows
/// and more than one board uses; a board adds its own after them (Classic: `CLEARING`).
enum BoardState : int {
    STOPPED = 0,    ///< nothing moves: before the first row, at the end of a game
    AIMING = 1,     ///< waiting for the player to drag and release
    SHOOTING = 2,   ///< a volley is in flight
    ADVANCING = 3,  ///< the rows slide one cell down
    COLLECTING = 4, ///< the last ball is home; pickups fly to the launcher
    POWER_UP = 6,   ///< a power-up effect is waiting for its target or playing
};

/// The name of one of the shared states as the state dump shows it ("AIMING"); null for others.
inline const char* boardStateName(int state) {
    switch (state) {
    case STOPPED: return "STOPPED";
    case AIMING: return "AIMING";
    case SHOOTING: return "SHOOTING";
    case ADVANCING: return "ADVANCING";
    case COLLECTING: return "COLLECTING";
    case POWER_UP: return "POWER_UP";
    default: return nullptr;
    }
}
