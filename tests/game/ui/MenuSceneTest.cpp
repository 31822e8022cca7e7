/*
 * Builds the menu scene and checks its tabs, pages, header, events and layout, then presses Play
 * on the Classic page and checks which screen follows. Tests find nodes by name, act through taps
 * and swipes at their screen positions, and run frames before reading the outcome of anything that
 * moves or changes scene. Profile values are set before the menu opens so that it is built from
 * them; a later balance change reaches the header only through an event. The layout tests repeat
 * over several screen shapes and compute the expected positions from the screen's size.
 */
#include "support/ui/MenuFixture.hpp"

#include "support/ProfileTestAccess.hpp"

#include "economy/CoinBalance.hpp"
#include "economy/FormatWithCommas.hpp"
#include "modes/classic/ClassicSave.hpp"
#include "platform/IronSourceHelper.hpp"
#include "profile/GameParams.hpp"
#include "ui/ClassicLayout.hpp"
#include "ui/GamePlayScene.hpp"
#include "ui/NewGamePopup.hpp"
#include "ui/GameUi.hpp"

#include "engine/io/UserDefault.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/LayerColor.hpp"
#include "engine/scene/LayerGradient.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/PageView.hpp"

#include <cmath>
#include <limits>

namespace {

using engine::ui::Button;

// What the footer shows for each page: the tab's button enabled, its highlight, its icon.
struct TabLook {
    // False for the page on show, whose tab cannot be pressed again.
    bool enabled;
    bool active;
    bool icon;
    // Member-wise equality lets whole vectors of looks be compared in a single expectation.
    bool operator==(const TabLook&) const = default;
};

class MenuSceneTest : public MenuFixture {
protected:
    std::vector<TabLook> tabLooks() const {
        std::vector<TabLook> looks;
        // Entries are in page order, the same order looksFor() uses, so the two results can be
        // compared directly.
        for (int page = 0; page < MenuScene::PAGE_COUNT; ++page) {
            Button* tab = menu()->getTab(static_cast<MenuScene::Page>(page));
            looks.push_back({tab->isEnabled(), engine::layout::find(tab, "active")->isVisible(),
                             engine::layout::find(tab, "icon")->isVisible()});
        }
        return looks;
    }
    // The looks when `current` is the page shown: only its tab is disabled and highlighted.
    static std::vector<TabLook> looksFor(int current) {
        std::vector<TabLook> looks;
        for (int page = 0; page < MenuScene::PAGE_COUNT; ++page) {
            bool shown = page == current;
            // For the Puzzle page, its own entry is {false, true, false} and the other tabs get
            // {true, false, true}.
            looks.push_back({!shown, shown, !shown});
        }
        return looks;
    }
    int currentPage() const { return menu()->getPageView()->getCurrentPageIndex(); }
    // The page view's centre, where a swipe starts.
    engine::Vec2 pagesCentre() const { return centreOf(menu()->getPageView()); }
    // The page view's width on the screen, points.
    float pagesWidth() const {
        engine::ui::PageView* pages = menu()->getPageView();
        // Both ends are converted to world space and subtracted, which takes in the scaling of the
        // parents and cancels the page view's own position.
        return pages->convertToWorldSpace({pages->getContentSize().width, 0.0f}).x - pages->convertToWorldSpace({}).x;
    }
    // Reads what the header displays, which can lag behind the balance in the profile.
    std::string coinText() const { return node<engine::Label>("coin-label")->getString(); }
};

} // namespace

