// The ball-skin shop's rules, on the shop screen and on the menu's shop page: the card looks, the
// trial clock and its end, buying, selecting, the social skin and what each watched video gives.
#include "support/TempFolder.hpp"
#include "support/ui/ScreenFixture.hpp"

#include "economy/ShopCard.hpp"
#include "economy/ShopLayout.hpp"
#include "economy/ShopScene.hpp"
#include "economy/TrialClock.hpp"
#include "platform/GoogleAnalyticsHelper.hpp"
#include "ui/MenuScene.hpp"

#include "engine/core/Device.hpp"
#include "engine/io/FileUtils.hpp"
#include "engine/io/UserDefault.hpp"
#include "engine/layout/LayoutReader.hpp"
#include "engine/scene/Label.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ScrollView.hpp"

#include <cmath>
#include <filesystem>
#include <limits>

extern "C" void Java_com_zyqo_ads_IronSourceHelper_nativeRewardedChipsClosed();

namespace {

using Look = ShopCard::Look;

class ShopTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        engine::Device::setOpenUrlHandler([this](const std::string& url) { links.push_back(url); });
    }
    void TearDown() override {
        engine::Device::setOpenUrlHandler({});
        ScreenFixture::TearDown();
    }

    /// A fresh install on a 720 × 1280 view, in a new folder: the cases of a table start alike.
    void freshInstall() {
        shop = nullptr;
        menuScene = nullptr;
        engine::Director::getInstance()->reset();
        GameParams::destroyInstance();
        engine::UserDefault::destroyInstance();
        std::string folder = _installs.file(std::to_string(++_installCount)) + "/";
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(engine::FileUtils::getInstance()->setWritablePath(folder));
        engine::DeviceClock::startAt(static_cast<double>(START_TIME));
        useViewSize(NORMAL_SIZE);
    }

    /// A new shop screen of `state`, on show.
    ShopScene* openShop(ShopScene::State state = ShopScene::SKINS_STATE) {
        shop = ShopScene::create(state);
        EXPECT_TRUE(shop);
        if (!shop) return nullptr;
        engine::Director::getInstance()->runWithScene(shop);
        tick();
        return shop.get();
    }
    /// A new main menu on show, turned to its shop page.
    ShopLayout* openShopPage() {
        // A returning player's menu: no first-run hint to take the taps.
        engine::UserDefault::getInstance()->setBoolForKey(GameParams::FIRST_RUN_KEY, false);
        menuScene = MenuScene::createScene();
        EXPECT_TRUE(menuScene);
        if (!menuScene) return nullptr;
        engine::Director::getInstance()->runWithScene(menuScene);
        tick();
        auto* menu = engine::layout::find<MenuScene>(menuScene.get(), MenuScene::NODE_NAME);
        menu->menuShopCallback();
        wait(1.0f);
        return menu->getShopPage();
    }

    static sShopOrbixType& skin(int id) { return GameParams::getInstance()->getShopOrbixList()[id - 1]; }
    static void own(int id) {
        skin(id).unlocked = true;
        GameParams::getInstance()->unlockOrbix(id);
    }
    static void use(int id) { GameParams::getInstance()->setCurrentOrbixType(id); }
    static int inUse() { return GameParams::getInstance()->getCurrentOrbixType(); }
    /// Starts skin `id`'s trial at the test's start (a float exactly: 1.7e9 is 128 × 13281250)
    /// and moves the device clock on so that `left` seconds of it remain.
    static void trialWithLeft(int id, int64_t left) {
        engine::UserDefault::getInstance()->setFloatForKey(TrialClock::startKey(id), static_cast<float>(START_TIME));
        engine::DeviceClock::startAt(static_cast<double>(START_TIME + skin(id).tryHours * 3600 - left));
    }
    static int lastSelected() { return engine::UserDefault::getInstance()->getIntegerForKey(ShopHost::LAST_SELECTED_KEY, 0); }
    ShopCard* card(ShopHost* host, int id) {
        ShopCard* found = host->getCard(id);
        EXPECT_NE(found, nullptr) << id;
        return found;
    }
    static std::string timeShown(ShopCard* card) {
        return card->getTimeLabel()->isVisible() ? card->getTimeLabel()->getString() : "<hidden>";
    }

    engine::RefPtr<ShopScene> shop;
    engine::RefPtr<engine::Scene> menuScene;
    std::vector<std::string> links;

private:
    TempFolder _installs;
    int _installCount = 0;
};

