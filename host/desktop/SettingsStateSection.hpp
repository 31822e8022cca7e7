#pragma once

class StateDump;

/// Adds to `dump`: `settings` on the settings screen (`sound`, `powerUps`, `fastForward`: true
/// while the switch's on-button is shown), `volume` (the effects volume), `timeScale` (the
/// global time scale) and `platform` (`links`: every link opened, in order; `leaderboardsShown`:
/// how often the leaderboards were asked for).
void addSettingsStateSections(StateDump& dump);
