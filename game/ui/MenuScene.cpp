#include "ui/MenuScene.hpp"

#include "economy/CoinBalance.hpp"
#include "economy/DailyBonusPopup.hpp"
#include "economy/FormatWithCommas.hpp"
#include "economy/QuestLayout.hpp"
#include "economy/QuestManager.hpp"
#include "economy/ShopLayout.hpp"
#include "platform/GameServicesHelper.hpp"
#include "platform/GoogleAnalyticsHelper.hpp"
#include "platform/RewardedVideoAdsManager.hpp"
#include "profile/GameParams.hpp"
#include "ui/ClassicLayout.hpp"
#include "ui/GameUi.hpp"
#include "ui/HelpLayer.hpp"
#include "ui/ScreenNavigator.hpp"
#include "ui/SettingsScene.hpp"
#include "ui/HundredBallsLayout.hpp"
#include "ui/PuzzleLayout.hpp"

#include "engine/core/Director.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/io/UserDefault.hpp"
#include "engine/layout/LayoutReader.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/Layer.hpp"
#include "engine/scene/LayerGradient.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/TransitionScene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/PageView.hpp"

#include <algorithm>

using engine::layout::find;

namespace {

constexpr const char* ANALYTICS_CATEGORY = "lobby scene";
constexpr const char* SCREEN_NAME = "Lobby Scene";
constexpr const char* WATCH_VIDEO_ITEM = "shop watch video";

/// The height a node takes in its parent, design units.
float scaledHeight(const engine::Node* node) { return node->getContentSize().height * node->getScaleY(); }

/// Stretches `node` sideways, about its anchor, so that it is at least `width` wide.
void stretchToWidth(engine::Node* node, float width) {
    float shown = node->getContentSize().width * node->getScaleX();
    if (shown > 0.0f && shown < width) node->setScaleX(node->getScaleX() * width / shown);
}

/// Scales `node` by `factor` on both axes, keeping its own proportions.
void multiplyScale(engine::Node* node, float factor) {
    node->setScale(node->getScaleX() * factor, node->getScaleY() * factor);
}

} // namespace

engine::RefPtr<engine::Scene> MenuScene::createScene() {
    engine::RefPtr<engine::Node> root = engine::layout::LayoutReader::load(LAYOUT_FILE);
    auto* scene = dynamic_cast<engine::Scene*>(root.get());
    if (!scene) return nullptr;
    engine::RefPtr<MenuScene> menu(new MenuScene());
    if (!menu->init(scene)) return nullptr;
    return engine::RefPtr<engine::Scene>(scene);
}

bool MenuScene::init(engine::Scene* scene) {
    GoogleAnalyticsHelper::sendScreenView(SCREEN_NAME);
    _scene = scene;
    setName(NODE_NAME);
    scene->setName(SCENE_NAME);
    scene->addChild(engine::RefPtr<engine::Node>(this));
    if (!findNodes() || !fitToScreen()) return false;
    fillBackground();
    placeHeader();
    fitCoinLabel();
    wireButtons();
    refreshCoinLabel();
    fitFooter();
    refreshQuestMark();
    if (!buildBody()) return false;
    placeCanvas();
    _pageView->setCurrentPageIndex(FIRST_PAGE);
    updateTabs(FIRST_PAGE);
    addFirstRunHint();
    return true;
}

bool MenuScene::findNodes() {
    _canvas = find(_scene, "Canvas");
    _coinLabel = find<engine::Label>(_scene, "coin-label");
    _coin = find(_scene, "coin");
    auto* settings = find(_scene, "settings-button");
    auto* quest = find(_scene, "quest");
    _settingsAttention = find(settings, "menu-attention");
    _questAttention = find(quest, "menu-attention");
    for (int page = 0; page < PAGE_COUNT; ++page) {
        Tab& tab = _tabs[page];
        tab.button = find<engine::ui::Button>(_scene, TAB_NAMES[page]);
        tab.active = find(tab.button, "active");
        tab.icon = find(tab.button, "icon");
        if (!tab.button || !tab.active || !tab.icon) return false;
    }
    for (const char* name : {"header-bg", "footer-bg", "offset-bg", "header-left", "header-right",
                             "leaderboard-button", "menu-blocks-alpha", "footer", "body"}) {
        if (!find(_scene, name)) return false;
    }
    return _canvas && _coinLabel && _coin && settings && _settingsAttention && _questAttention;
}

