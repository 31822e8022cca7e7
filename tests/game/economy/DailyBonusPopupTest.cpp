// The daily-bonus popup over the menu: the ladder, what each step pays, the video, the retention
// report, and that one waiting bonus opens one popup.
#include "support/ui/MenuFixture.hpp"

#include "support/ProfileTestAccess.hpp"

#include "economy/CoinBalance.hpp"
#include "economy/DailyBonusPopup.hpp"
#include "economy/FormatWithCommas.hpp"

#include "engine/io/UserDefault.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/scene/TransitionProgressHorizontal.hpp"
#include "engine/ui/Button.hpp"

#include <algorithm>
#include <string>

namespace {

// The unlocked mask uses the skin's number as its bit, so skin 5 is 32, while the shop list counts
// from 0 and keeps the same skin at index 4.
constexpr int SKIN_5_BIT = 1 << 5;

// Each test puts the profile into a given bonus state, lets the menu open the popup by itself,
// then taps its buttons and reads the outcome from the balance, the profile, the store and the
// analytics log.
class DailyBonusPopupTest : public MenuFixture {
protected:
    // A menu on step `step` of a waiting bonus, with `coins`; the entry check opens the popup.
    DailyBonusPopup* openOnStep(int step, int64_t coins = 1000) {
        // The profile is filled in before the menu opens, because the menu's entry check decides
        // from it whether to show the popup. A null result means the menu failed to open or showed
        // no popup, so callers assert on it before use.
        GameParams* profile = launch();
        profile->setDaysPlayed(step);
        profile->setLastDateOpen(20000);
        profile->setIsHaveDailyReward(true);
        ProfileTestAccess::setTotalCoin(coins);
        if (!openMenu()) return nullptr;
        return popup();
    }
    DailyBonusPopup* popup() const { return node<DailyBonusPopup>(DailyBonusPopup::NAME); }
    // Counts the scene's direct children by name, which tells a second popup from the first where
    // a lookup by name would return just one.
    int popupCount() const {
        const auto& children = scene->getChildren();
        return static_cast<int>(std::count_if(children.begin(), children.end(), [](const auto& child) {
            return child->getName() == DailyBonusPopup::NAME;
        }));
    }
    // The ladder's lit steps, by day.
    static std::vector<int> litDays(const DailyBonusPopup* shown) {
        // Returns a list, not a single day, so a test comparing it with one day also fails when
        // two squares are lit or none is. Days start at 1 and the steps array at 0, hence the day
        // - 1.
        std::vector<int> days;
        for (int day = 1; day <= DailyBonusPopup::STEP_COUNT; ++day) {
            auto* square = static_cast<engine::Sprite*>(shown->getSteps()[day - 1]);
            if (square->getColor() == DailyBonusPopup::HIGHLIGHT_COLOR) days.push_back(day);
        }
        return days;
    }
    static bool ownsSkin5() { return GameParams::getInstance()->getShopOrbixList()[4].unlocked; }
    std::string sentEarning(const std::string& item, int64_t amount) const {
        return "event\tearn_virtual_currency\t" + item + "\tcoins\t" + std::to_string(amount);
    }
};

TEST_F(DailyBonusPopupTest, TheLadderShowsEveryStepAndLightsToday) {
    DailyBonusPopup* shown = openOnStep(2);
    ASSERT_NE(shown, nullptr);
    const char* days[] = {"Day 1", "Day 2", "Day 3", "Day 4", "Day 5", "Day 6+"};
    const char* amounts[] = {"100", "150", "220", "320", "Iron ball", "600"};
    for (int i = 0; i < DailyBonusPopup::STEP_COUNT; ++i) {
        engine::Node* step = shown->getSteps()[i];
        EXPECT_EQ(engine::layout::find<engine::Label>(step, "day-label")->getString(), days[i]);
        EXPECT_EQ(engine::layout::find<engine::Label>(step, "day-amount")->getString(), amounts[i]);
        EXPECT_EQ(step->getContentSize(), engine::Size(280.0f, 280.0f));
    }
    EXPECT_EQ(shown->getLocalZOrder(), DailyBonusPopup::POPUP_Z);
    EXPECT_EQ(shown->getClaimButton()->getName(), DailyBonusPopup::CLAIM_BUTTON_NAME);
    EXPECT_EQ(shown->getClaimButton()->getTitleText(), "Claim");
    EXPECT_EQ(shown->getVideoButton()->getName(), DailyBonusPopup::VIDEO_BUTTON_NAME);
}

struct StepCase {
    // The days played as stored in the profile, which may lie outside the ladder, such as 0 or 8.
    int step;
    bool skinOwned;
    // The ladder day expected to be lit, within 1 to 6: step 8 lights 6 and step 0 lights 1.
    int lit;
    const char* videoTitle;
    int64_t gained;      // by the claim
    // The video's bonus plus the claim's coins: 100 + 100 = 200 on step 1, but 450 + 0 = 450 on
    // step 5, where the claim pays a skin and no coins.
    int64_t videoGained; // by a video, the claim included
};

// Test names must be unique within a suite, and step 5 appears twice, so the suffix separates the
// two rows.
std::string stepName(const testing::TestParamInfo<StepCase>& info) {
    return "Step" + std::to_string(info.param.step) + (info.param.skinOwned ? "SkinOwned" : "");
}

class DailyBonusStepTest : public DailyBonusPopupTest, public testing::WithParamInterface<StepCase> {
protected:
    // Launches once to have a profile to write the skin into, then openOnStep launches again.
    // Ownership is set both in the shop list and in the unlocked mask, the two places the claim
    // test checks.
    DailyBonusPopup* openThisStep() {
        launch();
        if (GetParam().skinOwned) {
            GameParams::getInstance()->getShopOrbixList()[4].unlocked = true;
            GameParams::getInstance()->unlockOrbix(5);
        }
        return openOnStep(GetParam().step);
    }
};

TEST_P(DailyBonusStepTest, TheClaimPaysTheStepsRewardAndEndsTheDaysBonus) {
    const StepCase& c = GetParam();
    DailyBonusPopup* shown = openThisStep();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(litDays(shown), std::vector<int>{c.lit});
    EXPECT_EQ(shown->getVideoButton()->getTitleText(), c.videoTitle);
    // Drops the sounds played while the menu and popup opened, so the single play counted at the
    // end belongs to the claim.
    audio().clearPlayedEffects();
    tap(centreOf(shown->getClaimButton()));
    EXPECT_EQ(popupCount(), 0);
    EXPECT_EQ(CoinBalance::get(), 1000 + c.gained);
    EXPECT_EQ(node<engine::Label>("coin-label")->getString(), FormatWithCommas(1000 + c.gained));
    bool skinStep = c.step == DailyBonusPopup::SKIN_STEP;
    EXPECT_EQ(ownsSkin5(), skinStep || c.skinOwned);
    EXPECT_EQ((GameParams::getInstance()->getOrbixUnlocked() & SKIN_5_BIT) != 0, skinStep || c.skinOwned);
    EXPECT_FALSE(GameParams::getInstance()->getIsHaveDailyReward());
    // The step is stored as it was, not fitted to the ladder: 8 stays 8 although day 6 was lit and
    // paid. The default of -1 keeps a missing key apart from a stored 0.
    EXPECT_EQ(store()->getIntegerForKey("dpl", -1), c.step);
    EXPECT_TRUE(logged("event\tdaily bonus popup\tbutton\tclaim\t1"));
    // On the skin step this expects a report of 0 coins, so the earning is logged even when the
    // claim adds nothing to the balance.
    EXPECT_TRUE(logged(sentEarning("daily bonus", c.gained)));
    EXPECT_EQ(audio().getPlayCount("Sounds/HitBrick.ogg"), 1u);
}

TEST_P(DailyBonusStepTest, AVideoAddsItsBonusThenClaimsOnce) {
    const StepCase& c = GetParam();
    // Holds a reference because the popup leaves the scene during the test, yet its bonus is read
    // and its callbacks are called afterwards.
    engine::RefPtr<DailyBonusPopup> shown(openThisStep());
    ASSERT_NE(shown, nullptr);
    tap(centreOf(shown->getVideoButton()));
    EXPECT_TRUE(logged("event\tdaily bonus popup\tbutton\twatch video\t1"));
    ASSERT_TRUE(platform->completeVideo());
    tick();
    EXPECT_EQ(CoinBalance::get(), 1000 + c.videoGained);
    EXPECT_TRUE(logged(sentEarning("daily bonus more", shown->getVideoBonus())));
    EXPECT_EQ(popupCount(), 0);
    EXPECT_FALSE(GameParams::getInstance()->getIsHaveDailyReward());
    // The menu takes the video rewards back, and the popup, gone, pays nothing more.
    EXPECT_EQ(RewardedVideoAdsManager::getInstance()->getCallbackTarget(), menu());
    // Called directly, since a popup that has left the scene can't be tapped. A late video reward
    // or a second claim must leave the balance as it was.
    shown->onWatchVideoCallback(0);
    shown->menuClaimCallback();
    EXPECT_EQ(CoinBalance::get(), 1000 + c.videoGained);
}

INSTANTIATE_TEST_SUITE_P(Ladder, DailyBonusStepTest,
                         testing::Values(StepCase{1, false, 1, "+100", 100, 200}, StepCase{2, false, 2, "+150", 150, 300},
                                         StepCase{5, false, 5, "+450", 0, 450}, StepCase{5, true, 5, "+450", 0, 450},
                                         StepCase{6, false, 6, "+600", 600, 1200},
                                         StepCase{8, false, 6, "+600", 600, 1200},
                                         // a damaged streak counts as the first step
                                         StepCase{0, false, 1, "+100", 100, 200}),
                         stepName);

TEST_F(DailyBonusPopupTest, WithNoVideoReadyTheVideoButtonDoesNothing) {
    // Set before the popup is opened, so it is built with no video on offer.
    setVideoAvailable(false);
    DailyBonusPopup* shown = openOnStep(3);
    ASSERT_NE(shown, nullptr);
    tap(centreOf(shown->getVideoButton()));
    EXPECT_FALSE(platform->completeVideo());
    EXPECT_EQ(popupCount(), 1);
    EXPECT_EQ(CoinBalance::get(), 1000);
    EXPECT_FALSE(logged("event\tdaily bonus popup\tbutton\twatch video\t1"));
    EXPECT_TRUE(GameParams::getInstance()->getIsHaveDailyReward());
}

TEST_F(DailyBonusPopupTest, AClaimWithNoBonusWaitingPaysNothing) {
    DailyBonusPopup* shown = openOnStep(4);
    ASSERT_NE(shown, nullptr);
    // Cleared while the popup is already open, so the claim has to check the flag itself at the
    // tap. It still closes the popup, but pays nothing and stores no step.
    GameParams::getInstance()->setIsHaveDailyReward(false);
    tap(centreOf(shown->getClaimButton()));
    EXPECT_EQ(popupCount(), 0);
    EXPECT_EQ(CoinBalance::get(), 1000);
    EXPECT_FALSE(store()->hasKey("dpl"));
}

TEST_F(DailyBonusPopupTest, LoyalPlayersAreReportedOnTheThirdSeventhAndFourteenthDay) {
    ASSERT_TRUE(openMenu());
    // Runs one day past the last reported one, so a report repeated after day 14 would show up in
    // the list.
    for (int step = 1; step <= 15; ++step) {
        GameParams::getInstance()->setDaysPlayed(step);
        // Creating the popup is enough to send the report; it is never added to a scene here.
        ASSERT_TRUE(DailyBonusPopup::create());
    }
    std::vector<std::string> loyal;
    for (const std::string& line : analytics()) {
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        if (line.rfind("event\tloyal_user", 0) == 0) loyal.push_back(line);
    }
    EXPECT_EQ(loyal, (std::vector<std::string>{"event\tloyal_user\td_3\tretention\t1",
                                               "event\tloyal_user\td_7\tretention\t1",
                                               "event\tloyal_user\td_14\tretention\t1"}));
}

// During the transition two menus exist at once, and both could answer the same event. Only the
// incoming one may open the popup, and it must do so once although the event arrives before its
// slide has ended.
TEST_F(DailyBonusPopupTest, TheNewDayEventDuringTheMenusEntryOpensOnePopup) {
    GameParams* profile = launch();
    profile->checkIphoneX();
    // The reference keeps the outgoing menu alive after it is replaced, so its children can still
    // be examined at the end.
    engine::RefPtr<engine::Scene> first = MenuScene::createScene();
    engine::Director::getInstance()->runWithScene(first);
    tick();
    scene = MenuScene::createScene();
    engine::Director::getInstance()->replaceScene(engine::TransitionProgressHorizontal::create(0.4f, scene));
    tick(3);
    // The day's answer comes while the new menu slides in.
    profile->setDaysPlayed(2);
    profile->setIsHaveDailyReward(true);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(GameParams::SHOW_DAILY_REWARD_EVENT);
    tick(60);
    // While the slide runs, the running scene is the transition itself, so this proves it has
    // finished before popups are counted.
    ASSERT_EQ(engine::Director::getInstance()->getRunningScene(), scene.get());
    EXPECT_EQ(popupCount(), 1);
    EXPECT_EQ(first->getChildByName(DailyBonusPopup::NAME), nullptr);
    // Another event while it is open opens no second one.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(GameParams::SHOW_DAILY_REWARD_EVENT);
    EXPECT_EQ(popupCount(), 1);
}

TEST_F(DailyBonusPopupTest, NoPopupWithoutAWaitingBonus) {
    ASSERT_TRUE(openMenu());
    // The event alone is not enough: with no waiting bonus set in the profile, the menu must
    // ignore it. The frame that follows gives a delayed popup the chance to appear.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(GameParams::SHOW_DAILY_REWARD_EVENT);
    tick();
    EXPECT_EQ(popupCount(), 0);
}

} // namespace
