// The nine quests: their table, stages, claims, percentages, and the two counters worked out here.
#include "economy/CoinBalance.hpp"
#include "economy/QuestManager.hpp"

#include "support/ProfileHarness.hpp"
#include "support/ProfileTestAccess.hpp"
#include "support/SentEvents.hpp"

#include "engine/io/FileUtils.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

class QuestManagerTest : public ProfileHarness {
protected:
    void SetUp() override {
        ProfileHarness::SetUp();
        // The recorder is given the address of the fixture's own vector. It is connected before
        // launch(), so whatever the launch sends is recorded too, and a test that compares the
        // whole list has to clear it first.
        recordSentEvents(&events);
        launch();
    }
    // The store holds `values`; the quests are built afresh from it.
    void storeIntegers(std::initializer_list<std::pair<const char*, int>> values) {
        for (auto [key, value] : values) store()->setIntegerForKey(key, value);
        // The next getInstance() builds new items from the store. A reference taken from quest()
        // before this call belongs to the old manager, so take it again afterwards.
        QuestManager::destroyInstance();
    }
    static QuestItem& quest(int id) { return *QuestManager::getInstance()->getQuestItem(id); }
    void writePuzzleFile(const std::string& bytes) const {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything reads it. Binary mode keeps the bytes as given, and an empty string still
        // leaves an empty file.
        std::ofstream(_folder.file(GameParams::PUZZLE_SAVED_STAGE_FILE_NAME), std::ios::binary) << bytes;
    }
    static std::string starsFile(const std::string& entries) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>stages</key><array>" +
               entries + "</array></dict></plist>";
    }

    std::vector<SentEvent> events;
};

TEST_F(QuestManagerTest, HoldsTheNineQuestsInTableOrder) {
    struct Row {
        int id;
        const char *title, *description, *key;
        int stages, firstTarget, lastTarget, firstReward, lastReward;
    };
    // The ids jump from 8 to 11, so an id is not a position: the list is checked by index, while
    // quest() looks up by id.
    const Row rows[] = {
        {1, "CLASSIC MODE", "Pass level 20!", "blk", 9, 20, 5000, 50, 5000},
        {2, "LUCKY MAN", "Bet 1000 coins in 100 Balls Mode", "hbc", 9, 1000, 1000000, 50, 5000},
        {3, "STARS WAR", "Collect 10 stars in Puzzle Mode", "psc", 7, 10, 1000, 50, 2000},
        {4, "SHOOT 'EM UP", "Shoot 100 times in game", "bsc", 12, 100, 500000, 50, 20000},
        {5, "BLOCKS BREAKER", "Break 500 blocks!", "bbc", 12, 500, 2000000, 50, 20000},
        {6, "BALLS COLLECTOR", "Unlock 2 balls", "buc", 6, 2, 16, 50, 2000},
        {7, "CRAZY SHOOT!", "Got 10 crazy shoots!", "csc", 6, 10, 500, 50, 2000},
        {8, "CLEAN MASTER", "Clear all blocks 5 times", "cmc", 7, 5, 500, 50, 5000},
        {11, "USE POWER UPS", "Use 10 power-ups", "puc", 7, 10, 1000, 50, 5000},
    };
    std::vector<std::shared_ptr<QuestItem>> items = QuestManager::getInstance()->getQuestItems();
    // This must stop the test, because the loop below indexes rows by the length of the manager's
    // list.
    ASSERT_EQ(items.size(), std::size(rows));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Row& row = rows[i];
        const QuestItem& item = *items[i];
        EXPECT_EQ(item.getId(), row.id);
        EXPECT_EQ(item.getTitle(), row.title);
        EXPECT_EQ(item.getDescription(), row.description) << row.id;
        EXPECT_EQ(item.getKey(), row.key);
        EXPECT_EQ(item.getClaimKey(), "qcp_" + std::to_string(row.id));
        ASSERT_EQ(item.getStageCount(), row.stages) << row.id;
        EXPECT_EQ(item.getNumbers(), row.firstTarget);
        EXPECT_EQ(item.getRewards(), row.firstReward);
    }
    // The last stage of each, reached through the stored stage.
    for (const Row& row : rows) store()->setIntegerForKey(QuestItem::claimKeyOf(row.id), row.stages - 1);
    // Stages are read when the manager is built, so it is dropped after they are stored. They
    // count from 0: quest 1 has 9 stages, and stored stage 8 gives its last target, 5000.
    QuestManager::destroyInstance();
    for (const Row& row : rows) {
        EXPECT_EQ(quest(row.id).getNumbers(), row.lastTarget) << row.id;
        EXPECT_EQ(quest(row.id).getRewards(), row.lastReward) << row.id;
    }
}

