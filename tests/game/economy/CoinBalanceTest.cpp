// The balance's owner: what earning and spending do to the balance, what they report and when
// the coin labels are told.
#include "economy/CoinBalance.hpp"

#include "support/ProfileHarness.hpp"
#include "support/ProfileTestAccess.hpp"
#include "support/SentEvents.hpp"

#include "profile/GameParams.hpp"

#include "engine/core/Director.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/EventListenerCustom.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// Only the owner changes the balance: the profile's setter is out of everyone else's reach, and
// there is no other way to add to it.
template <typename Profile>
concept CanSetBalance = requires(Profile& profile) { profile.setTotalCoin(int64_t{1}); };
template <typename Profile>
concept CanAddToBalance = requires(Profile& profile) { profile.addTotalCoin(int64_t{1}); };
// A requires-expression whose call is ill-formed, be it through a missing member or one out of
// reach, gives false instead of a compile error. That holds because the profile is a template
// parameter, so both checks stay legal code while the setter is closed, and the build stops here
// as soon as it opens up.
static_assert(!CanSetBalance<GameParams>, "the balance changes only through CoinBalance");
static_assert(!CanAddToBalance<GameParams>, "the balance changes only through CoinBalance");

constexpr int64_t TOP = std::numeric_limits<int64_t>::max();

class CoinBalanceTest : public ProfileHarness {
protected:
    // The order matters: the director is reset before anything is registered with it, recording
    // starts before the launch, and its list is then emptied. The label listener comes last, so
    // updates sent during the launch are not counted.
    void SetUp() override {
        ProfileHarness::SetUp();
        engine::Director::getInstance()->reset();
        recordSentEvents(&events);
        launch();
        events.clear(); // the new install's welcome
        labelListener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            CoinBalance::UPDATE_COIN_LABEL_EVENT, [this](engine::EventCustom*) {
                ++labelUpdates;
                balanceSeenByLabels = CoinBalance::get();
            });
    }
    // The listener's callback captures this fixture, so it is removed before the fixture goes
    // away.
    void TearDown() override {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(labelListener.get());
        engine::Director::getInstance()->reset();
        ProfileHarness::TearDown();
    }

    std::vector<SentEvent> events;
    engine::RefPtr<engine::EventListenerCustom> labelListener;
    int labelUpdates = 0;
    // No balance in these tests is negative, so -1 means that no label event has arrived yet.
    int64_t balanceSeenByLabels = -1;
};

TEST_F(CoinBalanceTest, EarningAndSpendingFollowTheirRules) {
    enum Operation { EARN, SPEND };
    struct Case {
        const char* name;
        int64_t start;
        Operation operation;
        int64_t coins;
        // Must be true for EARN rows, since earn gives no result and the loop's own flag starts as
        // true.
        bool granted;
        int64_t after;
    };
    // The rows sit on both sides of each limit. In the third, TOP - 10 + 100 would pass the
    // largest int64_t by 90, so the sum has to stop at TOP.
    const Case cases[] = {
        {"earning adds", 200, EARN, 30, true, 230},
        {"earning nothing is still reported", 200, EARN, 0, true, 200},
        {"earning past the top stops there", TOP - 10, EARN, 100, true, TOP},
        {"earning at the top keeps it", TOP, EARN, 1, true, TOP},
        {"spending a covered price", 200, SPEND, 90, true, 110},
        {"spending exactly the balance leaves 0", 90, SPEND, 90, true, 0},
        {"spending one coin more than the balance is refused", 89, SPEND, 90, false, 89},
        {"nothing can be spent from 0", 0, SPEND, 1, false, 0},
        {"a price of 0 is covered by 0", 0, SPEND, 0, true, 0},
        {"the whole top balance can be spent", TOP, SPEND, TOP, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the start behind the owner's back, then the records are cleared so that only the
        // operation itself is measured.
        ProfileTestAccess::setTotalCoin(c.start);
        events.clear();
        labelUpdates = 0;

        bool granted = true;
        if (c.operation == EARN) CoinBalance::earn(c.coins, "the item");
        if (c.operation == SPEND) granted = CoinBalance::spend(c.coins, "the item");

        EXPECT_EQ(granted, c.granted);
        EXPECT_EQ(CoinBalance::get(), c.after);
        EXPECT_EQ(deciphered("tck"), std::to_string(c.after)) << "stored at once";
        if (!c.granted) {
            EXPECT_TRUE(events.empty()) << "a refused price reports nothing";
            EXPECT_EQ(labelUpdates, 0);
            continue;
        }
        const char* action = c.operation == EARN ? "earn_virtual_currency" : "spend_virtual_currency";
        // The report carries the coins asked for, not the change in balance: earning 100 at TOP -
        // 10 reports 100 though only 10 fit.
        EXPECT_EQ(events, (std::vector<SentEvent>{{action, "the item", "coins", c.coins}}));
        EXPECT_EQ(labelUpdates, 1);
        // The listener reads the balance inside its callback, so an event sent before the change
        // would leave the old amount here.
        EXPECT_EQ(balanceSeenByLabels, c.after) << "the labels are told after the change";
    }
}

TEST_F(CoinBalanceTest, CoversComparesWithTheBalance) {
    ProfileTestAccess::setTotalCoin(90);
    EXPECT_TRUE(CoinBalance::covers(0));
    EXPECT_TRUE(CoinBalance::covers(90));
    EXPECT_FALSE(CoinBalance::covers(91));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(labelUpdates, 0);
}

TEST_F(CoinBalanceTest, ChangesLastAcrossLaunches) {
    CoinBalance::earn(50, "the item");
    // An assertion, because the sum below only holds if the price was paid. It needs a starting
    // balance of at least 70, as 70 + 50 covers 120.
    ASSERT_TRUE(CoinBalance::spend(120, "the item"));
    relaunch();
    EXPECT_EQ(CoinBalance::get(), GameParams::NEW_PLAYER_COINS + 50 - 120);
}

} // namespace
