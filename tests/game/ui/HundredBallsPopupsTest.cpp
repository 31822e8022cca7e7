// The screens around a Hundred-balls round: the menu page, the bet popup, the rules popup and the
// results popup's "New game".

#include "ui/HundredBallsBetPopup.hpp"
#include "ui/HundredBallsLayout.hpp"
#include "ui/HundredBallsOverPopup.hpp"
#include "ui/HundredBallsRulePopup.hpp"

#include "support/hundred/HundredFixture.hpp"

#include "ui/MenuScene.hpp"
#include "ui/NotEnoughtPopup.hpp"
#include "ui/ScreenNavigator.hpp"

#include "engine/core/EventKeyboard.hpp"
#include "engine/layout/LayoutReader.hpp"
#include "engine/scene/Label.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CheckBox.hpp"

namespace {

// Each test opens a real menu or round, acts on it by taps, key presses or direct callback calls,
// and then looks for the popups by name on the running scene.
class HundredBallsPopupsTest : public HundredFixture {
protected:
    /// A new menu on show with `coins` coins and the rules preference `showRules`; its Hundred-balls page.
    HundredBallsLayout* openMenu(int64_t coins, bool showRules = false) {
        // The preference and the balance are set before the scene is created, so the menu under
        // test starts from them.
        GameParams::getInstance()->enableShowRule(showRules);
        setCoins(coins);
        menuScene = MenuScene::createScene();
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value; callers check the returned page for null instead.
        EXPECT_TRUE(menuScene);
        if (!menuScene) return nullptr;
        engine::Director::getInstance()->runWithScene(menuScene);
        tick();
        return engine::layout::find<HundredBallsLayout>(menuScene.get(), "hundred-balls-page");
    }
    template <typename T>
    T* menuPopup(const char* name) const {
        // Null stands both for no child of that name and for a child of another type, so tests use
        // it to check presence and absence alike.
        return dynamic_cast<T*>(engine::Director::getInstance()->getRunningScene()->getChildByName(name));
    }
    static std::string noticeText() {
        // Without a notice the result is an empty string, so a comparison with the expected text
        // fails instead of dereferencing null.
        auto* notice = dynamic_cast<NotEnoughtPopup*>(engine::Director::getInstance()->getRunningScene()->getChildByName(NotEnoughtPopup::NAME));
        return notice ? notice->getMessageLabel()->getString() : "";
    }
    static void pressBack() {
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        dispatcher->dispatchKeyPressed(engine::EventKeyboard::KeyCode::BACK);
        dispatcher->dispatchKeyReleased(engine::EventKeyboard::KeyCode::BACK);
    }