TEST_F(QuestManagerTest, AFreshInstallStoresNoStarsAndNoSkinsAndHasNothingToClaim) {
    // Asking comes first because isCanClaim() also brings the worked-out counters in the store up
    // to date.
    EXPECT_FALSE(QuestManager::getInstance()->isCanClaim());
    EXPECT_TRUE(store()->hasKey("psc") && store()->hasKey("buc"));
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(store()->getIntegerForKey("psc", -1), 0);
    EXPECT_EQ(store()->getIntegerForKey("buc", -1), 0);
    for (const auto& item : QuestManager::getInstance()->getQuestItems()) {
        EXPECT_EQ(item->getStage(), 0);
        EXPECT_EQ(item->getValue(), 0);
        EXPECT_FLOAT_EQ(item->getPercentage(), 0.0f);
    }
}

TEST_F(QuestManagerTest, AClaimPaysTheStageAndMovesToTheNextTarget) {
    // 25 passes the first target of 20, so the claim pays 50 on top of 200. The next target is 50,
    // which leaves the bar at 25/50, or 50 percent, and nothing more to claim.
    storeIntegers({{"blk", 25}});
    ASSERT_TRUE(QuestManager::getInstance()->isCanClaim());
    QuestItem& classic = quest(1);
    ASSERT_TRUE(classic.isCanClaim());
    ProfileTestAccess::setTotalCoin(200);
    // The whole list is compared below, in order, so events from before the claim must go.
    events.clear();
    ASSERT_TRUE(classic.Claim());
    EXPECT_EQ(CoinBalance::get(), 250);
    EXPECT_EQ(classic.getStage(), 1);
    EXPECT_EQ(classic.getNumbers(), 50);
    EXPECT_EQ(classic.getDescription(), "Pass level 50!");
    EXPECT_FLOAT_EQ(classic.getPercentage(), 50.0f);
    EXPECT_FALSE(classic.isCanClaim());
    const std::vector<SentEvent> claimed{{"quest", "claim", "1_1", 1},
                                         {GoogleAnalyticsHelper::EARN_VIRTUAL_CURRENCY, "quest claim", "coins", 50}};
    EXPECT_EQ(events, claimed);
    // Nothing more to claim: no coins, no stage, no event.
    EXPECT_FALSE(classic.Claim());
    EXPECT_EQ(classic.getStage(), 1);
    EXPECT_EQ(events, claimed);
    // The stage and the coins last.
    EXPECT_EQ(relaunch()->getTotalCoin(), 250);
    EXPECT_EQ(quest(1).getStage(), 1);
}

TEST_F(QuestManagerTest, ACounterFarAboveItsTargetsGivesOneStagePerClaimAndAFullBar) {
    // At stage 1 the target is 20, and 30/20 would be 150 percent, so the bar is held at 100. The
    // claim pays 100 and moves to a target of 50, where 30 gives 60 percent and the second claim
    // is refused.
    storeIntegers({{"csc", 30}, {"qcp_7", 1}});
    // Called for its refresh of the quests; the answer is not needed here.
    QuestManager::getInstance()->isCanClaim();
    QuestItem& crazy = quest(7);
    EXPECT_EQ(crazy.getValue(), 30);
    EXPECT_EQ(crazy.getNumbers(), 20);
    EXPECT_FLOAT_EQ(crazy.getPercentage(), 100.0f);
    ProfileTestAccess::setTotalCoin(0);
    ASSERT_TRUE(crazy.Claim());
    EXPECT_EQ(crazy.getStage(), 2);
    EXPECT_EQ(CoinBalance::get(), 100);
    EXPECT_FLOAT_EQ(crazy.getPercentage(), 60.0f);
    EXPECT_FALSE(crazy.Claim());
}

