// The quest counters: their keys in the settings store, and how they are raised.
#include "economy/QuestCounters.hpp"

#include "support/ProfileHarness.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <set>
#include <string>

namespace {

class QuestCountersTest : public ProfileHarness {};

// The keys are lasting storage: a player's counters are found under them after an update.
TEST_F(QuestCountersTest, EachCounterHasItsOwnLastingKey) {
    struct Case {
        QuestCounter counter;
        const char* key;
    };
    const Case cases[] = {
        {QuestCounter::HUNDRED_BALLS_STAKES, "hbc"}, {QuestCounter::PUZZLE_STARS, "psc"},
        {QuestCounter::SHOTS, "bsc"},                {QuestCounter::BLOCKS_BROKEN, "bbc"},
        {QuestCounter::SKINS_UNLOCKED, "buc"},       {QuestCounter::CRAZY_SHOTS, "csc"},
        {QuestCounter::BOARD_CLEARS, "cmc"},         {QuestCounter::POWER_UPS_USED, "puc"},
    };
    // Equal keys collapse in the set, so two counters sharing a key leave it smaller than the
    // table. A ninth entry in KEYS also fails the size check until a row is added for it.
    std::set<std::string> keys;
    for (const Case& c : cases) {
        EXPECT_STREQ(QuestCounters::key(c.counter), c.key);
        keys.insert(QuestCounters::key(c.counter));
    }
    EXPECT_EQ(keys.size(), QuestCounters::KEYS.size());
}

TEST_F(QuestCountersTest, RaisingStaysWithinZeroAndTheLargestIntAndIsWrittenAtOnce) {
    const int top = std::numeric_limits<int>::max();
    struct Case {
        const char* name;
        std::optional<int> stored;
        int amount;
        int after;
    };
    // The sum is what gets limited, not the stored count: -7 + 1 is -6 and ends at 0, where
    // raising a corrected 0 would give 1. For top - 1 plus 5 a plain int addition would overflow.
    const Case cases[] = {
        {"absent counts from 0", std::nullopt, 3, 3},
        {"adds", 40, 2, 42},
        {"stops at the largest int", top - 1, 5, top},
        {"a damaged negative count is put back to 0", -7, 1, 0},
        {"adding nothing keeps it", 12, 0, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::UserDefault::destroyInstance();
        // An empty optional removes the key, so the absent case differs from a stored 0 and does
        // not inherit the count of the row before.
        if (c.stored) store()->setIntegerForKey("bbc", *c.stored);
        else store()->deleteValueForKey("bbc");
        store()->flush();

        // No flush follows add(), so the value read back below has to reach the file without the
        // caller's help.
        QuestCounters::add(QuestCounter::BLOCKS_BROKEN, c.amount);
        EXPECT_EQ(QuestCounters::get(QuestCounter::BLOCKS_BROKEN), c.after);
        engine::UserDefault::destroyInstance(); // read back from the file
        EXPECT_EQ(store()->getIntegerForKey("bbc", 0), c.after);
    }
}

} // namespace