TEST_F(MenuSceneTest, BuildsEveryPartAndOpensOnThePuzzlePage) {
    ASSERT_TRUE(openMenu());
    EXPECT_EQ(scene->getName(), MenuScene::SCENE_NAME);
    for (const char* name : {"Canvas", "header-bg", "footer-bg", "offset-bg", "header-left", "settings-button",
                             "leaderboard-button", "header-right", "coin", "coin-label", "menu-blocks-alpha",
                             "footer", "shop", "hundred-balls", "puzzle", "classic", "quest", "body"}) {
        EXPECT_TRUE(node(name)) << name;
    }
    engine::ui::PageView* pages = menu()->getPageView();
    ASSERT_EQ(pages->getPageCount(), static_cast<size_t>(MenuScene::PAGE_COUNT));
    // The page's type is checked as well as the count, since tests below cast this page to
    // ClassicLayout.
    EXPECT_TRUE(dynamic_cast<ClassicLayout*>(pages->getPage(MenuScene::CLASSIC_PAGE)));
    EXPECT_EQ(currentPage(), MenuScene::PUZZLE_PAGE);
    EXPECT_EQ(tabLooks(), looksFor(MenuScene::PUZZLE_PAGE));
    EXPECT_EQ(node("menu-blocks-alpha")->getOpacity(), MenuScene::BLOCKS_OPACITY);
    // The mark exists in the layout but must be hidden on a fresh profile, unlike the one on the
    // settings button.
    EXPECT_FALSE(engine::layout::find(node("quest"), "menu-attention")->isVisible());
    EXPECT_TRUE(logged("screen\tLobby Scene"));
}

TEST_F(MenuSceneTest, WithoutAGpuTheMenuShowsWithoutDecodingAPicture) {
    ASSERT_TRUE(openMenu());
    // Ten frames give drawing the chance to ask for pixels; the checks below would show it if any
    // had been decoded.
    tick(10);
    for (const char* sheet : GameParams::SPRITE_SHEET_FILES) {
        const engine::ValueMap atlas = engine::FileUtils::getInstance()->getValueMapFromFile(sheet);
        // The texture's cache key comes from the sheet's own dictionary, so the test follows the
        // sheet if its picture is renamed.
        auto texture = engine::TextureCache::getInstance()->getTextureForKey(engine::valueString(atlas, "texture"));
        ASSERT_TRUE(texture) << sheet;
        EXPECT_GT(texture->getPixelsWide(), 0) << sheet << ": its size is known";
        EXPECT_FALSE(texture->hasPixelsInMemory()) << sheet << ": its pixels were decoded";
    }
}

TEST_F(MenuSceneTest, TheBackgroundIsAnOpaqueGradientOfItsOwnSize) {
    ASSERT_TRUE(openMenu());
    engine::Node* background = node("offset-bg");
    // The gradient must be the only child, because the next line takes the first child without
    // searching.
    ASSERT_EQ(background->getChildrenCount(), 1u);
    auto* gradient = dynamic_cast<engine::LayerGradient*>(background->getChildren()[0].get());
    ASSERT_TRUE(gradient);
    EXPECT_EQ(gradient->getContentSize(), background->getContentSize());
    EXPECT_EQ(gradient->getStartColor(), engine::Color3B(132, 40, 180));
    EXPECT_EQ(gradient->getEndColor(), engine::Color3B(0, 0, 52));
    // Opacity has to be full at both ends, since a lower value at either would let what lies
    // behind show through part of the gradient.
    EXPECT_EQ(gradient->getStartOpacity(), 255);
    EXPECT_EQ(gradient->getEndOpacity(), 255);
}

TEST_F(MenuSceneTest, PressingTheTabOfThePageShownChangesNothing) {
    ASSERT_TRUE(openMenu());
    // The offset is taken before pressing and later compared exactly: even a tiny scroll would
    // count as a change.
    float offset = menu()->getPageView()->getInnerContainerPosition().x;
    audio().clearPlayedEffects();

    // Both routes are tried, because the disabled tab stops a tap while a direct call to the
    // callback goes round the button.
    menu()->menuPuzzleCallback();
    tap(centreOf(node("puzzle")));
    // Long enough for a page turn to show up if one had been started by mistake.
    tick(30);

    EXPECT_EQ(currentPage(), MenuScene::PUZZLE_PAGE);
    EXPECT_EQ(menu()->getPageView()->getInnerContainerPosition().x, offset);
    EXPECT_EQ(tabLooks(), looksFor(MenuScene::PUZZLE_PAGE));
    EXPECT_TRUE(audio().getPlayedEffects().empty());
}

