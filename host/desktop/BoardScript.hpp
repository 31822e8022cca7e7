#pragma once

class ScriptDriver;

/// Adds the board's script commands and the `board` section of the state to `driver`:
///   `classic [BONUS]` replace the running screen with a Classic game of start bonus BONUS
///                    (default 0), restored from its save as the Classic page would open it,
///                    and run the frame that brings it on screen;
///   `puzzle STAGE [BONUS]` replace the running screen with a Puzzle game of stage STAGE (from 0)
///                    with BONUS extra balls (default 0), taking up its stage in progress, as the
///                    stage select would open it (game type 3); fails with the reason when the
///                    stage file or the stage cannot be read;
///   `shoot DEG`      touch down, then up, at a point in direction DEG degrees (from the positive x
///                    axis) from the launcher of the board on screen;
///   `settle [S]`     run frames until the board on screen waits for an aim or has stopped, at most
///                    S seconds (default 600); fails when it does not;
///   `board`          what the board on screen says of itself (`BaseGame::describe`): baseBalls,
///                    volley, ballsLeft, ballsOut, launcherX, hits, broken, state, and the mode's own
///                    (Classic: mode, level, score, grid, items; Puzzle: mode, stage, stageTotal,
///                    rows, rowsLoaded, blockTotal, bonus, tutorial, score, gameOverLine, grid,
///                    blocks, items, and outcome, stars, rewarded once decided); left out without
///                    a board;
///   `header`         the game screen's stage panel: stage, rowsTitle, rows, value (each as shown,
///                    "" when hidden) and the stars lit; left out on screens without one.
void registerBoardScript(ScriptDriver& driver);
