// Paying for a power-up: the stock first, else the price in coins, else the notice; every granted
// use counted, and only a use bought with coins reported as spent.

#include "support/ui/ScreenFixture.hpp"

#include "economy/QuestCounters.hpp"
#include "powerups/PowerUp.hpp"
#include "ui/NotEnoughtPopup.hpp"

#include "engine/io/UserDefault.hpp"
#include "engine/scene/Label.hpp"

namespace {

// Puts a power-up button on an open screen and calls Use on it, with stock, coins and recorded
// events set by hand. The stock lives in the settings store, so the tests write it there before a
// button is made and read it back from there afterwards.
class PowerUpUseTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        ASSERT_TRUE(openScreen());
    }

    /// The button of `kind` over a stock of `stock` in the store.
    static engine::RefPtr<PowerUp> buttonWithStock(PowerUpKind kind, int stock) {
        // Stored before the button is made, because a new button takes its count from the store:
        // with 1 stored it shows "x1".
        engine::UserDefault::getInstance()->setIntegerForKey(PowerUpInfo::of(kind).stockKey, stock);
        return PowerUp::create(kind);
    }

    static int storedStock(PowerUpKind kind) {
        return engine::UserDefault::getInstance()->getIntegerForKey(PowerUpInfo::of(kind).stockKey, 0);
    }

    int spendEvents(const PowerUpInfo& info) const {
        // The item and price must match as well as the event name, so a use reported at a wrong
        // price counts as 0 and one reported twice as 2.
        return count({GoogleAnalyticsHelper::SPEND_VIRTUAL_CURRENCY, info.spendItem, "coins", info.price});
    }
};

TEST_F(PowerUpUseTest, StockFirstThenCoinsElseTheNotice) {
    struct Case {
        int stock;
        int64_t coins;
        bool granted;
        int stockAfter;
        int64_t coinsAfter;
        const char* label;
        bool notice;
        bool spent;
    };
    // The hammer costs 120 coins.
    const Case cases[] = {
        {2, 120, true, 1, 120, "x1", false, false},
        {1, 119, true, 0, 119, "120", false, false},
        {0, 120, true, 0, 0, "120", false, true},
        {0, 119, false, 0, 119, "120", true, false},
        {-3, 120, true, -3, 0, "120", false, true},
        {-3, 119, false, -3, 119, "120", true, false},
    };
    // With stock 1 and 119 coins the stock pays: the coins stay at 119 and the label turns to the
    // price, 120. A stock of -3 counts as none and is left at -3, not reset or lowered further.
    const PowerUpInfo& hammer = PowerUpInfo::of(PowerUpKind::HAMMER);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stock " << c.stock << ", coins " << c.coins);
        engine::UserDefault::getInstance()->setIntegerForKey(QuestCounters::key(QuestCounter::POWER_UPS_USED), 0);
        // A notice left by an earlier row would be found again below and fail a row that expects
        // none.
        if (engine::Node* shown = popup(NotEnoughtPopup::NAME)) shown->removeFromParent();
        engine::RefPtr<PowerUp> button = buttonWithStock(PowerUpKind::HAMMER, c.stock);
        ASSERT_TRUE(button);
        setCoins(c.coins);
        // Cleared after the coins are set, so that only what Use reports is counted.
        events.clear();
        EXPECT_EQ(button->Use(screen.get()), c.granted);
        EXPECT_EQ(storedStock(PowerUpKind::HAMMER), c.stockAfter);
        EXPECT_EQ(coins(), c.coinsAfter);
        EXPECT_EQ(button->getLabelText(), c.label);
        EXPECT_EQ(button->getCoin()->isVisible(), c.stockAfter <= 0);
        auto* notice = popup<NotEnoughtPopup>(NotEnoughtPopup::NAME);
        ASSERT_EQ(notice != nullptr, c.notice);
        if (notice) {
            EXPECT_EQ(notice->getMessageLabel()->getString(), "You need 120 coins to use this function!");
        }
        EXPECT_EQ(QuestCounters::get(QuestCounter::POWER_UPS_USED), c.granted ? 1 : 0);
        EXPECT_EQ(spendEvents(hammer), c.spent ? 1 : 0);
    }
}

TEST_F(PowerUpUseTest, TheLastOneInStockShowsThePriceAndTheNextUseCostsIt) {
    for (const PowerUpInfo& info : PowerUpInfo::all()) {
        SCOPED_TRACE(info.stateName);
        engine::RefPtr<PowerUp> button = buttonWithStock(info.kind, 1);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->getLabelText(), "x1");
        setCoins(1000);
        events.clear();
        // The counter is not reset between kinds, so the check is made against its value before
        // the two uses.
        int used = QuestCounters::get(QuestCounter::POWER_UPS_USED);
        ASSERT_TRUE(button->Use(screen.get()));
        EXPECT_EQ(button->getLabelText(), std::to_string(info.price));
        EXPECT_EQ(coins(), 1000);
        ASSERT_TRUE(button->Use(screen.get()));
        EXPECT_EQ(coins(), 1000 - info.price);
        // Two uses but one event: the first was paid from stock and the balance stayed at 1000.
        EXPECT_EQ(spendEvents(info), 1);
        EXPECT_EQ(QuestCounters::get(QuestCounter::POWER_UPS_USED), used + 2);
        // The count is read from the store by the next panel too.
        EXPECT_EQ(PowerUp::create(info.kind)->getStock(), 0);
    }
}

} // namespace