TEST_F(QuestManagerTest, TheLastClaimEndsTheQuestForGood) {
    // Stage 6 is the last of seven. Claiming it stores 7, equal to the stage count, and that is
    // what marks the quest as done, however high the counter stands.
    storeIntegers({{"cmc", 100000}, {"qcp_8", 6}});
    QuestManager::getInstance()->isCanClaim();
    QuestItem& clean = quest(8);
    ASSERT_TRUE(clean.Claim());
    EXPECT_TRUE(clean.isDone());
    EXPECT_FALSE(clean.isCanClaim());
    EXPECT_FALSE(clean.Claim());
    EXPECT_FLOAT_EQ(clean.getPercentage(), 100.0f);
    EXPECT_EQ(store()->getIntegerForKey("qcp_8", 0), 7);
}

TEST_F(QuestManagerTest, ADamagedStageIsKeptWithinTheQuestsStages) {
    struct Case {
        int stored, stage;
        bool done;
    };
    // The stage is held between 0 and the stage count of 9, where 9 means done: -4 becomes 0 and
    // 1000 becomes 9. The counter is above the last target throughout, so a full counter alone
    // does not end the quest.
    for (Case c : {Case{-4, 0, false}, Case{3, 3, false}, Case{9, 9, true}, Case{1000, 9, true}}) {
        storeIntegers({{"qcp_2", c.stored}, {"hbc", 2000000}});
        QuestItem& lucky = quest(2);
        EXPECT_EQ(lucky.getStage(), c.stage) << c.stored;
        EXPECT_EQ(lucky.isDone(), c.done) << c.stored;
        // A done quest has no stage of its own to look up, so it goes on reporting the last
        // stage's reward, 5000.
        EXPECT_EQ(lucky.getRewards(), c.stage == 3 ? 300 : c.done ? 5000 : 50) << c.stored;
    }
}

TEST_F(QuestManagerTest, SkinsGainedAnyWayCountForTheCollector) {
    std::vector<sShopOrbixType>& skins = launch()->getShopOrbixList();
    // The flags are set straight on the list, with no purchase and no counter raised, so "buc" can
    // only become 2 by counting the list. Two skins meet the collector's first target.
    skins[1].unlocked = true;
    skins[4].unlocked = true;
    ASSERT_TRUE(QuestManager::getInstance()->isCanClaim());
    EXPECT_EQ(store()->getIntegerForKey("buc", 0), 2);
    EXPECT_TRUE(quest(6).isCanClaim());
}

TEST_F(QuestManagerTest, PuzzleStarsAreSummedFromTheProgressFile) {
    struct Case {
        const char* what;
        std::string bytes;
        int stars;
    };
    // The star is passed as a whole XML element, so a case can give it a wrong type as well as a
    // wrong number.
    auto entry = [](const std::string& star) { return "<dict><key>star</key>" + star + "</dict>"; };
    // Each entry counts between 0 and 3 stars: 9 gives 3 and -5 gives 0, 3 in all. A bare integer
    // or a star stored as a string is skipped, and a file that cannot be read as a property list
    // gives 0.
    const Case cases[] = {
        {"three stages", starsFile(entry("<integer>3</integer>") + entry("<integer>2</integer>") +
                                   entry("<integer>1</integer>")),
         6},
        {"stars out of range", starsFile(entry("<integer>9</integer>") + entry("<integer>-5</integer>")), 3},
        {"entries that are no stars", starsFile("<integer>3</integer>" + entry("<string>3</string>") +
                                                entry("<integer>2</integer>")),
         2},
        {"no stages", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>", 0},
        {"no property list", "stars: 3, 3, 3", 0},
        {"empty", "", 0},
    };
    for (const Case& c : cases) {
        writePuzzleFile(c.bytes);
        EXPECT_EQ(QuestManager::getTotalStar(), c.stars) << c.what;
        // The total replaces the stored counter and is not added to it, so "psc" falls from 6 to 3
        // to 2 to 0 as the files change.
        QuestManager::getInstance()->isCanClaim();
        EXPECT_EQ(store()->getIntegerForKey("psc", -1), c.stars) << c.what;
        EXPECT_EQ(quest(3).getValue(), c.stars) << c.what;
    }
}

} // namespace
