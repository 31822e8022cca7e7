/*
 * Checks the player's profile against a real settings store: what a first launch writes, what
 * later launches read back, and how damaged, out-of-range or undecipherable entries are treated.
 * Coins, selected skin, skin mask and life are stored enciphered; bests, prices and stocks are
 * plain integers. A typical test writes a store, launches, changes something through GameParams or
 * CoinBalance and relaunches to see what lasted. Profile and store are separate singletons, so a
 * test that replaces the stored data must also drop the old profile before it launches. The star,
 * video reward and screen shape rules are checked here as well.
 */
#include "profile/GameParams.hpp"

#include "economy/CoinBalance.hpp"

#include "platform/GoogleAnalyticsHelper.hpp"
#include "support/ProfileHarness.hpp"

#include "engine/core/Director.hpp"
#include "engine/scene/SpriteFrameCache.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <string>

using engine::Value;

namespace {

// Prepares stores as a returning player would have them and lists what is stored. The values
// written differ from those of a new install, so a default cannot pass for a loaded value.
class GameParamsTest : public ProfileHarness {
protected:
    // A returning player's store, written as an earlier launch would have written it.
    void writeReturningStore(const std::string& coins, const std::string& skin, const std::string& mask,
                             const std::string& life) {
        // These four go through the helper, which enciphers them, so the cipher must be registered
        // when this is called. A test that removes the cipher does so afterwards.
        auto* helper = SaveLocalDataHelper::getInstance();
        helper->saveLocalDataWithKey(coins, "tck");
        helper->saveLocalDataWithKey(skin, "cfk");
        helper->saveLocalDataWithKey(mask, "ufk");
        helper->saveLocalDataWithKey(life, "ltk");
        store()->setIntegerForKey("blk", 37);
        store()->setIntegerForKey("bchk", 812);
        store()->setIntegerForKey("bhhk", 455);
        store()->setIntegerForKey("bplk", 12);
        store()->setIntegerForKey("cup", 150);
        store()->setIntegerForKey("dpl", 4);
        store()->setIntegerForKey("pue", 5);
        store()->setIntegerForKey("puab", 3);
        store()->setIntegerForKey("puh", 1);
        store()->setIntegerForKey("puq", 0);
        // Saved and then dropped, so that the next use of the store has to load the file and not
        // reuse this object.
        store()->flush();
        engine::UserDefault::destroyInstance();
    }

    static std::set<std::string> storedKeys() {
        std::set<std::string> keys;
        // Names only, in a set, so a comparison catches a surplus key as well as a missing one,
        // whatever the order.
        for (const auto& entry : store()->getEntries()) keys.insert(entry.first);
        return keys;
    }
};

} // namespace

