#pragma once

#include <array>
#include <cstddef>

/// A lasting counter that the quests read.
enum class QuestCounter {
    HUNDRED_BALLS_STAKES, ///< coins staked in Hundred Balls, summed
    PUZZLE_STARS,         ///< Puzzle stars over all stages (recomputed from the stage results)
    SHOTS,                ///< volleys fired, in every mode
    BLOCKS_BROKEN,        ///< blocks broken, in every mode
    SKINS_UNLOCKED,       ///< skins owned besides the default one (recomputed from the catalogue)
    CRAZY_SHOTS,          ///< "Crazy" cheers of the footer
    BOARD_CLEARS,         ///< times the whole Classic board was cleared
    POWER_UPS_USED,       ///< power-ups used, from stock or bought
};

/// The quest counters: integer entries of the settings store (absent = 0), raised where the
/// counted thing happens, each change flushed at once so that a closed game keeps it.
struct QuestCounters {
    /// The settings keys, in `QuestCounter` order.
    static constexpr std::array<const char*, 8> KEYS{"hbc", "psc", "bsc", "bbc", "buc", "csc", "cmc", "puc"};

    /// The settings key of `counter`.
    static const char* key(QuestCounter counter) { return KEYS[static_cast<std::size_t>(counter)]; }
    /// The value of `counter`.
    static int get(QuestCounter counter);
    /// Adds `amount` to `counter`, kept within 0 … the largest int, and flushes the store.
    static void add(QuestCounter counter, int amount);
    /// As `add`, in memory only: the next write of the store takes it along (for a change that
    /// must reach the disk in the same write as another).
    static void keep(QuestCounter counter, int amount);

    QuestCounters() = delete;
};
