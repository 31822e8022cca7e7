#pragma once

class StateDump;

/// Adds the sections of the Hundred-balls popups to `dump`, each present while its popup is open
/// on the screen on show:
///   `betPopup` `enabled`: the bets whose buttons can be pressed, ascending;
///   `rules`    `lines` (the five rule texts), `dontShow` (the box is ticked), `close` (it has its
///              close button);
///   `results`  `value` and `best` (the hits and "Best N"), `blocks`, `total`, `bonus`, as shown;
///   `notice`   the not-enough-coins notice's text.
void addHundredStateSections(StateDump& dump);