TEST_F(GameParamsTest, NewInstallWritesExactlyTheStartingProfile) {
    std::vector<engine::ValueVector> events;
    // Registered before the launch because the welcome coins are reported while the profile is
    // being created.
    engine::PlatformRegistry::getInstance().registerMethod(
        GoogleAnalyticsHelper::CLASS_PATH, "sSendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V",
        [&](const engine::ValueVector& args) {
            events.push_back(args);
            return Value();
        });

    GameParams* profile = launch();

    EXPECT_EQ(storedKeys(), (std::set<std::string>{"tck", "cfk", "ufk", "ltk", "blk", "bchk", "bhhk", "bplk", "cup",
                                                   "pue", "puab", "puh", "puq"}));
    EXPECT_EQ(deciphered("tck"), "200");
    EXPECT_EQ(deciphered("cfk"), "1");
    // A mask of 2 is bit 1 alone: skin 1 is owned and nothing else.
    EXPECT_EQ(deciphered("ufk"), "2");
    EXPECT_EQ(deciphered("ltk"), "1");
    for (const char* key : {"tck", "cfk", "ufk", "ltk"}) {
        // The plain values have at most three characters, so an entry this long cannot be the bare
        // number.
        EXPECT_GE(store()->getStringForKey(key).size(), 16u) << key << " is stored enciphered";
    }
    // The default of -1 makes a missing key fail, where a default of 0 would look like a stored 0.
    for (const char* key : {"blk", "bchk", "bhhk", "bplk"}) EXPECT_EQ(store()->getIntegerForKey(key, -1), 0) << key;
    EXPECT_EQ(store()->getIntegerForKey("cup"), 90);
    for (const char* key : {"pue", "puab", "puh", "puq"}) EXPECT_EQ(store()->getIntegerForKey(key), 2) << key;

    EXPECT_EQ(profile->getTotalCoin(), 200);
    EXPECT_EQ(profile->getCurrentOrbixType(), 1);
    EXPECT_EQ(profile->getOrbixUnlocked(), 2);
    EXPECT_EQ(profile->getLife(), 1);
    EXPECT_TRUE(profile->getShowPowerUpsEnable());
    EXPECT_FALSE(profile->getAutoFastForwardEnable());
    EXPECT_TRUE(profile->getShowRuleEnable());
    EXPECT_TRUE(profile->getIsSoundOn());
    EXPECT_EQ(events, (std::vector<engine::ValueVector>{
                          {Value("earn_virtual_currency"), Value("new player"), Value("coins"), Value(200LL)}}));

    // Written to the file, not only to memory.
    engine::UserDefault::destroyInstance();
    EXPECT_EQ(storedKeys().size(), 13u);
}

TEST_F(GameParamsTest, ReturningPlayerLoadsEveryStoredValue) {
    // The balance does not fit in 32 bits, so a narrower read would show. The mask 166 is 128 + 32
    // + 4 + 2: skins 1, 2, 5 and 7, which includes the selected 7.
    writeReturningStore("123456789012", "7", "166", "3");
    GameParams* profile = launch();

    EXPECT_EQ(profile->getTotalCoin(), 123456789012LL);
    EXPECT_EQ(profile->getCurrentOrbixType(), 7);
    EXPECT_EQ(profile->getOrbixUnlocked(), 166);
    EXPECT_EQ(profile->getLife(), 3);
    EXPECT_EQ(profile->getBestLevel(), 37);
    EXPECT_EQ(profile->getBestClassicHit(), 812);
    EXPECT_EQ(profile->getBestHundredBallsHit(), 455);
    EXPECT_EQ(profile->getBestPuzzleLevel(), 12);
    EXPECT_EQ(profile->getDaysPlayed(), 4);
    EXPECT_EQ(store()->getIntegerForKey("pue"), 5);
    EXPECT_EQ(store()->getIntegerForKey("puab"), 3);
    EXPECT_EQ(store()->getIntegerForKey("puh"), 1);
    EXPECT_EQ(store()->getIntegerForKey("puq"), 0);
}

// A store that cannot be read at all is kept aside before the new install writes its own.
TEST_F(GameParamsTest, AnUnreadableStoreIsKeptAsideAndANewInstallStarts) {
    writeReturningStore("123456789012", "7", "166", "3");
    std::string stored = storeFile();
    // Half of the file leaves the property list cut off in the middle, so none of it can be
    // parsed.
    std::string damaged = stored.substr(0, stored.size() / 2);
    std::ofstream(_folder.file(engine::UserDefault::FILE_NAME), std::ios::binary | std::ios::trunc) << damaged;

    GameParams* profile = launch();
    EXPECT_EQ(profile->getTotalCoin(), GameParams::NEW_PLAYER_COINS);
    EXPECT_EQ(profile->getBestLevel(), 0);
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(_folder.path())) {
        // rfind with position 0 matches only at the start of the name, so this is a prefix test.
        if (entry.path().filename().string().rfind("orbolo-store.plist.bad-", 0) == 0) kept.push_back(entry.path());
    }
    ASSERT_EQ(kept.size(), 1u);
    // The copy set aside must hold the damaged bytes unchanged, so that nothing of the player's
    // data is lost.
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(kept[0]), damaged);
    // The replacement store must itself be readable, or this launch would start over once more.
    EXPECT_EQ(relaunch()->getTotalCoin(), GameParams::NEW_PLAYER_COINS);
}

