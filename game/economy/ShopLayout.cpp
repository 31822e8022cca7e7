/*
 * Builds the shop page from its layout file, fits it to the given size and keeps it current while
 * on show. initWithSize scales the canvas, lays a content area below the tabs and puts both panels
 * in it; the tabs and cards are then run by ShopHost, which calls back showPanel. The panels and
 * the video row must exist before showPanel or RefreshLayout runs, as both use them unchecked.
 * onEnter starts a timer and a balance listener, and onExit takes both down.
 */
#include "economy/ShopLayout.hpp"

#include "economy/CoinBalance.hpp"
#include "economy/FormatWithCommas.hpp"
#include "economy/ShopCard.hpp"
#include "platform/RewardedVideoAdsManager.hpp"
#include "profile/GameParams.hpp"

#include "engine/core/Director.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/layout/CameraNode.hpp"
#include "engine/layout/LayoutReader.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/Layer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ScrollView.hpp"

#include <algorithm>

using engine::RefPtr;
using engine::Vec2;
using engine::layout::find;

namespace {

// schedule and unschedule must be given the same key, or the timer would outlast onExit.
constexpr const char* REFRESH_KEY = "shop-refresh";

RefPtr<engine::Node> loadWithoutCameras(const char* file) {
    RefPtr<engine::Node> root = engine::layout::LayoutReader::load(file);
    if (root) engine::layout::removeCameras(root.get());
    return root;
}

} // namespace

// A failed step returns null, and the counted pointer releases the half-built page.
RefPtr<ShopLayout> ShopLayout::create(const engine::Size& pageSize) {
    RefPtr<ShopLayout> page(new ShopLayout());
    if (!page->init() || !page->initWithSize(pageSize)) return nullptr;
    return page;
}

// The canvas hangs from the top centre of the page, as large as the page allows; the panels fill
// the page below the tabs, down to its bottom, whatever the page's shape.
bool ShopLayout::initWithSize(const engine::Size& pageSize) {
    setName(NAME);
    setContentSize(pageSize);
    RefPtr<engine::Node> root = loadWithoutCameras(LAYOUT_FILE);
    engine::Node* canvas = find(root.get(), "Canvas");
    auto* coinTab = find<engine::ui::Button>(canvas, "coin-button");
    auto* skinsTab = find<engine::ui::Button>(canvas, "balls-button");
    if (!canvas || !coinTab || !skinsTab) return false;
    engine::Size size = canvas->getContentSize();
    // The canvas size is divided by below, and a page height of zero would give a zero scale that
    // is divided by in turn.
    if (size.width <= 0.0f || size.height <= 0.0f || pageSize.height <= 0.0f) return false;
    addChild(root);
    // The smaller ratio lets the canvas fit both ways.
    _canvasScale = std::min(pageSize.width / size.width, pageSize.height / size.height);
    canvas->setAnchorPoint(Vec2(0.5f, 1.0f));
    canvas->setPosition(pageSize.width / 2.0f, pageSize.height);
    canvas->setScale(_canvasScale);

    // The page's height in canvas units. A 1000 × 2000 canvas on a 500 × 1500 page has scale 0.5
    // and a shown height of 3000, so the area is 3000 - 158 = 2842 high and starts at 2000 - 3000
    // = -1000, below the canvas's own bottom edge.
    float shownHeight = pageSize.height / _canvasScale;
    RefPtr<engine::Layer> area = engine::Layer::create();
    area->setName("shop-content");
    area->setContentSize(engine::Size(size.width, shownHeight - TABS_HEIGHT));
    area->setPosition(0.0f, size.height - shownHeight);
    canvas->addChild(area);

    RefPtr<engine::ui::ScrollView> skins = createSkinsPanel(LIST_WIDTH, area->getContentSize().height);
    if (!skins || !buildCoinsPanel(area.get())) return false;
    skins->setAnchorPoint(Vec2(0.5f, 0.0f));
    skins->setPosition(Vec2(size.width / 2.0f, 0.0f));
    area->addChild(skins);
    _skinsPanel = skins.get();

    setTabs(coinTab, skinsTab, Panel::COINS);
    // setTabs marks the tab but moves no panel, so the skins panel would stay visible without this
    // call.
    showPanel(Panel::COINS);
    RefreshLayout();
    return true;
}

