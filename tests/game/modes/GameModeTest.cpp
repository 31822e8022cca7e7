// The mode identity: the numbers the profile's game type holds, and one table entry per mode.
#include "modes/GameMode.hpp"

#include "support/ProfileHarness.hpp"

#include <gtest/gtest.h>

namespace {

class GameModeTest : public ProfileHarness {};

TEST_F(GameModeTest, EachModeHasItsGameTypeNumberAndItsOwnEntry) {
    struct Case {
        GameMode mode;
        int gameType;
        const char* name;
    };
    const Case cases[] = {
        {GameMode::CLASSIC, 1, "classic"},
        {GameMode::HUNDRED_BALLS, 2, "hundred-balls"},
        {GameMode::PUZZLE, 3, "puzzle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<int>(c.mode), c.gameType);
        EXPECT_EQ(GameModeInfo::of(c.mode).mode, c.mode);
        EXPECT_STREQ(GameModeInfo::of(c.mode).name, c.name);
    }
}

TEST_F(GameModeTest, TheProfileStartsWithNoModeAndKeepsTheOneEntered) {
    GameParams* profile = launch();
    EXPECT_FALSE(profile->getGameType().has_value());
    profile->setGameType(GameMode::PUZZLE);
    EXPECT_EQ(profile->getGameType(), GameMode::PUZZLE);
    // Memory only: the next launch starts with none again.
    EXPECT_FALSE(relaunch()->getGameType().has_value());
}

} // namespace
