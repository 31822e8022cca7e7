// The money of a round: its stake, its record and its one settlement.

#include "modes/hundred/HundredRound.hpp"

#include "support/hundred/HundredFixture.hpp"

#include "economy/QuestCounters.hpp"

#include <limits>

namespace {

// Has the game launched before each test. The override replaces the base fixture's SetUp(), so
// that one has to be called explicitly.
class HundredRoundTest : public HundredFixture {
protected:
    void SetUp() override {
        HundredFixture::SetUp();
        launch();
    }
    static int counter(QuestCounter which) { return QuestCounters::get(which); }
};

TEST_F(HundredRoundTest, WinningsRoundThePointsDownBeforeTheBetMultipliesThem) {
    struct Case {
        int bet, hits, breaks;
        int64_t coins, winnings;
    };
    // Points are the hits plus 20 for each broken block, and 30 points make a coin. Rounding first
    // matters in the third case: 29 points at bet 8 pay nothing, while 8 × 29 = 232 points would
    // have paid 7. In the last case 3580 + 1360 = 4940 points are 164 coins, so 492, where
    // multiplying first would give 494.
    const Case cases[] = {
        {3, 250, 10, 15, 45}, // 450 points
        {1, 0, 0, 0, 0},      // nothing hit pays nothing
        {8, 29, 0, 0, 0},     // 29 points are no coin
        {8, 30, 0, 1, 8},
        {1, 59, 1, 2, 2},     // 79 points
        {3, 3240 + 340, 68, 164, 492},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bet << " × " << c.hits << " hits, " << c.breaks << " broken");
        EXPECT_EQ(HundredRound::coinsFor(c.hits, c.breaks), c.coins);
        EXPECT_EQ(HundredRound::winnings(c.bet, c.hits, c.breaks), c.winnings);
    }
}