TEST_F(GameParamsTest, ZeroCoinsStayAReturningPlayerWithZeroCoins) {
    launch();
    ASSERT_TRUE(CoinBalance::spend(GameParams::NEW_PLAYER_COINS, "everything"));
    // A spent balance is stored as an enciphered "0" and not left out, which is how the next
    // launch tells this player from a new one.
    EXPECT_EQ(deciphered("tck"), "0");
    EXPECT_GE(store()->getStringForKey("tck").size(), 16u);
    launch()->setBestLevel(9);
    store()->setIntegerForKey("blk", 9);
    store()->flush();

    GameParams* profile = relaunch();
    // 200 here would mean that the player had been taken for a new install and given the welcome
    // coins again.
    EXPECT_EQ(profile->getTotalCoin(), 0);
    EXPECT_EQ(profile->getBestLevel(), 9);
}

TEST_F(GameParamsTest, UndoPriceIsNinetyAfterEveryLaunch) {
    writeReturningStore("500", "1", "2", "1");
    EXPECT_EQ(launch()->getClassicUndoPrice(), 90);
    // The stored 150 is neither used for the price nor overwritten by the launch.
    EXPECT_EQ(store()->getIntegerForKey("cup"), 150);
}

TEST_F(GameParamsTest, SkinOneIsAlwaysOwnedAndOthersFollowTheirBit) {
    // Bits 0 and 1 clear, bits 3 and 20 set; bit 0 would stand for no skin.
    writeReturningStore("500", "3", std::to_string((1 << 3) | (1 << 20)), "1");
    GameParams* profile = launch();

    const auto& list = profile->getShopOrbixList();
    ASSERT_EQ(list.size(), 20u);
    for (const sShopOrbixType& orbix : list) {
        SCOPED_TRACE(orbix.id);
        // Skin 1 counts as owned although its bit is clear in this mask; the others need their own
        // bit.
        EXPECT_EQ(orbix.unlocked, orbix.id == 1 || orbix.id == 3 || orbix.id == 20);
    }
}

TEST_F(GameParamsTest, UnlockingAddsTheBitAndStoresTheMask) {
    GameParams* profile = launch();
    profile->unlockOrbix(5);
    profile->unlockOrbix(20);
    // The bits are added to the starting mask: 2 + 32 + 1048576 = 1048610.
    EXPECT_EQ(profile->getOrbixUnlocked(), 2 | (1 << 5) | (1 << 20));
    EXPECT_EQ(deciphered("ufk"), std::to_string(2 | (1 << 5) | (1 << 20)));
    // Index 4 is skin 5, as the list runs in id order from 1.
    EXPECT_TRUE(relaunch()->getShopOrbixList()[4].unlocked);
}

TEST_F(GameParamsTest, CatalogueIsInIdOrderWithItsStats) {
    const auto& list = launch()->getShopOrbixList();
    ASSERT_EQ(list.size(), 20u);
    // Lookups by list[id - 1], as below, depend on this order; a skin inserted out of place would
    // shift every one after it.
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].id, static_cast<int>(i) + 1);
    struct Row {
        int id;
        float radius;
        int64_t price;
        int speed, aim, tryHours;
    };
    for (const Row& row : {Row{1, 28, 0, 0, 0, 0}, Row{4, 26, 400, 0, 50, 20}, Row{13, 26, 8000, 100, 80, 10},
                           Row{20, 25, 120000, 130, 110, 4}}) {
        SCOPED_TRACE(row.id);
        const sShopOrbixType& orbix = list[row.id - 1];
        EXPECT_EQ(orbix.radius, row.radius);
        EXPECT_EQ(orbix.price, row.price);
        EXPECT_EQ(orbix.speed, row.speed);
        EXPECT_EQ(orbix.aim, row.aim);
        EXPECT_EQ(orbix.tryHours, row.tryHours);
    }
}