TEST_F(MenuSceneTest, PressingATabTurnsToItsPage) {
    ASSERT_TRUE(openMenu());
    // The order mixes a neighbouring page with jumps across several, and ends by returning to the
    // page the menu opened on.
    for (int page : {MenuScene::CLASSIC_PAGE, MenuScene::SHOP_PAGE, MenuScene::QUEST_PAGE,
                     MenuScene::HUNDRED_BALLS_PAGE, MenuScene::PUZZLE_PAGE}) {
        // Cleared for each page, so a sound left from the previous press cannot satisfy the check
        // below.
        audio().clearPlayedEffects();
        tap(centreOf(node(MenuScene::TAB_NAMES[page])));
        tick(30);
        EXPECT_EQ(currentPage(), page);
        EXPECT_EQ(tabLooks(), looksFor(page)) << page;
        EXPECT_TRUE(audio().wasPlayed(gameui::BUTTON_SOUND));
        // The container moves left by one page width per page: at index 3 with pages 720 wide it
        // rests at -2160.
        float shownOffset = -menu()->getPageSize().width * static_cast<float>(page);
        EXPECT_NEAR(menu()->getPageView()->getInnerContainerPosition().x, shownOffset, 0.5f) << page;
    }
}

TEST_F(MenuSceneTest, ASwipeUpdatesTheTabsAsAPressDoes) {
    ASSERT_TRUE(openMenu());
    // A drag of most of a page to the left shows the next page; to the right the one before.
    engine::Vec2 start = pagesCentre();
    // Negative x drags to the left. Subtracting this vector from the start gives the mirrored
    // swipe to the right.
    engine::Vec2 left(-0.7f * pagesWidth(), 0.0f);
    swipe(start, start + left);
    EXPECT_EQ(currentPage(), MenuScene::CLASSIC_PAGE);
    std::vector<TabLook> swiped = tabLooks();

    // The menu goes to the shop first because the Classic tab is disabled while its page is shown,
    // so a tap on it would do nothing.
    tap(centreOf(node("shop")));
    tick(30);
    tap(centreOf(node("classic")));
    tick(30);
    EXPECT_EQ(tabLooks(), swiped);
    EXPECT_EQ(swiped, looksFor(MenuScene::CLASSIC_PAGE));

    // Two swipes to the right go back from Classic to Puzzle and then to Hundred-balls.
    swipe(start, start - left);
    swipe(start, start - left);
    EXPECT_EQ(currentPage(), MenuScene::HUNDRED_BALLS_PAGE);
    EXPECT_EQ(tabLooks(), looksFor(MenuScene::HUNDRED_BALLS_PAGE));
}

TEST_F(MenuSceneTest, TheBalanceShowsWithThousandsSeparatorsAndFollowsEveryChange) {
    // The profile is launched before its balance is written, and the menu opens last so that its
    // label starts from the written value.
    launch();
    ProfileTestAccess::setTotalCoin(1234567);
    ASSERT_TRUE(openMenu());
    EXPECT_EQ(coinText(), "1,234,567");

    ProfileTestAccess::setTotalCoin(20500);
    EXPECT_EQ(coinText(), "1,234,567"); // only the event refreshes it
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(CoinBalance::UPDATE_COIN_LABEL_EVENT);
    EXPECT_EQ(coinText(), "20,500");
    // The coin icon sits just left of the balance, whatever its length.
    engine::Node* coin = node("coin");
    engine::Label* label = node<engine::Label>("coin-label");
    // Bounding boxes are in the parent's coordinates, so comparing these edges directly relies on
    // the coin and the label sharing a parent.
    float coinRight = coin->getBoundingBox().getMaxX();
    float labelLeft = label->getBoundingBox().getMinX();
    EXPECT_NEAR(labelLeft - coinRight, MenuScene::COIN_GAP, 0.5f);
}

