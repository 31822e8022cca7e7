#pragma once

#include "board/BoardState.hpp"

/// Where the Hundred-balls board is in its one round; kept as an integer like every board state.
enum HundredState : int {
    FINISHED = STOPPED, ///< the volley is over: the round is settled, then its results show
    // AIMING (1) and SHOOTING (2) are the shared states.
    ENTERING = 3, ///< the blocks slide into place at the start
};

/// The name of `state` as the state dump shows it ("ENTERING"), or "UNKNOWN".
inline const char* hundredStateName(int state) {
    switch (state) {
    case FINISHED: return "FINISHED";
    case AIMING: return "AIMING";
    case SHOOTING: return "SHOOTING";
    case ENTERING: return "ENTERING";
    default: return "UNKNOWN";
    }
}
