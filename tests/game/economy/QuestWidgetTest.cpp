// The quest page of the menu: each row's look, the bar, claiming from a row, and the quest mark.
#include "support/ui/MenuFixture.hpp"

#include "support/ProfileTestAccess.hpp"

#include "economy/CoinBalance.hpp"
#include "economy/QuestItem.hpp"
#include "economy/QuestLayout.hpp"
#include "economy/QuestManager.hpp"
#include "economy/QuestWidget.hpp"

#include "engine/io/UserDefault.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/ProgressTimer.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/PageView.hpp"
#include "engine/ui/ScrollView.hpp"

#include <string>

namespace {

// What a row shows.
struct RowLook {
    // The flags are filled by position in look() and in the tables below, so their order here must
    // not change alone.
    bool reward, done, description, track, button;
    bool operator==(const RowLook&) const = default;
};

class QuestWidgetTest : public MenuFixture {
protected:
    // A menu over a store holding `values`.
    MenuScene* openMenuWith(std::initializer_list<std::pair<const char*, int>> values) {
        launch();
        for (auto [key, value] : values) store()->setIntegerForKey(key, value);
        // The manager is dropped after the values are stored and before the menu opens, so the
        // rows are built on items that have read them.
        QuestManager::destroyInstance();
        return openMenu();
    }
    QuestWidget* row(int id) const { return node<QuestWidget>("quest-" + std::to_string(id)); }
    static RowLook look(const QuestWidget* row) {
        return {row->getRewardLabel()->isVisible(), row->getDoneLabel()->isVisible(),
                row->getDescriptionLabel()->isVisible(), row->getTrack()->isVisible(),
                row->getClaimButton()->isVisible()};
    }
    // The two blocks must change colour together. If only one has its claim colour, the first test
    // fails and one of the checks below reports the mix.
    static bool tinted(const QuestWidget* row) {
        engine::Color3B left = row->getLeftBlock()->getColor(), right = row->getRightBlock()->getColor();
        if (left == QuestWidget::LEFT_CLAIM_COLOR && right == QuestWidget::RIGHT_CLAIM_COLOR) return true;
        EXPECT_EQ(left, QuestWidget::LEFT_COLOR);
        EXPECT_EQ(right, QuestWidget::RIGHT_COLOR);
        return false;
    }
    // Frames of the bar's whole fill, and a little more.
    static void fillBar() { tick(static_cast<int>(QuestWidget::BAR_DURATION * 60.0f) + 2); }
};

TEST_F(QuestWidgetTest, TheQuestPageIsTheMenusFifthPageWithARowPerQuest) {
    ASSERT_TRUE(openMenu());
    auto* page = dynamic_cast<QuestLayout*>(menu()->getPageView()->getPage(MenuScene::QUEST_PAGE));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page, menu()->getQuestPage());
    const int ids[] = {1, 2, 3, 4, 5, 6, 7, 8, 11};
    ASSERT_EQ(page->getRows().size(), std::size(ids));
    // Higher than any row, so the first comparison passes.
    float previousTop = 1e9f;
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        QuestWidget* quest = page->getRows()[i];
        EXPECT_EQ(quest->getName(), "quest-" + std::to_string(ids[i]));
        EXPECT_EQ(quest->getContentSize(), QuestWidget::SIZE);
        // The row's top left corner in world space, where y grows upwards: each later row must
        // have a smaller value.
        float top = quest->convertToWorldSpace({0.0f, QuestWidget::SIZE.height}).y;
        EXPECT_LT(top, previousTop) << "rows go down the page in table order";
        previousTop = top;
    }
    engine::ui::ScrollView* list = page->getScrollView();
    // 360 for each of the nine rows plus 40 makes 3280, so a quest added to the table changes this
    // height.
    EXPECT_EQ(list->getInnerContainerSize(), engine::Size(QuestLayout::LIST_WIDTH, 40.0f + 360.0f * 9.0f));
    EXPECT_TRUE(list->isBounceEnabled());
}