// The largest balance shrinks to keep the header's buttons clear.
TEST_F(MenuSceneTest, TheLargestBalanceStaysClearOfTheHeaderButtons) {
    launch();
    // The largest 64-bit value has 19 digits and six separators, the longest text a balance above
    // zero can give.
    ProfileTestAccess::setTotalCoin(std::numeric_limits<int64_t>::max());
    ASSERT_TRUE(openMenu());
    EXPECT_EQ(coinText(), "9,223,372,036,854,775,807");
    engine::Label* label = node<engine::Label>("coin-label");
    engine::Node* coin = node("coin");
    engine::Node* leaderboard = node("leaderboard-button");
    // Returns a node's left and right edges in Canvas units. The coin and the leaderboard button
    // sit under different header parts, so their boxes cannot be compared until both go through
    // world space into the same one.
    auto inCanvas = [this](engine::Node* n) {
        engine::Rect box = n->getBoundingBox();
        engine::Node* canvas = node("Canvas");
        return std::pair{canvas->convertToNodeSpace(n->getParent()->convertToWorldSpace({box.getMinX(), 0.0f})).x,
                         canvas->convertToNodeSpace(n->getParent()->convertToWorldSpace({box.getMaxX(), 0.0f})).x};
    };
    EXPECT_GT(inCanvas(coin).first, inCanvas(leaderboard).second);
    // The shown size drops below the nominal size, which itself stays unchanged.
    EXPECT_LT(label->getShownFontSize(), label->getFontSize());
    EXPECT_NEAR(label->getBoundingBox().getMinX() - coin->getBoundingBox().getMaxX(), MenuScene::COIN_GAP, 0.5f);
}

TEST_F(MenuSceneTest, ListensForItsEventsOnlyWhileOnScreen) {
    ASSERT_TRUE(openMenu());
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    // Counted while the menu is on screen, to compare with the count after it has left.
    size_t onScreen = events->getListenerCount();

    engine::RefPtr<engine::Scene> other = engine::Scene::create();
    // The menu is replaced but still held by the fixture, so its label can be read afterwards.
    engine::Director::getInstance()->replaceScene(other);
    tick();
    engine::Label* label = node<engine::Label>("coin-label");
    launch();
    ProfileTestAccess::setTotalCoin(999999);
    events->dispatchCustomEvent(CoinBalance::UPDATE_COIN_LABEL_EVENT);
    events->dispatchCustomEvent(GameParams::SHOW_DAILY_REWARD_EVENT);

    // Still the balance it opened with; had the menu been listening, the label would read 999,999.
    EXPECT_EQ(label->getString(), "200");
    EXPECT_LT(events->getListenerCount(), onScreen);
    // Leaving the screen also withdraws the menu as receiver of video rewards, so a late reward
    // has no departed scene to call.
    EXPECT_FALSE(RewardedVideoAdsManager::getInstance()->hasCallback());
}

