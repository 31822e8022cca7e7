#pragma once

class StateDump;

/// Adds to `dump` the section `quests`: one entry per quest in table order, as last refreshed
/// (`id`, `stage`, `value`, `target`, `claimable`, `done`; taking the state refreshes nothing),
/// and `questMark`: whether the menu's quest tab shows its attention mark, present while the main
/// menu is on show.
void addQuestStateSections(StateDump& dump);