    // Keeps the menu alive while a test uses the raw page pointer that openMenu() returns.
    engine::RefPtr<engine::Scene> menuScene;
};

TEST_F(HundredBallsPopupsTest, ThePageFillsItsRulesFromTheNumbersTheGamePlaysBy) {
    HundredBallsLayout* page = openMenu(200);
    ASSERT_NE(page, nullptr);
    const std::pair<const char*, const char*> labels[] = {{"label1", "- Need 100 coins to play"},
                                                           {"label2", "- Shoot blocks to earn coins:"},
                                                           {"label3", "+ 1 hit ~ 1 point"},
                                                           {"label4", "+ break a block ~ 20 points"},
                                                           {"label5", "+ 30 points ~ 1 coin"}};
    for (const auto& [name, text] : labels) {
        auto* label = engine::layout::find<engine::Label>(page, name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->getString(), text);
    }
    // The rules popup has to give the same five texts in the same order, so the page and the popup
    // cannot drift apart.
    std::vector<std::string> expected;
    for (const auto& label : labels) expected.emplace_back(label.second);
    EXPECT_EQ(HundredBallsRulePopup::ruleLines(), expected);
}

TEST_F(HundredBallsPopupsTest, ThePlayButtonOffersTheBetsTheBalanceCovers) {
    struct Case {
        int64_t coins;
        bool betPopup;
        std::vector<int> enabled;
    };
    // A bet costs a hundred times its number. 99 is one coin short of the cheapest, 100, 300 and
    // 800 each just cover one more bet, and 250 covers bet 1 but not the 300 of bet 3.
    const Case cases[] = {{99, false, {}}, {100, true, {1}}, {250, true, {1}}, {300, true, {1, 3}}, {800, true, {1, 3, 8}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coins << " coins");
        HundredBallsLayout* page = openMenu(c.coins);
        ASSERT_NE(page, nullptr);
        page->menuPlayCallback();
        // No frame passes between the press and this lookup, so the popup has to be on the scene
        // when the callback returns.
        auto* bets = menuPopup<HundredBallsBetPopup>(HundredBallsBetPopup::NAME);
        EXPECT_EQ(bets != nullptr, c.betPopup);
        if (!c.betPopup) {
            EXPECT_EQ(noticeText(), "You need 100 coins to play this mode!");
            continue;
        }
        EXPECT_EQ(GameParams::getInstance()->getGameType(), GameMode::HUNDRED_BALLS);
        // Collected in the order of HUNDRED_BALLS_BETS, which the expected lists must follow
        // because vectors compare element by element.
        std::vector<int> enabled;
        for (int bet : Prices::HUNDRED_BALLS_BETS) {
            if (bets->getBetButton(bet)->isEnabled()) enabled.push_back(bet);
        }
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_EQ(coins(), c.coins) << "opening the popup costs nothing";
    }
}

TEST_F(HundredBallsPopupsTest, TheRulesShowOverTheBetsWhileThePreferenceIsOnAndTheBoxTurnsItOff) {
    HundredBallsLayout* page = openMenu(500, true);
    ASSERT_NE(page, nullptr);
    page->menuPlayCallback();
    auto* rules = menuPopup<HundredBallsRulePopup>(HundredBallsRulePopup::NAME);
    ASSERT_NE(rules, nullptr);
    ASSERT_NE(rules->getCloseButton(), nullptr);
    EXPECT_NE(menuPopup<HundredBallsBetPopup>(HundredBallsBetPopup::NAME), nullptr);
    EXPECT_FALSE(rules->getDontShowBox()->isSelected());
    tapNode(rules->getDontShowBox());
    EXPECT_FALSE(GameParams::getInstance()->getShowRuleEnable());
    // The default passed here is true, so a preference that was never written to the store would
    // read as true and fail the check.
    EXPECT_FALSE(store()->getBoolForKey(GameParams::SHOW_RULE_KEY, true));
    tapNode(rules->getCloseButton());
    // The closed popup is looked up only after a frame has run; the bet popup below it must still
    // be there.
    tick();
    EXPECT_EQ(menuPopup<HundredBallsRulePopup>(HundredBallsRulePopup::NAME), nullptr);
    EXPECT_NE(menuPopup<HundredBallsBetPopup>(HundredBallsBetPopup::NAME), nullptr);
}

TEST_F(HundredBallsPopupsTest, TheBackKeyClosesTheTopPopupFirstAndChargesNothing) {
    HundredBallsLayout* page = openMenu(500, true);
    ASSERT_NE(page, nullptr);
    page->menuPlayCallback();
    pressBack();
    tick();
    EXPECT_EQ(menuPopup<HundredBallsRulePopup>(HundredBallsRulePopup::NAME), nullptr);
    EXPECT_NE(menuPopup<HundredBallsBetPopup>(HundredBallsBetPopup::NAME), nullptr);
    pressBack();
    tick();
    EXPECT_EQ(menuPopup<HundredBallsBetPopup>(HundredBallsBetPopup::NAME), nullptr);
    EXPECT_EQ(coins(), 500);
    // The second press is used up by the bet popup: the menu itself stays on screen.
    EXPECT_EQ(runningScene(), MenuScene::SCENE_NAME);

    // With the preference off the bet popup opens alone, so its close button can be tapped without
    // the rules popup on top.
    GameParams::getInstance()->enableShowRule(false);
    page->menuPlayCallback();
    auto* bets = menuPopup<HundredBallsBetPopup>(HundredBallsBetPopup::NAME);
    ASSERT_NE(bets, nullptr);
    tapNode(bets->getCloseButton());
    tick();
    EXPECT_EQ(menuPopup<HundredBallsBetPopup>(HundredBallsBetPopup::NAME), nullptr);
    EXPECT_EQ(coins(), 500);
}

TEST_F(HundredBallsPopupsTest, ABetIsChargedOnceAndOnlyForABetTheBalanceCovers) {
    HundredBallsLayout* page = openMenu(1000);
    ASSERT_NE(page, nullptr);
    page->menuPlayCallback();
    auto* bets = menuPopup<HundredBallsBetPopup>(HundredBallsBetPopup::NAME);
    ASSERT_NE(bets, nullptr);
    // A bet that is none changes nothing.
    for (int bet : {0, -3, 2}) bets->playWithBet(bet);
    EXPECT_EQ(coins(), 1000);
    // Two presses before the screen changes: one round, one stake.
    bets->playWithBet(3);
    bets->playWithBet(8);
    // With 700 coins left bet 8 is out of reach anyway, but bet 1 is not: if this tap were charged
    // the balance would be 600, so it proves that the first choice blocks the later ones.
    tapNode(bets->getBetButton(1));
    EXPECT_EQ(coins(), 700);
    // The counter adds up coins staked, not rounds: one round at bet 3 gives 300.
    EXPECT_EQ(QuestCounters::get(QuestCounter::HUNDRED_BALLS_STAKES), 300);
    EXPECT_EQ(count({"100 balls", "sumary", "coin in", 300}), 1);
    tick();
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(game()->getBet(), 3);
    EXPECT_EQ(GameParams::getInstance()->getHundredBallsBetType(), 3);
}

TEST_F(HundredBallsPopupsTest, AScreenThatCannotBeBuiltIsNeverPaidFor) {
    runPlainScreen();
    setCoins(1000);
    // The callback would both record the call and accept the payment, so `asked` staying false
    // shows that the stage is checked before any payment is requested.
    bool asked = false;
    // A Puzzle stage that does not exist.
    EXPECT_FALSE(ScreenNavigator::openGame({.mode = GameMode::PUZZLE, .stage = -1}, [&asked] { return asked = true; }));
    EXPECT_FALSE(asked);
    // A payment refused keeps the running screen.
    EXPECT_FALSE(ScreenNavigator::openGame({GameMode::HUNDRED_BALLS}, [] { return false; }));
    // A scene change takes effect on a frame, so one is run before checking that the plain screen
    // is still the running one.
    tick();
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), plain.get());
    EXPECT_EQ(coins(), 1000);
}

