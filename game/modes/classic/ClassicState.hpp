#pragma once

#include "board/BoardState.hpp"

/// The Classic board's own state, after the shared ones of `BoardState`.
enum ClassicState : int {
    CLEARING = 5, ///< the board-clear banner and its coin bonus
};

/// The name of `state` as the state dump shows it ("AIMING"), or "UNKNOWN".
inline const char* classicStateName(int state) {
    if (state == CLEARING) return "CLEARING";
    const char* name = boardStateName(state);
    return name ? name : "UNKNOWN";
}