// The row is made first, so a failure leaves the area untouched. The list's inner size is not set
// here; updateBuyCoins sets it.
bool ShopLayout::buildCoinsPanel(engine::Node* area) {
    RefPtr<engine::ui::Widget> row = createVideoRow();
    if (!row) return false;
    RefPtr<engine::ui::ScrollView> view = engine::ui::ScrollView::create();
    view->setName("coins-panel");
    view->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    view->setContentSize(engine::Size(LIST_WIDTH, area->getContentSize().height));
    view->setClippingEnabled(true);
    view->setBounceEnabled(true);
    view->setContentLayoutType(engine::ui::Layout::Type::VERTICAL);
    view->setAnchorPoint(Vec2(0.5f, 0.0f));
    view->setPosition(Vec2(area->getContentSize().width / 2.0f, 0.0f));
    view->getInnerContainer()->addChild(row);
    area->addChild(view);
    _coinsPanel = view.get();
    _videoRow = row.get();
    return true;
}

// The row of the layout file, in a widget of its size so that the list can lay it out.
RefPtr<engine::ui::Widget> ShopLayout::createVideoRow() {
    RefPtr<engine::Node> content = loadWithoutCameras(VIDEO_ROW_FILE);
    engine::Node* background = find(content.get(), "background");
    engine::Node* icon = find(content.get(), "icon6");
    engine::Node* watch = find(content.get(), "watch-video");
    auto* amount = find<engine::Label>(content.get(), "text");
    auto* button = find<engine::ui::Button>(content.get(), "buy-button");
    if (!background || !icon || !watch || !amount || !button) return nullptr;
    background->setColor(VIDEO_ROW_COLOR);
    icon->setVisible(true);
    watch->setVisible(true);
    // Written once, when the row is built; the refreshes do not read the amount again.
    amount->setString(FormatWithCommas(GameParams::getInstance()->getWatchVideoAmount()));
    button->setClickCallback([this](engine::ui::Widget*) { requestVideoForCoins(); });

    RefPtr<engine::ui::Widget> row = engine::ui::Widget::create();
    row->setName("video-row");
    row->setContentSize(content->getContentSize());
    row->setAnchorPoint(Vec2(0.5f, 0.5f));
    row->addChild(content);
    _videoButton = button;
    return row;
}

void ShopLayout::showPanel(Panel panel) {
    _coinsPanel->setVisible(panel == Panel::COINS);
    _skinsPanel->setVisible(panel == Panel::SKINS);
}

// Sets the row's presence from whether a video is ready, then sizes the list to match: a row 200
// high gives 40 + 40 + 200 = 280 when shown, and 40 when hidden.
void ShopLayout::updateBuyCoins() {
    bool shown = RewardedVideoAdsManager::getInstance()->isVideoAdReady();
    _videoRow->setEnabled(shown);
    _videoButton->setEnabled(shown);
    // Zero scale hides the row, and isVideoOffered reads the same scale back.
    _videoRow->setScale(shown ? 1.0f : 0.0f);
    _videoRow->setLayoutMargin(engine::ui::Margin(0.0f, shown ? VIDEO_ROW_MARGIN : 0.0f, 0.0f, 0.0f));
    float height = VIDEO_ROW_MARGIN + (shown ? VIDEO_ROW_MARGIN + _videoRow->getContentSize().height : 0.0f);
    _coinsPanel->setInnerContainerSize(engine::Size(LIST_WIDTH, height));
    // Runs last, so the layout uses the new margin and inner size.
    _coinsPanel->getInnerContainer()->forceDoLayout();
}

void ShopLayout::RefreshLayout() {
    updateBuyBalls();
    updateBuyCoins();
}

bool ShopLayout::isVideoOffered() const { return _videoRow->getScaleX() > 0.0f; }

// While on show the page follows the clocks once a minute and the balance at once: a card's
// buy or try button depends on it.
void ShopLayout::onEnter() {
    engine::ui::Layout::onEnter();
    // The timer waits a minute before its first run, so what changed while the page was away is
    // caught up here.
    RefreshLayout();
    schedule([this](float) { RefreshLayout(); }, REFRESH_SECONDS, REFRESH_KEY);
    // Only the cards are refreshed: the video row depends on a video being ready, not on the
    // balance.
    _coinListener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        CoinBalance::UPDATE_COIN_LABEL_EVENT, [this](engine::EventCustom*) { updateBuyBalls(); });
}

void ShopLayout::onExit() {
    unschedule(REFRESH_KEY);
    // The listener captures this page, so it must be gone before the page can be destroyed.
    if (_coinListener) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_coinListener.get());
    _coinListener = nullptr;
    engine::ui::Layout::onExit();
}
