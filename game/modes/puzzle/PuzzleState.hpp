#pragma once

#include "board/BoardState.hpp"

/// The name of a Puzzle board's state as the state dump shows it: the shared names, with the
/// stopped state called "FINISHED" (a Puzzle board stops only once its stage is decided).
inline const char* puzzleStateName(int state) {
    if (state == STOPPED) return "FINISHED";
    const char* name = boardStateName(state);
    return name ? name : "UNKNOWN";
}