TEST_F(ShopTest, EachCardShowsTheLookItsSkinCallsFor) {
    struct Case {
        const char* what;
        bool owned;
        int64_t trialLeft; // 0: none
        int64_t coins;
        bool video;
        bool used;
        Look look;
        const char* time;
    };
    const Case cases[] = {
        {"owned", true, 0, 0, true, false, Look::USABLE, "<hidden>"},
        {"owned, in use", true, 0, 0, true, true, Look::SELECTED, "<hidden>"},
        {"on trial", false, 3930, 0, true, false, Look::USABLE, "1:5"},
        {"on trial, in use", false, 59, 0, true, true, Look::SELECTED, "0:0"},
        {"owned and on trial", true, 7230, 0, false, false, Look::USABLE, "2:0"},
        {"locked, covered", false, 0, 400, true, false, Look::BUYABLE, "<hidden>"},
        {"locked, one coin short", false, 0, 399, true, false, Look::TRY, "<hidden>"},
        {"locked, short, no video", false, 0, 399, false, false, Look::BUYABLE, "<hidden>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshInstall();
        if (c.owned) own(4);
        if (c.trialLeft > 0) trialWithLeft(4, c.trialLeft);
        if (c.used) use(4);
        setCoins(c.coins);
        videoReady = c.video;
        ShopScene* screen = openShop();
        ASSERT_NE(screen, nullptr);
        ShopCard* four = card(screen, 4);
        EXPECT_EQ(four->getLook(), c.look);
        EXPECT_EQ(timeShown(four), c.time);
        EXPECT_EQ(four->getHiddenBall()->isVisible(), c.look == Look::BUYABLE);
        EXPECT_EQ(screen->getSelectedCard(), card(screen, c.used ? 4 : 1));
    }
}

// The first refresh after the end gives the card its locked look; the skin in use gives way to
// the last owned skin chosen in the shop, or to the default skin.
TEST_F(ShopTest, AFinishedTrialLocksItsCardAndGivesWayToTheLastOwnedSkin) {
    struct Case {
        const char* what;
        int owned;   // 0: none but the default
        int stored;  // "lsb"; 0: absent
        int after;
    };
    const Case cases[] = {{"lsb owned", 3, 3, 3}, {"lsb absent", 3, 0, 1}, {"lsb not owned", 0, 6, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshInstall();
        if (c.owned) own(c.owned);
        if (c.stored) engine::UserDefault::getInstance()->setIntegerForKey(ShopHost::LAST_SELECTED_KEY, c.stored);
        trialWithLeft(4, 59);
        use(4);
        setCoins(1000);
        ShopScene* screen = openShop();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(timeShown(card(screen, 4)), "0:0");

        engine::DeviceClock::advance(60.0);
        screen->updateTryOrbix();
        EXPECT_EQ(card(screen, 4)->getLook(), Look::BUYABLE);
        EXPECT_TRUE(card(screen, 4)->getHiddenBall()->isVisible());
        EXPECT_FALSE(card(screen, 4)->getOrbixIcon()->isVisible());
        EXPECT_EQ(inUse(), c.after);
        EXPECT_EQ(screen->getSelectedCard(), card(screen, c.after));
        EXPECT_EQ(card(screen, c.after)->getLook(), Look::SELECTED);
    }
}

TEST_F(ShopTest, ABalanceEqualToThePriceBuysAndOneCoinLessBumps) {
    for (int64_t balance : {int64_t{299}, int64_t{300}}) {
        SCOPED_TRACE(balance);
        freshInstall();
        setCoins(balance);
        events.clear();
        ShopScene* screen = openShop();
        ASSERT_NE(screen, nullptr);
        ShopCard* three = card(screen, 3);
        screen->menuBuyOrbixCallback(three);
        screen->menuBuyOrbixCallback(three);  // a second tap in the same frame
        bool bought = balance == 300;
        EXPECT_EQ(skin(3).unlocked, bought);
        EXPECT_EQ(coins(), bought ? 0 : balance);
        EXPECT_EQ(inUse(), bought ? 3 : 1);
        EXPECT_EQ(lastSelected(), bought ? 3 : 0);
        EXPECT_EQ(count({GoogleAnalyticsHelper::SPEND_VIRTUAL_CURRENCY, "buy ball 3", "coins", 300}), bought ? 1 : 0);
        EXPECT_EQ(count({"shop scene", "button", "buy ball", 1}), 2);
        EXPECT_EQ(three->getLook(), bought ? Look::SELECTED : Look::BUYABLE);
        EXPECT_EQ(three->getNumberOfRunningActions(), bought ? 0u : 2u);  // two bumps
        EXPECT_EQ(screen->getBalanceLabel()->getString(), bought ? "0" : "299");
        // The profile keeps it: the next launch finds the skin owned and in use.
        relaunchWithView(NORMAL_SIZE);
        EXPECT_EQ(skin(3).unlocked, bought);
        EXPECT_EQ(inUse(), bought ? 3 : 1);
    }
}

TEST_F(ShopTest, SelectingStoresOnlyAnOwnedSkinAsTheOneToComeBackTo) {
    own(5);
    trialWithLeft(7, 3600);
    ShopScene* screen = openShop();
    ASSERT_NE(screen, nullptr);
    screen->menuSelectOrbixCallback(card(screen, 7));
    EXPECT_EQ(inUse(), 7);
    EXPECT_EQ(lastSelected(), 0);
    screen->menuSelectOrbixCallback(card(screen, 5));
    EXPECT_EQ(inUse(), 5);
    EXPECT_EQ(lastSelected(), 5);
    EXPECT_EQ(card(screen, 7)->getLook(), Look::USABLE);
    // A locked skin is bumped, not taken.
    screen->menuSelectOrbixCallback(card(screen, 9));
    EXPECT_EQ(inUse(), 5);
    EXPECT_GT(card(screen, 9)->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(count({"shop scene", "button", "select fidget", 1}), 3);
}

TEST_F(ShopTest, TheSocialButtonGivesSkinTwoAtOnceAndOpensTheLinkOnce) {
    setCoins(0);
    videoReady = true;
    ShopScene* screen = openShop();
    ASSERT_NE(screen, nullptr);
    ShopCard* two = card(screen, 2);
    ASSERT_NE(two->getSocialButton(), nullptr);
    // Never refreshed: short of coins with a video ready, it still offers the social page.
    screen->updateTryOrbix();
    EXPECT_EQ(two->getLook(), Look::SOCIAL);

    tapNode(two->getSocialButton());
    screen->menuFacebookCallback(two);  // a second press in the same frame
    EXPECT_EQ(links.size(), 1u);
    EXPECT_TRUE(skin(2).unlocked);
    EXPECT_EQ(inUse(), 2);
    EXPECT_EQ(lastSelected(), 2);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(two->getLook(), Look::SELECTED);
    EXPECT_EQ(count({"shop scene", "button", "open facebook page", 1}), 1);
}

// A try press leaves its trial pending; the video's completion starts it and gives no coins. A
// video for coins asked for afterwards pays and leaves the trial's clock alone; a closed video
// gives nothing.
TEST_F(ShopTest, VideosGiveTheTrialTheyWereForOrTheirCoins) {
    setCoins(100);
    videoReady = true;
    ShopScene* screen = openShop();
    ASSERT_NE(screen, nullptr);
    ShopCard* four = card(screen, 4);
    ASSERT_EQ(four->getLook(), Look::TRY);
    tapNode(four->getTryButton());
    EXPECT_EQ(videosShown, 1);
    Java_com_zyqo_ads_IronSourceHelper_nativeRewardedChipsClosed();
    EXPECT_FALSE(TrialClock::isActive(skin(4)));
    EXPECT_EQ(coins(), 100);

    completeVideo();
    EXPECT_TRUE(TrialClock::isActive(skin(4)));
    EXPECT_EQ(inUse(), 4);
    EXPECT_EQ(coins(), 100);
    EXPECT_EQ(lastSelected(), 0);
    float started = TrialClock::start(4);

    engine::DeviceClock::advance(1000.0);
    screen->menuWatchVideoCallback();
    completeVideo();
    int amount = GameParams::getInstance()->getWatchVideoAmount();
    EXPECT_EQ(coins(), 100 + amount);
    EXPECT_EQ(TrialClock::start(4), started);
    EXPECT_EQ(count({GoogleAnalyticsHelper::EARN_VIRTUAL_CURRENCY, "rewarded video", "coins", amount}), 1);
    completeVideo();  // a completion nothing asked for pays, and starts no trial again
    EXPECT_EQ(TrialClock::start(4), started);
    EXPECT_EQ(played("Sounds/HitItems.ogg"), 3);
}

// The page takes the trial it started; any other video completing on the menu pays the coins.
TEST_F(ShopTest, TheMenuAsksItsShopPageFirst) {
    setCoins(100);
    videoReady = true;
    ShopLayout* page = openShopPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getPanel(), ShopHost::Panel::COINS);
    EXPECT_TRUE(page->isVideoOffered());
    page->menuTryOrbixCallback(card(page, 6));
    completeVideo();
    EXPECT_TRUE(TrialClock::isActive(skin(6)));
    EXPECT_EQ(coins(), 100);
    EXPECT_EQ(timeShown(card(page, 6)), "17:59");  // a second of frames into its 18 hours

    tapNode(page->getVideoButton());  // the page opens on the coins panel
    completeVideo();
    int amount = GameParams::getInstance()->getWatchVideoAmount();
    EXPECT_EQ(coins(), 100 + amount);
    EXPECT_EQ(count({GoogleAnalyticsHelper::EARN_VIRTUAL_CURRENCY, "shop watch video", "coins", amount}), 1);
    EXPECT_EQ(count({"shop scene", "button", "watch video", 1}), 1);
}

TEST_F(ShopTest, WithoutAVideoThePageHidesItsRowAndTheCardsOfferToBuy) {
    setCoins(0);
    videoReady = false;
    ShopLayout* page = openShopPage();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->isVideoOffered());
    EXPECT_FALSE(page->getVideoRow()->isEnabled());
    EXPECT_FLOAT_EQ(page->getCoinsPanel()->getInnerContainerSize().height, page->getCoinsPanel()->getContentSize().height);
    EXPECT_EQ(card(page, 4)->getLook(), Look::BUYABLE);
    page->menuTryOrbixCallback(card(page, 4));
    EXPECT_EQ(videosShown, 0);

    videoReady = true;
    page->RefreshLayout();
    EXPECT_TRUE(page->isVideoOffered());
    EXPECT_EQ(card(page, 4)->getLook(), Look::TRY);
}

TEST_F(ShopTest, AStoredTrialStartThatIsNoTimeIsNoTrial) {
    for (float stored : {std::numeric_limits<float>::quiet_NaN(), 1e30f, -1e30f, std::numeric_limits<float>::infinity(),
                         -5.0f}) {
        SCOPED_TRACE(stored);
        engine::UserDefault::getInstance()->setFloatForKey(TrialClock::startKey(4), stored);
        EXPECT_FALSE(TrialClock::isActive(skin(4)));
        EXPECT_FALSE(std::isnan(TrialClock::remaining(skin(4))));
    }
}

TEST_F(ShopTest, TheTabsSwitchThePanels) {
    ShopScene* screen = openShop(ShopScene::COINS_STATE);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->getCoinTab()->isEnabled());
    EXPECT_TRUE(screen->getSkinsTab()->isEnabled());
    EXPECT_FLOAT_EQ(screen->getContent()->getPositionX(), -NORMAL_SIZE.width);
    tapNode(screen->getSkinsTab());
    wait(0.3f);
    EXPECT_EQ(screen->getPanel(), ShopHost::Panel::SKINS);
    EXPECT_FLOAT_EQ(screen->getContent()->getPositionX(), 0.0f);
    EXPECT_FALSE(screen->getSkinsTab()->isEnabled());
    EXPECT_TRUE(screen->getCoinTab()->isEnabled());

    ShopLayout* page = openShopPage();
    ASSERT_NE(page, nullptr);
    page->menuBallCallback();
    EXPECT_TRUE(page->getSkinsPanel()->isVisible());
    EXPECT_FALSE(page->getCoinsPanel()->isVisible());
}