TEST_F(HundredRoundTest, OnlyABetOfOneThreeOrEightThatIsCoveredIsStaked) {
    struct Case {
        int bet;
        int64_t coins;
        bool staked;
    };
    // A stake costs 100 coins per unit of the bet, so each allowed bet is tried with exactly
    // enough and with too little. The bets 0, -3 and 2 come with plenty of coins and fail because
    // of the bet alone.
    const Case cases[] = {{1, 100, true}, {3, 300, true}, {8, 800, true}, {1, 99, false}, {3, 299, false},
                          {8, 700, false}, {0, 1000, false}, {-3, 1000, false}, {2, 1000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bet " << c.bet << " with " << c.coins);
        setCoins(c.coins);
        // Starting from 50 shows that a stake is added to the counter and that a refused bet
        // leaves it as it was.
        store()->setIntegerForKey(QuestCounters::key(QuestCounter::HUNDRED_BALLS_STAKES), 50);
        // A round staked by an earlier case would otherwise still be open and make a refused bet
        // look accepted.
        store()->deleteValueForKey(HundredRound::RECORD_KEY);
        store()->flush();
        EXPECT_EQ(HundredRound::stake(c.bet), c.staked);
        int64_t stake = c.staked ? int64_t{c.bet} * 100 : 0;
        EXPECT_EQ(coins(), c.coins - stake);
        EXPECT_EQ(counter(QuestCounter::HUNDRED_BALLS_STAKES), 50 + stake);
        EXPECT_EQ(HundredRound::open().has_value(), c.staked);
        // The stake, the counter and the record reach the disk together.
        relaunch();
        EXPECT_EQ(storedBalance(), c.coins - stake);
        EXPECT_EQ(HundredRound::open().has_value(), c.staked);
    }
}

TEST_F(HundredRoundTest, APlayedRoundIsPaidOnceItsWinningsItsBreaksAndItsBest) {
    setCoins(1000);
    ASSERT_TRUE(HundredRound::stake(3));
    // This earlier state must not count: settle() below is given newer progress, and the payment,
    // the counter and the score all follow that one.
    HundredRound::keep({3, true, 100, 4});
    auto settled = HundredRound::settle(HundredRound::Progress{3, true, 250, 10});
    ASSERT_TRUE(settled);
    EXPECT_FALSE(settled->refunded);
    // 250 hits and 10 broken blocks are 450 points, so 15 coins, times the bet of 3.
    EXPECT_EQ(settled->paid, 45);
    EXPECT_EQ(coins(), 1000 - 300 + 45);
    EXPECT_EQ(counter(QuestCounter::BLOCKS_BROKEN), 10);
    EXPECT_EQ(scores, (std::vector<std::pair<std::string, int64_t>>{{HundredRound::HIT_LEADERBOARD, 250}}));
    // The first settlement closed the round, so a second one finds nothing to pay.
    EXPECT_FALSE(HundredRound::settle());
    HundredRound::keep({3, true, 900, 40});
    EXPECT_FALSE(HundredRound::open()) << "a settled round is not opened again";
    relaunch();
    EXPECT_EQ(storedBalance(), 1000 - 300 + 45);
    EXPECT_EQ(GameParams::getInstance()->getBestHundredBallsHit(), 250);
    EXPECT_FALSE(HundredRound::open());
}

TEST_F(HundredRoundTest, ARoundWithoutAFlownBallGivesItsStakeAndItsCounterBack) {
    setCoins(900);
    ASSERT_TRUE(HundredRound::stake(8));
    // The second value says whether a ball has flown. While it is false the 800 coins come back,
    // the stake counter drops by the same amount and no score is sent.
    auto settled = HundredRound::settle(HundredRound::Progress{8, false, 0, 0});
    ASSERT_TRUE(settled);
    EXPECT_TRUE(settled->refunded);
    EXPECT_EQ(coins(), 900);
    EXPECT_EQ(counter(QuestCounter::HUNDRED_BALLS_STAKES), 0);
    EXPECT_TRUE(scores.empty());
}

TEST_F(HundredRoundTest, TheStoredRecordSettlesTheRoundAtTheStoredBet) {
    setCoins(1000);
    ASSERT_TRUE(HundredRound::stake(1));
    // 90 + 3 × 20 = 150 points are 5 coins at bet 1. After the relaunch this record is the only
    // source for the settlement.
    HundredRound::keep({1, true, 90, 3});
    relaunch();
    // The board's belief in another bet does not change what was staked.
    auto settled = HundredRound::settle();
    ASSERT_TRUE(settled);
    EXPECT_EQ(settled->round, (HundredRound::Progress{1, true, 90, 3}));
    EXPECT_EQ(coins(), 900 + 5);
}

TEST_F(HundredRoundTest, CountersAndTheBalanceStopAtTheTopNearTheirMaximum) {
    constexpr int INT_TOP = std::numeric_limits<int>::max();
    constexpr int64_t COIN_TOP = std::numeric_limits<int64_t>::max();
    // The stake of 800 leaves the balance 810 below the maximum. The round then wins 8 × 106 =
    // 848, which would overflow by 38, so the sum has to stop at the top. Both counters likewise
    // start closer to their limit than the amount added.
    setCoins(COIN_TOP - 10);
    store()->setIntegerForKey(QuestCounters::key(QuestCounter::HUNDRED_BALLS_STAKES), INT_TOP - 100);
    store()->setIntegerForKey(QuestCounters::key(QuestCounter::BLOCKS_BROKEN), INT_TOP - 1);
    ASSERT_TRUE(HundredRound::stake(8));
    EXPECT_EQ(counter(QuestCounter::HUNDRED_BALLS_STAKES), INT_TOP);
    ASSERT_TRUE(HundredRound::settle(HundredRound::Progress{8, true, 2000, 60}));
    EXPECT_EQ(counter(QuestCounter::BLOCKS_BROKEN), INT_TOP);
    EXPECT_EQ(coins(), COIN_TOP);
}

TEST_F(HundredRoundTest, ARecordIsReadStrictly) {
    struct Case {
        const char* text;
        bool reads;
    };
    // The bet must be 1, 3 or 8, the flag 0 or 1, and the counts plain digits that fit an int. The
    // form with a comma at the end matters because HundredMaps::split() would give it the same
    // four fields as the good record.
    const Case cases[] = {{"3,1,250,10", true}, {"1,0,0,0", true},    {"3,1,250", false},  {"3,1,250,10,", false},
                          {"2,1,250,10", false}, {"3,2,250,10", false}, {"3,1,-5,10", false}, {"3,1,30x,10", false},
                          {"3,1,99999999999,1", false}, {"", false}, {"3,,250,10", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HundredRound::parse(c.text).has_value(), c.reads);
    }
    EXPECT_EQ(HundredRound::format({3, true, 250, 10}), "3,1,250,10");
}

TEST_F(HundredRoundTest, ARecordThatDoesNotReadOpensNoRound) {
    setCoins(1000);
    // parse() accepts this very text, so open() must ask more of the stored value than that it
    // parses. Otherwise the settlement would pay 45 coins for a round that was never staked.
    store()->setStringForKey(HundredRound::RECORD_KEY, "3,1,250,10");
    EXPECT_FALSE(HundredRound::open()) << "a plain record is no record";
    EXPECT_FALSE(HundredRound::settle());
    EXPECT_EQ(coins(), 1000);
}

} // namespace