TEST_F(MenuSceneTest, AVideoFinishedOnTheMenuPaysTheWatchVideoAmountOnce) {
    GameParams* profile = launch();
    // The amount paid depends on the level, so the level is set before the menu opens; level 25
    // gives the 22 coins expected below.
    profile->setCurrentLevel(25);
    ASSERT_TRUE(openMenu());
    ASSERT_EQ(RewardedVideoAdsManager::getInstance()->getCallbackTarget(), menu());
    // The balance is read before the video so the checks hold for whatever amount the profile
    // starts with.
    int64_t before = profile->getTotalCoin();
    int amount = profile->getWatchVideoAmount();
    ASSERT_EQ(amount, 22);

    ASSERT_TRUE(RewardedVideoAdsManager::getInstance()->isVideoAdReady());
    RewardedVideoAdsManager::getInstance()->showVideoAd();
    ASSERT_TRUE(platform->completeVideo());
    // The checks wait for a frame after the platform reports the finished video.
    tick();

    EXPECT_EQ(profile->getTotalCoin(), before + amount);
    EXPECT_EQ(coinText(), FormatWithCommas(before + amount));
    // The stored value is deciphered and compared too, so the reward must be saved as well as
    // shown.
    EXPECT_EQ(deciphered("tck"), std::to_string(before + amount));
    EXPECT_TRUE(audio().wasPlayed(gameui::REWARD_SOUND));
    EXPECT_TRUE(logged("event\tearn_virtual_currency\tshop watch video\tcoins\t22"));

    // The video is over: closing it, or the menu leaving, pays nothing more.
    Java_com_zyqo_ads_IronSourceHelper_nativeRewardedChipsClosed();
    // The menu leaves before a second reward is reported, so that report finds no menu to pay
    // through and the balance stays at one payment.
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    tick();
    Java_com_zyqo_ads_IronSourceHelper_nativeRewardedChipsReceived(1);
    EXPECT_EQ(profile->getTotalCoin(), before + amount);
}

TEST_F(MenuSceneTest, TheSettingsButtonClearsItsAttentionMarkForGood) {
    ASSERT_TRUE(openMenu());
    engine::Node* mark = engine::layout::find(node("settings-button"), "menu-attention");
    // The mark has to be visible first, otherwise its absence after the tap would prove nothing.
    EXPECT_TRUE(mark->isVisible());

    tap(centreOf(node("settings-button")));

    EXPECT_FALSE(mark->isVisible());
    EXPECT_TRUE(audio().wasPlayed(gameui::BUTTON_SOUND));
    EXPECT_TRUE(logged("event\tlobby scene\tbutton\tsettings\t1"));
    // Looks in the stored file itself, since a value held only in memory would be lost if the game
    // closed.
    EXPECT_NE(storeFile().find("settings_att"), std::string::npos) << "flushed";
    // A second menu is built without being run: its mark must be hidden from the stored setting
    // alone.
    engine::RefPtr<engine::Scene> again = MenuScene::createScene();
    ASSERT_TRUE(again);
    EXPECT_FALSE(engine::layout::find(engine::layout::find(again.get(), "settings-button"), "menu-attention")
                     ->isVisible());
}

TEST_F(MenuSceneTest, TheLeaderboardButtonShowsThePlatformsLeaderboards) {
    ASSERT_TRUE(openMenu());
    tap(centreOf(node("leaderboard-button")));
    // Exactly one, so a tap that opened the leaderboards twice would fail.
    EXPECT_EQ(platform->getLeaderboards().getShownCount(), 1);
    EXPECT_TRUE(audio().wasPlayed(gameui::BUTTON_SOUND));
    EXPECT_TRUE(logged("event\tlobby scene\tbutton\tleaderboard\t1"));
}

// A screen shape the menu is laid out for.
struct Screen {
    // Also becomes the suffix of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    engine::Size size;
    // Whether the shape is expected to get the band above the canvas.
    bool tall;

    // GoogleTest finds this function by argument lookup and uses it to print the shape in failure
    // messages instead of raw bytes.
    friend void PrintTo(const Screen& s, std::ostream* os) {
        *os << s.name << ' ' << s.size.width << 'x' << s.size.height;
    }
};

class MenuLayoutTest : public MenuFixture, public testing::WithParamInterface<Screen> {
protected:
    // The height taken from the top of a tall screen; zero on the others, which leaves the whole
    // height to the canvas.
    float offset() const { return GetParam().tall ? gameui::TALL_SCREEN_OFFSET : 0.0f; }
    // Points per design unit.
    float scale() const { return (GetParam().size.height - offset()) / GameParams::DESIGN_SIZE.height; }
};

