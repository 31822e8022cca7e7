#pragma once

class StateDump;

/// Adds the `popups` section to `dump`: the names of the popups open over the screen on show,
/// bottom first (e.g. ["PausePopup", "ConfirmRestartPopup"]); an empty list when none is open.
void addPopupStateSection(StateDump& dump);
