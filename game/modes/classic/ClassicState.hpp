#pragma once

/// Where the Classic board is in its turn cycle; kept as an integer.
enum ClassicState : int {
    STOPPED = 0,    ///< nothing moves: before the first row, at game over and at the tutorial end
    AIMING = 1,     ///< waiting for the player to drag and release
    SHOOTING = 2,   ///< a volley is in flight
    ADVANCING = 3,  ///< the rows slide one cell down (0.5 s)
    COLLECTING = 4, ///< the last ball is home; pickups fly to the launcher
    CLEARING = 5,   ///< the board-clear banner and its coin bonus
    POWER_UP = 6,   ///< a power-up effect is waiting for its target or playing
};

/// The name of `state` as the state dump shows it ("AIMING"), or "UNKNOWN".
inline const char* classicStateName(int state) {
    switch (state) {
    case STOPPED: return "STOPPED";
    case AIMING: return "AIMING";
    case SHOOTING: return "SHOOTING";
    case ADVANCING: return "ADVANCING";
    case COLLECTING: return "COLLECTING";
    case CLEARING: return "CLEARING";
    case POWER_UP: return "POWER_UP";
    default: return "UNKNOWN";
    }
}