// The canvas is laid out in design units (1280 × 2272) and scaled so that its height fills the
// screen below the tall-screen band; its width then spans the visible width d.
bool MenuScene::fitToScreen() {
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    _tallOffset = gameui::isTallScreen() ? gameui::TALL_SCREEN_OFFSET : 0.0f;
    _canvasScale = (visible.height - _tallOffset) / GameParams::DESIGN_SIZE.height;
    if (_canvasScale <= 0.0f || visible.width <= 0.0f) return false;
    _designWidth = visible.width / _canvasScale;
    return true;
}

void MenuScene::fillBackground() {
    engine::Node* background = find(_scene, "offset-bg");
    engine::Size size = background->getContentSize();
    if (size.width < _designWidth) {
        background->setPositionX(background->getPositionX() - (_designWidth - size.width) / 2.0f);
        size.width = _designWidth;
        background->setContentSize(size);
    }
    background->addChild(engine::LayerGradient::create(GRADIENT_TOP, GRADIENT_BOTTOM, size.width, size.height));
    engine::Node* blocks = find(_scene, "menu-blocks-alpha");
    blocks->setOpacity(BLOCKS_OPACITY);
}

// The header groups sit at the visible edges, whatever the screen's width, and the header's and
// the footer's backgrounds are stretched sideways when the screen is wider than they are.
void MenuScene::placeHeader() {
    for (const char* name : {"header-bg", "footer-bg"}) stretchToWidth(find(_scene, name), _designWidth);
    float centre = GameParams::DESIGN_SIZE.width / 2.0f;
    find(_scene, "header-left")->setPositionX(centre - _designWidth / 2.0f);
    find(_scene, "header-right")->setPositionX(centre + _designWidth / 2.0f);
}

// The balance ends at the right edge and may reach, with its coin icon, to the header's buttons on
// the left; a longer one is shrunk.
void MenuScene::fitCoinLabel() {
    engine::Node* left = find(_scene, "header-left");
    engine::Node* right = find(_scene, "header-right");
    engine::Node* leaderboard = find(_scene, "leaderboard-button");
    float buttonsEnd = left->getPositionX() + leaderboard->getPositionX() +
                       leaderboard->getContentSize().width * leaderboard->getScaleX() / 2.0f;
    float labelEnd = right->getPositionX() + _coinLabel->getPositionX();
    float coinWidth = _coin->getContentSize().width * _coin->getScaleX();
    float room = labelEnd - buttonsEnd - HEADER_BUTTONS_GAP - coinWidth - COIN_GAP;
    _coinLabel->setFitWidth(std::max(room, 0.0f) / _coinLabel->getScaleX());
}

// A footer wider than the screen shrinks to fit it.
void MenuScene::fitFooter() {
    engine::Node* footer = find(_scene, "footer");
    float width = footer->getContentSize().width * footer->getScaleX();
    if (width <= 0.0f || _designWidth >= width) return;
    float factor = _designWidth / width;
    multiplyScale(footer, factor);
    multiplyScale(find(_scene, "footer-bg"), factor);
}