TEST_P(MenuLayoutTest, TheCanvasFillsTheScreenBelowTheBand) {
    const Screen& screen = GetParam();
    ASSERT_TRUE(openMenu(screen.size));
    engine::Node* canvas = node("Canvas");
    EXPECT_FLOAT_EQ(canvas->getScaleX(), scale());
    engine::Rect box = canvas->getBoundingBox();
    EXPECT_NEAR(box.getMinY(), 0.0f, 0.5f);
    EXPECT_NEAR(box.getMaxY(), screen.size.height - offset(), 0.5f);
    EXPECT_NEAR(box.getMidX(), screen.size.width / 2.0f, 0.5f);

    engine::Node* band = node(MenuScene::TALL_BAND_NAME);
    // The band must exist on tall screens and be absent on all others, so both a missing and an
    // unwanted band fail here.
    ASSERT_EQ(band != nullptr, screen.tall);
    if (!band) return;
    auto* layer = dynamic_cast<engine::LayerColor*>(band);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->getColor(), engine::Color3B(5, 6, 31));
    EXPECT_EQ(layer->getOpacity(), 255);
    EXPECT_FLOAT_EQ(band->getContentSize().width, MenuScene::TALL_BAND_WIDTH);
    // The band starts where the canvas ends, at the screen height less the offset, and reaches the
    // top edge, so no gap shows between them.
    EXPECT_NEAR(band->convertToWorldSpace({}).y, screen.size.height - offset(), 0.5f);
    EXPECT_NEAR(band->convertToWorldSpace({0.0f, band->getContentSize().height}).y, screen.size.height, 0.5f);
    EXPECT_NEAR(centreOf(band).x, screen.size.width / 2.0f, 0.5f);
}

TEST_P(MenuLayoutTest, TheHeaderSitsAtTheEdgesAndTheFooterFitsTheWidth) {
    const Screen& screen = GetParam();
    ASSERT_TRUE(openMenu(screen.size));
    EXPECT_NEAR(node("header-left")->convertToWorldSpace({}).x, 0.0f, 0.5f);
    EXPECT_NEAR(node("header-right")->convertToWorldSpace({}).x, screen.size.width, 0.5f);
    // The visible width is in design units; multiplied by the scale it must give the screen's
    // width back.
    EXPECT_NEAR(menu()->getVisibleDesignWidth() * scale(), screen.size.width, 0.5f);

    engine::Node* footer = node("footer");
    // The footer has its own scale on top of the canvas scale, and both are needed to get points.
    float footerWidth = footer->getContentSize().width * footer->getScaleX() * scale();
    // An upper limit only: the footer may be narrower than the screen, in which case its
    // background covers the sides.
    EXPECT_LE(footerWidth, screen.size.width + 0.5f);
    EXPECT_NEAR(centreOf(footer).x, screen.size.width / 2.0f, 0.5f);
    engine::Node* footerBg = node("footer-bg");
    // Its background still spans the whole width and the footer's height.
    EXPECT_GE(footerBg->getBoundingBox().size.width * scale(), screen.size.width - 0.5f);
    EXPECT_GE(footerBg->getBoundingBox().size.height, footer->getBoundingBox().size.height - 0.5f);
}

TEST_P(MenuLayoutTest, ThePagesFillTheBodyBetweenHeaderAndFooter) {
    const Screen& screen = GetParam();
    ASSERT_TRUE(openMenu(screen.size));
    engine::ui::PageView* pages = menu()->getPageView();
    engine::Node* footer = node("footer");
    EXPECT_NEAR(menu()->getPageSize().width * scale(), screen.size.width, 0.5f);
    // The top edge of the pages meets the bottom edge of the header's background, compared in
    // world space because the two are placed separately.
    EXPECT_NEAR(pages->convertToWorldSpace({0.0f, pages->getContentSize().height}).y,
                node("header-bg")->convertToWorldSpace({}).y, 0.5f);
    EXPECT_NEAR(pages->convertToWorldSpace({}).y,
                footer->convertToWorldSpace({0.0f, footer->getContentSize().height}).y, 0.5f);
}