TEST_F(QuestWidgetTest, EachRowShowsItsQuestAsItStands) {
    // Quest 2 at stage 5 has a target of 100000, so 60000 fills 60 percent. Quest 7 at stage 1 has
    // 30 of 20 and can be claimed. Quest 4 has 12 stages, so a stored 12 means done. Quest 1 is
    // left as on a fresh install.
    ASSERT_TRUE(openMenuWith({{"hbc", 60000}, {"qcp_2", 5}, {"csc", 30}, {"qcp_7", 1}, {"qcp_4", 12}}));
    struct Case {
        int id;
        RowLook look;
        const char *reward, *description, *progress;
        float percent;
        bool tint;
    };
    const Case cases[] = {
        {1, {true, false, true, true, false}, "50", "Pass level 20!", "0/20", 0.0f, false},
        {2, {true, false, true, true, false}, "1,000", "Bet 100000 coins in 100 Balls Mode", "60000/100000", 60.0f, false},
        {7, {true, false, true, true, true}, "100", "Got 20 crazy shoots!", "30/20", 100.0f, true},
        {4, {false, true, false, false, false}, nullptr, nullptr, nullptr, 0.0f, false},
    };
    // The bar is animated and the button waits for its end, so both are read only after a full
    // fill.
    fillBar();
    for (const Case& c : cases) {
        QuestWidget* quest = row(c.id);
        ASSERT_NE(quest, nullptr) << c.id;
        EXPECT_EQ(look(quest), c.look) << c.id;
        EXPECT_EQ(tinted(quest), c.tint) << c.id;
        // A done row hides its texts, so its case has null strings and there is nothing more to
        // compare.
        if (!c.reward) continue;
        EXPECT_EQ(quest->getRewardLabel()->getString(), c.reward);
        EXPECT_EQ(quest->getDescriptionLabel()->getString(), c.description);
        EXPECT_EQ(quest->getProgressLabel()->getString(), c.progress);
        EXPECT_FLOAT_EQ(quest->getBar()->getPercentage(), c.percent) << c.id;
    }
    // One claimable quest, here quest 7, is enough to show the mark.
    EXPECT_TRUE(menu()->getQuestAttention()->isVisible());
}

TEST_F(QuestWidgetTest, TheBarFillsFromNothingToTheCounterThenShowsTheButton) {
    ASSERT_TRUE(openMenuWith({{"blk", 25}}));
    QuestWidget* classic = row(1);
    // showInfo() starts the fill again from 0 and hides the button, whatever the row showed
    // before.
    classic->showInfo();
    EXPECT_FLOAT_EQ(classic->getBar()->getPercentage(), 0.0f);
    EXPECT_FALSE(classic->getClaimButton()->isVisible());
    // Twelve frames are 0.2 seconds at 60 a second. They have to fall inside the fill, so a much
    // shorter BAR_DURATION needs a smaller number here.
    tick(12);
    float halfway = classic->getBar()->getPercentage();
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 100.0f);
    EXPECT_FALSE(classic->getClaimButton()->isVisible());
    fillBar();
    EXPECT_FLOAT_EQ(classic->getBar()->getPercentage(), 100.0f);
    EXPECT_TRUE(classic->getClaimButton()->isVisible());
    EXPECT_TRUE(tinted(classic));
}