// The body between the header and the footer holds the page view with the five pages.
bool MenuScene::buildBody() {
    float headerHeight = scaledHeight(find(_scene, "header-bg"));
    float footerHeight = scaledHeight(find(_scene, "footer"));
    float canvasHeight = _canvas->getContentSize().height;
    _pageSize = engine::Size(_designWidth, canvasHeight - headerHeight - footerHeight);

    engine::Node* body = find(_scene, "body");
    body->setPosition(_canvas->getContentSize().width / 2.0f, canvasHeight - headerHeight);
    engine::RefPtr<engine::Layer> area = engine::Layer::create();
    area->setName("body-area");
    area->setContentSize(_pageSize);
    area->setIgnoreAnchorPointForPosition(false);
    area->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    area->setPosition(0.0f, 0.0f);
    body->addChild(area);

    engine::RefPtr<engine::ui::PageView> pages = engine::ui::PageView::create();
    pages->setName("pages");
    pages->setContentSize(_pageSize);
    pages->setBounceEnabled(true);
    pages->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    pages->setPosition(_pageSize.width / 2.0f, _pageSize.height / 2.0f);
    area->addChild(pages);
    _pageView = pages.get();

    engine::RefPtr<ShopLayout> shop = ShopLayout::create(_pageSize);
    _shopPage = shop.get();
    const engine::RefPtr<engine::Node> contents[PAGE_COUNT] = {
        shop,                                    HundredBallsLayout::create(_scene, _pageSize),
        PuzzleLayout::create(_pageSize),         ClassicLayout::create(_scene, _pageSize),
        QuestLayout::create(_pageSize, [this] { refreshQuestMark(); }),
    };
    for (const engine::RefPtr<engine::Node>& page : contents) {
        if (!page) return false;
        _pageView->addPage(page);
    }
    _questPage = static_cast<QuestLayout*>(contents[QUEST_PAGE].get());
    _pageView->setPageTurnCallback([this](engine::ui::PageView* view) { updateTabs(view->getCurrentPageIndex()); });
    return true;
}

void MenuScene::wireButtons() {
    find<engine::ui::Button>(_scene, "settings-button")->setClickCallback([this](engine::ui::Widget*) {
        menuSettingsCallback();
    });
    find<engine::ui::Button>(_scene, "leaderboard-button")->setClickCallback([this](engine::ui::Widget*) {
        menuLeaderboardCallback();
    });
    void (MenuScene::*const handlers[PAGE_COUNT])() = {&MenuScene::menuShopCallback,
                                                       &MenuScene::menuHundredBallsCallback,
                                                       &MenuScene::menuPuzzleCallback,
                                                       &MenuScene::menuClassicCallback,
                                                       &MenuScene::menuQuestCallback};
    for (int page = 0; page < PAGE_COUNT; ++page) {
        auto handler = handlers[page];
        _tabs[page].button->setClickCallback([this, handler](engine::ui::Widget*) { (this->*handler)(); });
    }
    _settingsAttention->setVisible(engine::UserDefault::getInstance()->getBoolForKey(SETTINGS_ATTENTION_KEY, true));
}

// The canvas is centred and scaled; on a tall screen it leaves a band at the top, filled dark.
void MenuScene::placeCanvas() {
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    _canvas->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    _canvas->setScale(_canvasScale);
    _canvas->setPosition(visible.width / 2.0f, (visible.height - _tallOffset) / 2.0f);
    if (_tallOffset <= 0.0f) return;
    float height = _tallOffset / _canvasScale;
    engine::RefPtr<engine::LayerColor> band = engine::LayerColor::create(TALL_BAND_COLOR, TALL_BAND_WIDTH, height);
    band->setName(TALL_BAND_NAME);
    // A layer is placed by its corner: this puts its bottom centre on the canvas's top centre.
    engine::Size canvas = _canvas->getContentSize();
    band->setPosition((canvas.width - TALL_BAND_WIDTH) / 2.0f, canvas.height);
    _canvas->addChild(band, -100);
}

void MenuScene::showPage(Page page) {
    if (!_pageView || _pageView->getCurrentPageIndex() == page) return;
    gameui::playButtonSound();
    _pageView->scrollToPage(page);
    updateTabs(page);
}

void MenuScene::updateTabs(int current) {
    for (int page = 0; page < PAGE_COUNT; ++page) {
        const Tab& tab = _tabs[page];
        bool shown = page == current;
        tab.button->setEnabled(!shown);
        tab.active->setVisible(shown);
        tab.icon->setVisible(!shown);
    }
}

// Pushed once: a second press before the settings screen shows pushes no second one.
void MenuScene::menuSettingsCallback() {
    gameui::sendButtonEvent(ANALYTICS_CATEGORY, "settings");
    gameui::playButtonSound();
    _settingsAttention->setVisible(false);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(SETTINGS_ATTENTION_KEY, false);
    store->flush();
    if (_settingsPushed) return;
    engine::RefPtr<engine::Scene> settings = SettingsScene::createScene();
    if (!settings) return;
    _settingsPushed = true;
    ScreenNavigator::pushSettings(settings);
}

