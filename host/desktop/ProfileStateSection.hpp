#pragma once

class StateDump;

/// Adds the `coins` (the balance) and `skin` (the id of the ball skin in use) sections to `dump`.
void addProfileStateSections(StateDump& dump);