TEST_F(QuestWidgetTest, AClaimFromTheRowPaysShowsTheNextStageAndRefreshesTheMark) {
    ASSERT_TRUE(openMenuWith({{"blk", 25}}));
    ProfileTestAccess::setTotalCoin(200);
    // The tap below goes to a point on the screen, so the quest page is turned to first; the 60
    // frames let the page settle and the bar fill.
    menu()->menuQuestCallback();
    tick(60);
    QuestWidget* classic = row(1);
    ASSERT_TRUE(classic->getClaimButton()->isVisible());
    ASSERT_TRUE(menu()->getQuestAttention()->isVisible());
    // Clears earlier sounds, so the single play counted below belongs to the tap.
    audio().clearPlayedEffects();
    tap(centreOf(classic->getClaimButton()));
    EXPECT_EQ(CoinBalance::get(), 250);
    EXPECT_EQ(node<engine::Label>("coin-label")->getString(), "250");
    EXPECT_TRUE(logged("event\tquest\tbutton\tclaim\t1"));
    EXPECT_TRUE(logged("event\tquest\tclaim\t1_1\t1"));
    EXPECT_EQ(audio().getPlayCount("Sounds/HitBrick.ogg"), 1u);
    // Checked before the bar has filled: the mark goes with the claim itself, as 25 is short of
    // the next target of 50 and no other quest can be claimed.
    EXPECT_FALSE(menu()->getQuestAttention()->isVisible());
    fillBar();
    EXPECT_EQ(classic->getRewardLabel()->getString(), "100");
    EXPECT_EQ(classic->getProgressLabel()->getString(), "25/50");
    EXPECT_FLOAT_EQ(classic->getBar()->getPercentage(), 50.0f);
    EXPECT_FALSE(classic->getClaimButton()->isVisible());
    EXPECT_FALSE(tinted(classic));
}

TEST_F(QuestWidgetTest, ACounterAboveSeveralTargetsClaimsOneStagePerPress) {
    // 250 passes the targets 100 and 200 but not 500. Two presses pay 50 and 100, and the quest
    // rests at stage 2.
    ASSERT_TRUE(openMenuWith({{"bsc", 250}}));
    ProfileTestAccess::setTotalCoin(0);
    QuestWidget* shots = row(4);
    fillBar();
    shots->menuClaimCallback();
    fillBar();
    EXPECT_TRUE(shots->getClaimButton()->isVisible()) << "200 is reached as well";
    EXPECT_EQ(shots->getProgressLabel()->getString(), "250/200");
    shots->menuClaimCallback();
    fillBar();
    EXPECT_FALSE(shots->getClaimButton()->isVisible());
    EXPECT_EQ(shots->getProgressLabel()->getString(), "250/500");
    EXPECT_EQ(CoinBalance::get(), 150);
    // A press with nothing to claim (a button left over) pays nothing.
    shots->menuClaimCallback();
    EXPECT_EQ(CoinBalance::get(), 150);
    EXPECT_EQ(shots->getItem().getStage(), 2);
}

TEST_F(QuestWidgetTest, TheLastClaimShowsDone) {
    // Stage 5 is the last of six, with a target of 16. Skins 2 to 17 are exactly 16, and they
    // replace the stored 0 once they are counted.
    ASSERT_TRUE(openMenuWith({{"buc", 0}, {"qcp_6", 5}}));
    std::vector<sShopOrbixType>& skins = GameParams::getInstance()->getShopOrbixList();
    for (int id = 2; id <= 17; ++id) skins[id - 1].unlocked = true;
    // The skins must be counted before showInfo(), so that the row draws the new counter.
    ASSERT_TRUE(QuestManager::getInstance()->isCanClaim());
    QuestWidget* collector = row(6);
    collector->showInfo();
    fillBar();
    ASSERT_TRUE(collector->getClaimButton()->isVisible());
    collector->menuClaimCallback();
    // No fillBar() comes before this check: a done row has no bar to wait for and takes its final
    // look at once.
    EXPECT_EQ(look(collector), (RowLook{false, true, false, false, false}));
    EXPECT_FALSE(tinted(collector));
}

TEST_F(QuestWidgetTest, TheMarkAndTheRowsAreReadAgainEachTimeTheMenuComesOnScreen) {
    ASSERT_TRUE(openMenu());
    EXPECT_FALSE(menu()->getQuestAttention()->isVisible());
    // Written straight to the store while the menu is up, and the manager is not dropped. Only
    // onEnter() reading the counters again can bring the 5 that meets quest 8's first target.
    store()->setIntegerForKey("cmc", 5);
    menu()->onExit();
    menu()->onEnter();
    EXPECT_TRUE(menu()->getQuestAttention()->isVisible());
    fillBar();
    EXPECT_EQ(row(8)->getProgressLabel()->getString(), "5/5");
    EXPECT_TRUE(row(8)->getClaimButton()->isVisible());
}

} // namespace