TEST_P(MenuLayoutTest, TheClassicPageFitsItsCanvasAndKeepsPlayNearTheBottom) {
    ASSERT_TRUE(openMenu(GetParam().size));
    auto* page = dynamic_cast<ClassicLayout*>(menu()->getPageView()->getPage(MenuScene::CLASSIC_PAGE));
    ASSERT_TRUE(page);
    // This is the page's own Canvas, found inside the page and distinct from the menu's node of
    // the same name.
    engine::Node* canvas = engine::layout::find(page, "Canvas");
    engine::Size fitted = canvas->getContentSize() * page->getCanvasScale();
    engine::Size size = page->getContentSize();
    EXPECT_LE(fitted.width, size.width + 0.01f);
    EXPECT_LE(fitted.height, size.height + 0.01f);
    // One side must touch as well as both fitting, which makes it the largest uniform fit. A 100
    // by 200 canvas in a 100 by 100 page would scale by 0.5 to 50 by 100, touching at the height.
    EXPECT_TRUE(std::fabs(fitted.width - size.width) < 0.01f || std::fabs(fitted.height - size.height) < 0.01f);
    engine::Rect box = canvas->getBoundingBox();
    // The canvas hangs from the top and is centred across, so any spare height is left at the
    // bottom of the page.
    EXPECT_NEAR(box.getMaxY(), size.height, 0.01f);
    EXPECT_NEAR(box.getMidX(), size.width / 2.0f, 0.01f);
    engine::Node* play = engine::layout::find(page, "play-button");
    // The button's anchor point is carried through world space into the page, which allows for
    // every node between them.
    engine::Vec2 inPage = page->convertToNodeSpace(play->convertToWorldSpaceAR({}));
    EXPECT_NEAR(inPage.y, ClassicLayout::PLAY_BUTTON_HEIGHT * page->getCanvasScale(), 0.5f);
}

