#pragma once

class StateDump;

/// Adds the `puzzlePage` section to `dump`, present while the main menu holds its Puzzle page:
/// `stageTotal`, `won` (stages won, as shown), `stars` (their total), `stageLabel` and `starLabel`
/// (the texts shown), and `stages`, one entry per stage in order: `look` ("won", "ready" or
/// "locked"), `stars` (won stages only) and `rect`, the item's place on the screen [x, y, w, h]
/// in points.
void addPuzzlePageStateSection(StateDump& dump);