TEST_F(GameParamsTest, DamagedSkinSelectionFallsBackToSkinOneAndIsRewritten) {
    // One below and one above the range 1 to 20, a negative, a word, and a number too large for 32
    // bits.
    for (const std::string damaged : {"0", "21", "-3", "abc", "99999999999"}) {
        SCOPED_TRACE(damaged);
        writeReturningStore("500", damaged, "2", "1");
        // The profile of the previous row is still alive and would hide the new store; writing the
        // store does not drop it.
        GameParams::destroyInstance();
        EXPECT_EQ(launch()->getCurrentOrbixType(), 1);
        // The repaired value is stored as well, so the damage is not met again at the next launch.
        EXPECT_EQ(deciphered("cfk"), "1");
        EXPECT_EQ(relaunch()->getCurrentOrbixType(), 1);
    }
}

TEST_F(GameParamsTest, SelectingASkinStoresItAndRefusesIdsOutsideTheCatalogue) {
    GameParams* profile = launch();
    // This profile owns skin 1 only, yet 12 is accepted: the setter checks the catalogue range and
    // not ownership.
    profile->setCurrentOrbixType(12);
    EXPECT_EQ(relaunch()->getCurrentOrbixType(), 12);
#ifdef NDEBUG
    // Tried only where NDEBUG is defined, the setting that also disables assert. The refused 21
    // must leave the stored 12 in place.
    relaunch()->setCurrentOrbixType(21);
    EXPECT_EQ(relaunch()->getCurrentOrbixType(), 12);
#endif
}

TEST_F(GameParamsTest, PreferenceFlagsAreStoredOnlyWhenChanged) {
    GameParams* profile = launch();
    // The plain setter changes the running profile only; the enable methods below are the ones
    // that also store the flag.
    profile->setShowPowerUpsEnable(false);
    EXPECT_FALSE(store()->hasKey("spu"));

    profile->enableShowPowerUps(false);
    profile->enableAutoFastForward(true);
    profile->enableShowRule(false);
    profile = relaunch();
    EXPECT_FALSE(profile->getShowPowerUpsEnable());
    EXPECT_TRUE(profile->getAutoFastForwardEnable());
    EXPECT_FALSE(profile->getShowRuleEnable());
}

TEST_F(GameParamsTest, BalanceAndLifeAreStoredAtOnce) {
    GameParams* profile = launch();
    CoinBalance::earn(1234, "test");
    profile->setLife(4);
    // 200 welcome coins plus 1234. The test never flushes, so the relaunch finds this only if
    // earning saved it.
    EXPECT_EQ(deciphered("tck"), "1434");
    profile = relaunch();
    EXPECT_EQ(profile->getTotalCoin(), 1434);
    EXPECT_EQ(profile->getLife(), 4);
}

// A balance no game makes (below zero) reads as 0 and is rewritten; one at the top stays there
// whatever is earned, and spending stops at 0.
TEST_F(GameParamsTest, TheBalanceStaysWithinZeroAndTheLargest64BitNumber) {
    writeReturningStore("-250", "1", "2", "1");
    GameParams* profile = launch();
    EXPECT_EQ(profile->getTotalCoin(), 0);
    // Read from the store, so the negative entry has been replaced there and not just corrected in
    // memory.
    EXPECT_EQ(deciphered("tck"), "0");
    CoinBalance::earn(30, "test");
    EXPECT_EQ(relaunch()->getTotalCoin(), 30);

    const int64_t top = std::numeric_limits<int64_t>::max();
    writeReturningStore(std::to_string(top), "1", "2", "1");
    profile = relaunch();
    EXPECT_EQ(profile->getTotalCoin(), top);
    // Adding to the largest value would overflow a signed number, which is undefined in C++; the
    // sum must stop at the top instead.
    CoinBalance::earn(1, "test");
    CoinBalance::earn(top, "test");
    EXPECT_EQ(profile->getTotalCoin(), top);
    EXPECT_EQ(deciphered("tck"), std::to_string(top));
    EXPECT_TRUE(CoinBalance::spend(top, "test"));
    // The spend before this one took exactly the whole balance, leaving 0, so 5 more are refused
    // and the balance does not go negative.
    EXPECT_FALSE(CoinBalance::spend(5, "test"));
    EXPECT_EQ(relaunch()->getTotalCoin(), 0);
}