// A new player (no best level, "ftc" still true) gets the hint over the Puzzle page, its window
// over the page area.
void MenuScene::addFirstRunHint() {
    if (GameParams::getInstance()->getBestLevel() != 0) return;
    if (!engine::UserDefault::getInstance()->getBoolForKey(GameParams::FIRST_RUN_KEY, true)) return;
    engine::Vec2 top = _pageView->convertToWorldSpace(engine::Vec2(_pageSize.width / 2.0f, _pageSize.height));
    engine::RefPtr<HelpLayer> hint =
        HelpLayer::create(HelpLayer::windowPositionFor(top, _canvasScale), _pageSize, _canvasScale);
    if (hint) _scene->addChild(hint, HelpLayer::POPUP_Z);
}

void MenuScene::menuLeaderboardCallback() {
    gameui::sendButtonEvent(ANALYTICS_CATEGORY, "leaderboard");
    gameui::playButtonSound();
    GameServicesHelper::showLeaderboards();
}

// The shop page takes a video that was its trial; any other pays the video coins.
void MenuScene::onWatchVideoCallback(int) {
    gameui::playRewardSound();
    if (_shopPage && _shopPage->TryBall()) return;
    CoinBalance::earn(GameParams::getInstance()->getWatchVideoAmount(), WATCH_VIDEO_ITEM);
}

void MenuScene::onEnter() {
    engine::Node::onEnter();
    _settingsPushed = false;
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    _coinListener =
        events->addCustomEventListener(CoinBalance::UPDATE_COIN_LABEL_EVENT, [this](engine::EventCustom*) { refreshCoinLabel(); });
    _dailyRewardListener =
        events->addCustomEventListener(GameParams::SHOW_DAILY_REWARD_EVENT, [this](engine::EventCustom*) { showDailyReward(); });
    takeVideoRewards();
    refreshCoinLabel();
    refreshQuestMark();
    _questPage->refresh();
}

// A bonus found while another screen was showing is offered on the way back; the event may have
// opened the popup already.
void MenuScene::onEnterTransitionDidFinish() {
    engine::Node::onEnterTransitionDidFinish();
    showDailyReward();
}

bool MenuScene::isOnShow() const {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(running)) return transition->getInScene() == _scene;
    return running == _scene;
}

void MenuScene::takeVideoRewards() {
    RewardedVideoAdsManager::getInstance()->setCallback(this, &MenuScene::onWatchVideoCallback);
}

void MenuScene::refreshQuestMark() { _questAttention->setVisible(QuestManager::getInstance()->isCanClaim()); }

void MenuScene::onExit() {
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    if (_coinListener) events->removeEventListener(_coinListener.get());
    if (_dailyRewardListener) events->removeEventListener(_dailyRewardListener.get());
    _coinListener = nullptr;
    _dailyRewardListener = nullptr;
    // A menu that has left is not paid for a video that ends later.
    RewardedVideoAdsManager* videos = RewardedVideoAdsManager::getInstance();
    if (videos->getCallbackTarget() == this) videos->resetCallback();
    engine::Node::onExit();
}

// The balance on the right, the coin icon just left of it.
void MenuScene::refreshCoinLabel() {
    _coinLabel->setString(FormatWithCommas(CoinBalance::get()));
    float labelLeft = _coinLabel->getPositionX() - _coinLabel->getContentSize().width * _coinLabel->getScaleX();
    float coinHalf = _coin->getContentSize().width * _coin->getScaleX() / 2.0f;
    _coin->setPositionX(labelLeft - COIN_GAP - coinHalf);
}

// At most one popup: the event and the entry check may both come during one entry, and while a
// new menu slides in over an old one both listen, but only the new one is on show.
void MenuScene::showDailyReward() {
    if (!GameParams::getInstance()->getIsHaveDailyReward() || !isOnShow() || find(_scene, DailyBonusPopup::NAME)) {
        return;
    }
    // When the popup goes, the menu takes the video rewards back.
    engine::RefPtr<MenuScene> self(this);
    engine::RefPtr<DailyBonusPopup> popup = DailyBonusPopup::create([self] {
        if (self->isRunning()) self->takeVideoRewards();
    });
    if (popup) _scene->addChild(popup, DailyBonusPopup::POPUP_Z);
}
