#pragma once

class StateDump;

/// Adds the `puzzleResult` section to `dump`, present while a Puzzle result popup is open:
/// `kind` ("win" or "lose"), `stage` (its number, from 1), and for a win `stars`, `rewarded`,
/// `reward` (the coins it pays) and `amount` (as shown); `offer`, whether the timed offer (double
/// reward, or replay with three balls more) is shown; `buttons`, the names of the popup's buttons
/// on show, in drawing order.
void addPuzzleResultStateSection(StateDump& dump);
