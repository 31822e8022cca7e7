#pragma once

class StateDump;

/// Adds the `menu` section to `dump`, present while the main menu is on show: `page` (the page
/// shown, 0 shop .. 4 quests), `coinLabel` (the balance as shown), and `bestLevel` and
/// `currentLevel` (the Classic page's numbers as shown), and `hundred` (the texts of the
/// Hundred-balls page's four filled labels: the stake and the three scoring rules).
void addMenuStateSection(StateDump& dump);
