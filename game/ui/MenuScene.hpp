#pragma once

#include "engine/base/Math.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/scene/Node.hpp"

#include <array>

namespace engine {
class EventListenerCustom;
class Label;
class Scene;
namespace ui {
class Button;
class PageView;
} // namespace ui
} // namespace engine

class QuestLayout;
class ShopLayout;

/// The main menu: a header with the settings and leaderboard buttons and the coin balance, a body
/// of five swiped pages (shop, Hundred Balls, Puzzle, Classic, quests) and a footer with one tab
/// per page. The menu node lives inside the scene built from its layout file; popups are added to
/// that scene. A new menu opens on the Puzzle page. While on screen it refreshes its balance on
/// "UPDATE_COIN_LABEL", opens the daily-bonus popup on "SHOW_DAILY_REWARD" (and when a bonus is
/// waiting as it comes on screen) and receives the rewarded-video rewards.
class MenuScene : public engine::Node {
public:
    /// The pages of the body, in order.
    enum Page { SHOP_PAGE, HUNDRED_BALLS_PAGE, PUZZLE_PAGE, CLASSIC_PAGE, QUEST_PAGE, PAGE_COUNT };

    /// The layout the menu is built from.
    static constexpr const char* LAYOUT_FILE = "layouts/Scene/menu.layout";
    /// Name of the menu's scene (what the script driver reports as the running screen).
    static constexpr const char* SCENE_NAME = "MenuScene";
    /// Name of the menu node inside its scene.
    static constexpr const char* NODE_NAME = "menu";
    /// Name of the dark band above the canvas on tall screens.
    static constexpr const char* TALL_BAND_NAME = "tall-band";
    /// The page a new menu shows.
    static constexpr Page FIRST_PAGE = PUZZLE_PAGE;
    /// Names of the footer's tab buttons, in page order.
    static constexpr std::array<const char*, PAGE_COUNT> TAB_NAMES{"shop", "hundred-balls", "puzzle", "classic",
                                                                     "quest"};
    /// Settings key of the attention mark on the settings button (shown until the first press).
    static constexpr const char* SETTINGS_ATTENTION_KEY = "settings_att";
    /// Width of the dark band on tall screens, design units.
    static constexpr float TALL_BAND_WIDTH = 1706.0f;
    /// Colour of the dark band on tall screens.
    static constexpr engine::Color4B TALL_BAND_COLOR{5, 6, 31, 255};
    /// The background gradient, top and bottom.
    static constexpr engine::Color4B GRADIENT_TOP{132, 40, 180, 255};
    static constexpr engine::Color4B GRADIENT_BOTTOM{0, 0, 52, 255};
    /// Opacity of the decoration of blocks behind the pages, 0..255.
    static constexpr uint8_t BLOCKS_OPACITY = 40;
    /// Space between the coin icon and the balance, design units.
    static constexpr float COIN_GAP = 24.0f;
    /// Space kept between the header's buttons and the coin icon, design units.
    static constexpr float HEADER_BUTTONS_GAP = 40.0f;

    /// A scene holding a new menu, or null when its layout cannot be built.
    static engine::RefPtr<engine::Scene> createScene();

    /// Settings button: hides its attention mark for good and pushes the settings screen, once
    /// until the menu is back on show.
    void menuSettingsCallback();
    /// Leaderboard button: shows the platform's leaderboards.
    void menuLeaderboardCallback();
    /// Tab buttons: turn to their page unless it is shown already.
    void menuShopCallback() { showPage(SHOP_PAGE); }
    void menuHundredBallsCallback() { showPage(HUNDRED_BALLS_PAGE); }
    void menuPuzzleCallback() { showPage(PUZZLE_PAGE); }
    void menuClassicCallback() { showPage(CLASSIC_PAGE); }
    void menuQuestCallback() { showPage(QUEST_PAGE); }
    /// A rewarded video asked for from the menu was watched: starts the shop page's pending trial,
    /// or else pays `getWatchVideoAmount()` coins.
    void onWatchVideoCallback(int amount);

    /// The page view of the body.
    engine::ui::PageView* getPageView() const { return _pageView; }
    /// The shop page.
    ShopLayout* getShopPage() const { return _shopPage; }
    /// The tab button of `page`.
    engine::ui::Button* getTab(Page page) const { return _tabs[page].button; }
    /// The visible width in design units.
    float getVisibleDesignWidth() const { return _designWidth; }
    /// The size of each page, design units.
    const engine::Size& getPageSize() const { return _pageSize; }

    /// The quest page.
    QuestLayout* getQuestPage() const { return _questPage; }
    /// The attention mark of the quest tab: shown while a quest can be claimed.
    engine::Node* getQuestAttention() const { return _questAttention; }

    void onEnter() override;
    /// Opens the daily-bonus popup when a bonus is waiting and none is open.
    void onEnterTransitionDidFinish() override;
    void onExit() override;

private:
    struct Tab {
        engine::ui::Button* button = nullptr;
        engine::Node* active = nullptr; // highlight of the current page
        engine::Node* icon = nullptr;   // picture of the other pages
    };

    MenuScene() = default;
    bool init(engine::Scene* scene);
    bool findNodes();
    bool fitToScreen();
    void fillBackground();
    void placeHeader();
    void fitCoinLabel();
    void fitFooter();
    bool buildBody();
    void wireButtons();
    void placeCanvas();
    void addFirstRunHint();

    void showPage(Page page);
    void updateTabs(int current);
    void refreshCoinLabel();
    void showDailyReward();
    void takeVideoRewards();
    /// True when the menu's scene is the one on show, or the one a transition brings in.
    bool isOnShow() const;
    void refreshQuestMark();

    engine::Scene* _scene = nullptr; // the parent
    engine::Node* _canvas = nullptr;
    engine::ui::PageView* _pageView = nullptr;
    ShopLayout* _shopPage = nullptr; // page 0, held by the page view
    engine::Label* _coinLabel = nullptr;
    engine::Node* _coin = nullptr;
    engine::Node* _settingsAttention = nullptr;
    engine::Node* _questAttention = nullptr;
    QuestLayout* _questPage = nullptr;
    std::array<Tab, PAGE_COUNT> _tabs{};
    engine::RefPtr<engine::EventListenerCustom> _coinListener;
    engine::RefPtr<engine::EventListenerCustom> _dailyRewardListener;
    float _tallOffset = 0.0f;   // e: 100 points on a tall screen, else 0
    float _canvasScale = 1.0f;  // f: points per design unit
    float _designWidth = 0.0f;  // d: the visible width in design units
    engine::Size _pageSize;
    bool _settingsPushed = false;
};