// The shapes run from a height over twice the width to a square, and only TallPhone expects the
// band.
INSTANTIATE_TEST_SUITE_P(Screens, MenuLayoutTest,
                         testing::Values(Screen{"Phone", {720.0f, 1280.0f}, false},
                                         Screen{"TallPhone", {720.0f, 1555.0f}, true},
                                         Screen{"Tablet", {768.0f, 1024.0f}, false},
                                         Screen{"Square", {1000.0f, 1000.0f}, false}),
                         [](const testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

TEST_F(MenuSceneTest, TheClassicPageShowsTheBestAndTheCurrentLevel) {
    GameParams* profile = launch();
    // The two levels differ so that labels filled the wrong way round would be noticed.
    profile->setBestLevel(48);
    profile->setCurrentLevel(12);
    ASSERT_TRUE(openMenu());
    engine::Node* page = menu()->getPageView()->getPage(MenuScene::CLASSIC_PAGE);
    EXPECT_EQ(engine::layout::find<engine::Label>(page, "best-level")->getString(), "48");
    EXPECT_EQ(engine::layout::find<engine::Label>(page, "current-level")->getString(), "12");
}

namespace {

// The Classic page's play button, pressed from the menu.
class ClassicPlayTest : public MenuFixture {
protected:
    void pressPlay() {
        // The Classic page must be turned to and at rest before its button is tapped, because the
        // tap goes to a screen position.
        tap(centreOf(node("classic")));
        tick(30);
        // The Hundred-balls page has a play button of the same name.
        tap(centreOf(engine::layout::find(node("classic-page"), "play-button")));
        tick();
    }
    static std::string runningSceneName() {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        // An empty name when no scene is running, so the comparison fails cleanly.
        return running ? running->getName() : "";
    }
    // A Classic game in progress at `level`: an empty board but for one block in the top row.
    static void saveGameAt(int level) {
        ClassicSave save;
        save.startBallX = 640.0f;
        save.level = level;
        save.ball = level;
        for (int cell = 0; cell < ClassicSave::CELLS; ++cell) {
            // One block keeps the board from being empty; each other cell is still written, with
            // zeros, because the save holds an entry for every cell.
            bool block = cell == ClassicSave::CELLS - 4;
            save.squares.push_back({{"val", engine::Value(block ? level : 0)},
                                    {"init", engine::Value(block ? level : 0)},
                                    {"type", engine::Value(0)}});
        }
        // In a helper a fatal assertion leaves only the helper; the test goes on, with the failure
        // recorded.
        ASSERT_TRUE(save.writeFile(GameParams::CLASSIC_SAVED_CURRENT_FILE_NAME));
    }
    // A save cut short: a dictionary without its blocks.
    static void writeDamagedSave() {
        // The level is readable but the blocks are missing, so the save must count as no game:
        // resuming at 12 would be wrong.
        engine::ValueMap partial{{ClassicSave::LEVEL_KEY, engine::Value(12)}};
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeValueMapToFile(
            partial, ClassicSave::pathOf(GameParams::CLASSIC_SAVED_CURRENT_FILE_NAME)));
    }
};

} // namespace

TEST_F(ClassicPlayTest, PlayResumesTheGameInProgressOrOffersTheNewGameChoice) {
    enum class Save { NONE, AT_LEVEL_9, DAMAGED };
    struct Case {
        const char* name;
        Save save;
        bool video;
        bool choice;   // the new-game popup opens over the menu
        // Left at 0 and not checked where the popup is expected.
        int level;     // otherwise the level of the game on screen
    };
    const Case cases[] = {
        {"no game, a video ready", Save::NONE, true, true, 0},
        {"no game, no video", Save::NONE, false, false, 1},
        {"a game in progress, a video ready", Save::AT_LEVEL_9, true, false, 9},
        {"a game in progress, no video", Save::AT_LEVEL_9, false, false, 9},
        {"a damaged save, a video ready", Save::DAMAGED, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setVideoAvailable(c.video);
        launch();
        // The save is put in place before the menu opens and Play is pressed, so the press finds
        // it. A game in progress resumes whether or not a video is ready.
        if (c.save == Save::AT_LEVEL_9) saveGameAt(9);
        if (c.save == Save::DAMAGED) writeDamagedSave();
        ASSERT_TRUE(openMenu());
        audio().clearPlayedEffects();

        pressPlay();

        // The mode is set on both paths, even when only the popup has opened.
        EXPECT_EQ(GameParams::getInstance()->getGameType(), GameMode::CLASSIC);
        EXPECT_TRUE(audio().wasPlayed(gameui::BUTTON_SOUND));
        if (c.choice) {
            EXPECT_EQ(runningSceneName(), MenuScene::SCENE_NAME);
            engine::Node* popup = node(NewGamePopup::NAME);
            ASSERT_TRUE(popup);
            // The popup hangs on the scene itself, above the menu, and not on the page whose
            // button opened it.
            EXPECT_EQ(popup->getParent(), scene.get());
            EXPECT_EQ(popup->getLocalZOrder(), PopupLayer::POPUP_Z);
        } else {
            EXPECT_EQ(runningSceneName(), GamePlayScene::SCENE_NAME);
            EXPECT_EQ(GameParams::getInstance()->getCurrentLevel(), c.level);
        }
        // The scene, the director, the save and the profile are all discarded, so that a game or
        // level left by one case cannot decide the next.
        scene = nullptr;
        engine::Director::getInstance()->reset();
        ClassicSave::erase(GameParams::CLASSIC_SAVED_CURRENT_FILE_NAME);
        GameParams::destroyInstance();
    }
}