TEST_F(HundredBallsPopupsTest, NewGameStartsAtTheSameBetOnceOrRefusesWithTheStakeItLacks) {
    struct Case {
        int64_t left; // coins once the results show
        bool starts;
    };
    // Bet 8 costs 800: 700 coins must be refused, while 800 is exactly enough and leaves 0.
    for (const Case& c : {Case{700, false}, Case{800, true}}) {
        SCOPED_TRACE(testing::Message() << c.left << " coins left");
        HundredBallsGame* board = openRound(8, 9, 1000);
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(waitForAim(board));
        shoot(board, 63.0f);
        ASSERT_TRUE(finishVolley(board));
        // The results appear after a delay once the volley is over; the extra tenth of a second
        // steps past the boundary.
        wait(HundredBallsGame::RESULTS_DELAY + 0.1f);
        auto* results = popup<HundredBallsOverPopup>(HundredBallsOverPopup::NAME);
        ASSERT_NE(results, nullptr);
        // The balance is replaced only now, so the case controls what the player can afford at the
        // moment of pressing.
        setCoins(c.left);
        results->onNewGame();
        results->onNewGame();
        if (!c.starts) {
            EXPECT_EQ(noticeText(), "You need 800 coins to play this mode!");
            EXPECT_EQ(coins(), c.left);
            tick();
            // The same board pointer after a frame shows that the refused press did not replace
            // the round.
            EXPECT_EQ(game(), board);
        } else {
            EXPECT_EQ(coins(), c.left - 800) << "one stake for two presses";
            tick();
            ASSERT_NE(game(), nullptr);
            EXPECT_NE(game(), board);
            EXPECT_EQ(game()->getBet(), 8);
        }
        // The director and the fixture's scene references are cleared so that the next case opens
        // its round from nothing.
        engine::Director::getInstance()->reset();
        screen = nullptr;
        plain = nullptr;
    }
}

} // namespace