// On both shapes the lists fill the width they are given, below the tabs, within the screen.
TEST_F(ShopTest, BothHostsFitTheScreenAtBothShapes) {
    for (engine::Size view : {NORMAL_SIZE, TALL_SIZE}) {
        SCOPED_TRACE(view.height);
        relaunchWithView(view);
        ShopScene* screen = openShop();
        ASSERT_NE(screen, nullptr);
        engine::Rect list = screen->getSkinsPanel()->getBoundingBox();
        EXPECT_GE(list.getMinX(), 0.0f);
        EXPECT_LE(list.getMaxX(), view.width);
        EXPECT_GE(list.getMinY(), -0.5f);
        EXPECT_LT(list.getMaxY(), worldCentre(screen->getSkinsTab()).y);
        EXPECT_GT(worldCentre(screen->getVideoButton()).x, view.width);  // on the coins panel, off screen

        ShopLayout* page = openShopPage();
        ASSERT_NE(page, nullptr);
        engine::Vec2 tab = worldCentre(page->getCoinTab());
        engine::Vec2 firstCard = worldCentre(card(page, 1));
        EXPECT_GT(tab.y, firstCard.y);
        EXPECT_LT(tab.y, view.height);
        EXPECT_GT(worldCentre(card(page, 2)).x, view.width / 2.0f);
        EXPECT_LT(worldCentre(card(page, 2)).x, view.width);
    }
}

} // namespace