// Needs no fixture, since the rules are static functions. The points asked per block change with
// the count: 10 for one block, 50 each for 9, 55 each for 10 and 20. Zero or fewer blocks give 0.
TEST(GameParamsRules, PuzzleStarThresholds) {
    struct Case {
        int blocks;
        float threeStars;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 10}, Case{9, 450}, Case{10, 550}, Case{20, 1100}, Case{-1, 0},
                          Case{-50, 0}}) {
        SCOPED_TRACE(c.blocks);
        EXPECT_FLOAT_EQ(GameParams::calculatePuzzle3StarsPoint(c.blocks), c.threeStars);
        EXPECT_FLOAT_EQ(GameParams::calculatePuzzle2StarsPoint(c.blocks), c.threeStars * 38.5f / 55.0f);
    }
    // A literal beside the ratio: 550 * 38.5 / 55 = 385, so the two-star mark is 70 percent of the
    // three-star one.
    EXPECT_FLOAT_EQ(GameParams::calculatePuzzle2StarsPoint(10), 385.0f);
}

TEST_F(GameParamsTest, VideoRewardGrowsByOneEveryTenLevels) {
    GameParams* profile = launch();
    struct Case {
        int level, coins;
    };
    // The reward is 20 plus the level divided by 10 without remainder: level 95 gives 20 + 9 = 29.
    // The rows at 9, 10 and 19 pin down both edges of a step.
    for (const Case& c : {Case{0, 20}, Case{9, 20}, Case{10, 21}, Case{19, 21}, Case{95, 29}, Case{100, 30}}) {
        profile->setCurrentLevel(c.level);
        EXPECT_EQ(profile->getWatchVideoAmount(), c.coins) << "level " << c.level;
    }
}

TEST_F(GameParamsTest, TallScreenCheck) {
    struct Case {
        engine::Size size;
        bool tall;
    };
    // Tall means that the longer side is at least twice the shorter, whichever way the screen is
    // turned: 1000x2000 passes and 1000x1999 does not. An empty size counts as not tall.
    for (const Case& c : {Case{{1080, 1920}, false}, Case{{1125, 2436}, true}, Case{{1000, 2000}, true},
                          Case{{2000, 1000}, true}, Case{{1000, 1999}, false}, Case{{0, 0}, false}}) {
        SCOPED_TRACE(testing::Message() << c.size.width << "x" << c.size.height);
        // The flag is never cleared within a profile, so each size needs a new one; otherwise a
        // tall row would carry over to the next.
        GameParams::destroyInstance();
        GameParams* profile = launch();
        profile->checkIphoneX(c.size);
        EXPECT_EQ(profile->getIsIphoneX(), c.tall);
        // Once tall, a later check never clears it.
        profile->checkIphoneX({1080, 1920});
        EXPECT_EQ(profile->getIsIphoneX(), c.tall);
    }
}

TEST_F(GameParamsTest, LoadingRegistersTheTenSpriteSheets) {
    auto* files = engine::FileUtils::getInstance();
    // The file utilities are shared with other tests, so the old root is remembered here and put
    // back at the end.
    const std::string root = files->getResourceRoot();
    files->setResourceRoot(ORBOLO_TEST_ASSETS);
    auto* cache = engine::SpriteFrameCache::getInstance();
    // Emptied first, so that sheets loaded by an earlier test cannot make this one pass.
    cache->removeSpriteFrames();

    launch();
    for (const char* sheet : {"ingame.plist", "puzzle.plist", "popups.plist", "coin_anim.plist",
                              "coin_anim_small.plist", "others.plist", "Guide.plist", "settings.plist", "shop.plist",
                              "powerups.plist"}) {
        EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded(sheet)) << sheet;
    }
    // A frame found by name shows that a sheet's contents were loaded and not just its file name
    // noted.
    EXPECT_NE(cache->getSpriteFrameByName("Ring0.png"), nullptr);

    cache->removeSpriteFrames();
    files->setResourceRoot(root);
}

TEST_F(GameParamsTest, TallScreenCheckReadsTheVisibleSize) {
    auto* director = engine::Director::getInstance();
    const engine::Size original = director->getVisibleSize();
    // 844 / 390 is about 2.16, which is above the limit of 2.
    director->setVisibleSize({390, 844});
    GameParams* profile = launch();
    // Launching does not check the screen by itself; the flag stays false until checkIphoneX is
    // called.
    EXPECT_FALSE(profile->getIsIphoneX());
    profile->checkIphoneX();
    EXPECT_TRUE(profile->getIsIphoneX());
    director->setVisibleSize(original);
}

// Without the cipher a returning player must not become a new install: its bests, balance and
// skins stay in the store as they were, and nothing enciphered is written until the cipher is back.
TEST_F(GameParamsTest, UnavailableCipherKeepsAReturningPlayersStore) {
    writeReturningStore("5000", "7", "166", "3");
    // A copy of the whole store, so the comparison below notices a change to any entry, not only
    // to the enciphered ones.
    const engine::ValueMap before = store()->getEntries();
    unregisterCipher();

    GameParams* profile = launch();
    EXPECT_FALSE(profile->isTotalCoinKnown());
    EXPECT_EQ(profile->getTotalCoin(), 0);
    EXPECT_EQ(profile->getCurrentOrbixType(), 1);
    EXPECT_EQ(profile->getBestLevel(), 37);
    EXPECT_EQ(profile->getBestPuzzleLevel(), 12);
    // The coins and both skin changes are kept in memory for now, as writing them would replace
    // values that could not be read.
    CoinBalance::earn(20, "test");
    profile->unlockOrbix(9);
    profile->setCurrentOrbixType(2);
    EXPECT_EQ(store()->getEntries(), before);

    // The cipher comes back: this session's coins and skin join what was stored.
    registerCipher();
    // Asking for the balance is enough to read the stored 5000 and add the 20 earned meanwhile;
    // the flag and the stored entry are checked after this call.
    EXPECT_EQ(profile->getTotalCoin(), 5020);
    EXPECT_TRUE(profile->isTotalCoinKnown());
    EXPECT_EQ(deciphered("tck"), "5020");
    profile->unlockOrbix(10);
    // Bit 9, unlocked while the cipher was away, is joined with bit 10 and the stored mask: 166 +
    // 512 + 1024 = 1702.
    EXPECT_EQ(deciphered("ufk"), std::to_string(166 | (1 << 9) | (1 << 10)));
    // Index 1 is skin 2, owned through the stored mask, so the shop list has been brought up to
    // date too.
    EXPECT_TRUE(profile->getShopOrbixList()[1].unlocked);

    profile = relaunch();
    EXPECT_EQ(profile->getTotalCoin(), 5020);
    EXPECT_EQ(profile->getBestLevel(), 37);
}

TEST_F(GameParamsTest, UndecipherableBalanceIsNeverOverwritten) {
    writeReturningStore("5000", "7", "166", "3");
    // Only the balance is damaged; the selected skin still deciphers, so 7 is expected below and
    // not the fallback to 1.
    store()->setStringForKey("tck", "damaged-entry");
    store()->flush();

    GameParams* profile = launch();
    EXPECT_FALSE(profile->isTotalCoinKnown());
    EXPECT_EQ(profile->getBestLevel(), 37);
    EXPECT_EQ(profile->getCurrentOrbixType(), 7);
    CoinBalance::earn(20, "test");
    // The profile shows only the 20 earned in this session. They are not stored, because that
    // would wipe out an entry whose amount is unknown.
    EXPECT_EQ(profile->getTotalCoin(), 20);
    EXPECT_EQ(store()->getStringForKey("tck"), "damaged-entry");
    EXPECT_EQ(relaunch()->getBestLevel(), 37);
}
