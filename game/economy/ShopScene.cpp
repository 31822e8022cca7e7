/*
 * Builds the full-screen shop in code, slides between its two panels and pays out the videos
 * watched on it. Places are worked out in design units and multiplied by _k, with extra moves on a
 * tall screen. The build order matters: addHeader sets _tabsBottom, addTabs places the tabs there
 * and lowers it, and addPanels fills the height that is left. A completed video goes to
 * onWatchVideoCallback, which starts a pending trial or else adds coins. The video receiver is set
 * when the entering transition ends and given back in onExit, along with the timer and the balance
 * listener.
 */
#include "economy/ShopScene.hpp"

#include "economy/CoinBalance.hpp"
#include "economy/FormatWithCommas.hpp"
#include "platform/GoogleAnalyticsHelper.hpp"
#include "platform/RewardedVideoAdsManager.hpp"
#include "profile/GameParams.hpp"
#include "ui/GameUi.hpp"
#include "ui/ScreenNavigator.hpp"

#include "engine/actions/EaseSineOut.hpp"
#include "engine/actions/MoveTo.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/Layer.hpp"
#include "engine/scene/LayerColor.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ScrollView.hpp"

#include <algorithm>
#include <string>

using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr const char* REFRESH_KEY = "shop-refresh";
constexpr float BACKGROUND_SCALE = 1.25f;
// Height of the header band as a multiple of the back button's height.
constexpr float BAND_HEIGHT_SHARE = 1.8f;
constexpr float COIN_SCALE = 0.3f;
constexpr float BALANCE_FONT_SIZE = 70.0f;
constexpr float TITLE_FONT_SIZE = 200.0f;
constexpr float AMOUNT_FONT_SIZE = 102.0f;
constexpr engine::Color4B AMOUNT_SHADOW{30, 30, 30, 100};
constexpr float AMOUNT_SHADOW_DROP = 15.0f;
// Shares of the video button's width and height at which the amount's right edge is centred.
constexpr Vec2 AMOUNT_PLACE{0.74f, 0.55f};
/// Header places, design units from the top-left and top-right corners.
constexpr Vec2 BACK_INSET{100.0f, 100.0f};
constexpr Vec2 COIN_INSET{80.0f, 100.0f};
// Room between the coin's left edge and the balance's right edge, design units.
constexpr float BALANCE_GAP = 50.0f;
/// The title's centre below the band, and the tabs' centre below the title's, design units.
constexpr float TITLE_DROP = 130.0f;
constexpr float TABS_DROP = 210.0f;
// Half of this is left free between the tabs and the panels.
constexpr float TABS_ROOM = 100.0f;
/// Tall-screen moves, design units.
constexpr Vec2 TALL_BACK_MOVE{60.0f, -10.0f};
constexpr Vec2 TALL_COIN_MOVE{-40.0f, -10.0f};
constexpr Vec2 TALL_BALANCE_MOVE{40.0f, -110.0f};
/// The skins list is this much shorter on a tall screen, list units, and rises this much.
constexpr float TALL_LIST_LOSS = 160.0f;
constexpr float TALL_LIST_RISE = 40.0f;

} // namespace

RefPtr<ShopScene> ShopScene::create(State state) {
    RefPtr<ShopScene> scene(new ShopScene());
    if (!scene->init() || !scene->initWithState(state)) return nullptr;
    return scene;
}

bool ShopScene::initWithState(State state) {
    GoogleAnalyticsHelper::sendScreenView(SCREEN_NAME);
    setName(SCENE_NAME);
    _visible = engine::Director::getInstance()->getVisibleSize();
    // Points per design unit: a screen half as wide as the design gives 0.5.
    _k = _visible.width / GameParams::DESIGN_SIZE.width;
    _tallMove = gameui::isTallScreen() ? gameui::TALL_SCREEN_OFFSET : 0.0f;
    // The tests run left to right and stop at the first failure, so the add calls, some of which
    // divide by _k, are not reached with a zero scale, and _tabsBottom is ready for the later
    // ones.
    if (_k <= 0.0f || !addBackground() || !addHeader() || !addTabs(state) || !addPanels(state)) return false;
    // Replaces the "0" that addHeader gave the balance label.
    refreshBalance();
    return true;
}

bool ShopScene::addBackground() {
    RefPtr<engine::Sprite> background = engine::Sprite::create("bg_shop.png");
    if (!background) return false;
    background->setAnchorPoint(Vec2(0.0f, 1.0f));
    background->setPosition(0.0f, _visible.height);
    // Scaled from its top-left corner, so it stays tied to the top of the screen.
    background->setScale(BACKGROUND_SCALE * _k);
    addChild(background, -100);
    if (_tallMove > 0.0f) {
        // The background does not reach the bottom of a tall screen: the fill does, below it.
        addChild(engine::LayerColor::create(TALL_FILL_COLOR, _visible.width, _visible.height), -101);
    }
    return true;
}

bool ShopScene::addHeader() {
    RefPtr<engine::ui::Button> back =
        gameui::makeButton("others/back.png", "", [this](engine::ui::Widget*) { menuBackCallback(); });
    RefPtr<engine::Sprite> coin = engine::Sprite::create(gameui::COIN_PICTURE);
    RefPtr<engine::Label> balance = gameui::makeLabel("0", GameParams::NUMBER_FONT_NAME, BALANCE_FONT_SIZE);
    RefPtr<engine::Label> title = gameui::makeLabel("SHOP", GameParams::TITLE_FONT_NAME, TITLE_FONT_SIZE);
    if (!back || !coin || !balance || !title) return false;
    // Used as a factor: 0 cancels the tall-screen moves and 1 applies them in full.
    float tall = _tallMove > 0.0f ? 1.0f : 0.0f;

    back->setName("back-button");
    back->setScale(_k);
    // The screen's top is _visible.height / _k in design units. At a height of 2000 and _k of 0.5
    // that is 4000, so y is (4000 - 100) × 0.5 = 1950, or (3900 - 10) × 0.5 = 1945 on a tall
    // screen.
    back->setPosition(Vec2(BACK_INSET.x + tall * TALL_BACK_MOVE.x, _visible.height / _k - BACK_INSET.y + tall * TALL_BACK_MOVE.y) * _k);
    coin->setName("coin");
    coin->setScale(COIN_SCALE * _k);
    Vec2 coinPlace(_visible.width / _k - COIN_INSET.x + tall * TALL_COIN_MOVE.x,
                   _visible.height / _k - COIN_INSET.y + tall * TALL_COIN_MOVE.y);
    coin->setPosition(coinPlace * _k);
    balance->setName("balance");
    balance->setScale(_k);
    balance->setAnchorPoint(Vec2(1.0f, 0.5f));
    // Half the coin's drawn width, without _k because the sums around it are in design units: a
    // picture 200 wide gives 30.
    float coinHalf = coin->getContentSize().width * COIN_SCALE / 2.0f;
    // coinPlace already holds the coin's tall-screen move. The 40 to the right therefore cancels
    // its 40 to the left, and taking the coin's -10 off the -110 keeps the total drop at 110
    // instead of 120.
    balance->setPosition(Vec2(coinPlace.x - coinHalf - BALANCE_GAP + tall * TALL_BALANCE_MOVE.x,
                              coinPlace.y + tall * (TALL_BALANCE_MOVE.y - TALL_COIN_MOVE.y)) * _k);
    // The balance may reach the back button, no further.
    float room = coinPlace.x - coinHalf - BALANCE_GAP - BACK_INSET.x - back->getContentSize().width;
    // A narrow screen could make the room negative, so zero is the least passed on.
    balance->setFitWidth(std::max(room, 0.0f));

    // On a tall screen the band grows by the offset, and the title, tabs and panels, placed from
    // its lower edge, move down with it.
    float bandHeight = BAND_HEIGHT_SHARE * back->getContentSize().height * _k + _tallMove * _k;
    RefPtr<engine::LayerColor> band = engine::LayerColor::create(BAND_COLOR, _visible.width, bandHeight);
    band->setName("header-band");
    band->setPosition(0.0f, _visible.height - bandHeight);
    title->setName("title");
    title->setScale(_k);
    title->setPosition(_visible.width / 2.0f, _visible.height - bandHeight - TITLE_DROP * _k);
    // Holds the tabs' centre for now; addTabs turns it into the top of the panels.
    _tabsBottom = title->getPositionY() - TABS_DROP * _k;

    addChild(band);
    addChild(back);
    addChild(coin);
    addChild(balance);
    addChild(title);
    // Plain pointers are enough from here on, as the scene holds its children.
    _backButton = back.get();
    _balanceLabel = balance.get();
    return true;
}

bool ShopScene::addTabs(State state) {
    // No callback is given here; setTabs installs the ones that switch panels.
    RefPtr<engine::ui::Button> coins = gameui::makeButton("btn_shop_coin_n.png", "btn_shop_coin_a.png", nullptr);
    RefPtr<engine::ui::Button> skins = gameui::makeButton("btn_shop_ball_n.png", "btn_shop_ball_a.png", nullptr);
    if (!coins || !skins) return false;
    // The current tab is disabled and shows its pressed picture.
    coins->loadTextureDisabled("btn_shop_coin_a.png", engine::ui::Widget::TextureType::FRAME);
    skins->loadTextureDisabled("btn_shop_ball_a.png", engine::ui::Widget::TextureType::FRAME);
    coins->setName("coin-button");
    skins->setName("balls-button");
    for (engine::ui::Button* tab : {coins.get(), skins.get()}) tab->setScale(_k);
    // The coin tab stands on the right, the side its panel has in the content layer.
    coins->setPosition(0.75f * _visible.width, _tabsBottom);
    skins->setPosition(0.25f * _visible.width, _tabsBottom);
    addChild(coins);
    addChild(skins);
    // From the tabs' centre down past half a tab and half of TABS_ROOM: a tab 200 high with _k at
    // 0.5 lowers it by (100 + 50) × 0.5 = 75.
    _tabsBottom -= (coins->getContentSize().height / 2.0f + TABS_ROOM / 2.0f) * _k;
    // A state other than COINS_STATE opens on the skins panel; addPanels makes the same choice,
    // and the two must agree.
    setTabs(coins.get(), skins.get(), state == COINS_STATE ? Panel::COINS : Panel::SKINS);
    return true;
}

// The two panels side by side in a layer twice the screen's width, below the tabs.
bool ShopScene::addPanels(State state) {
    // Tabs that end below the screen's bottom leave a height of zero, not a negative one.
    float height = std::max(_tabsBottom, 0.0f);
    RefPtr<engine::Layer> content = engine::Layer::create();
    content->setName("shop-content");
    content->setContentSize(engine::Size(2.0f * _visible.width, height));
    // Set directly, so the first panel is in place without a slide.
    content->setPosition(panelPlace(state == COINS_STATE ? Panel::COINS : Panel::SKINS));
    addChild(content);
    // Must be set before addCoinsPanel, which adds its button to this layer.
    _content = content.get();

    // The list is scaled by _k later, so its height is given in design units.
    float listHeight = height / _k - (_tallMove > 0.0f ? TALL_LIST_LOSS : 0.0f);
    RefPtr<engine::ui::ScrollView> skins = createSkinsPanel(LIST_WIDTH, std::max(listHeight, 0.0f));
    if (!skins) return false;
    skins->setScale(_k);
    skins->setAnchorPoint(Vec2(0.5f, 1.0f));
    // The list hangs by its top edge, which on a tall screen rises 40 units into the room under
    // the tabs.
    skins->setPosition(_visible.width / 2.0f, height + (_tallMove > 0.0f ? TALL_LIST_RISE * _k : 0.0f));
    content->addChild(skins);
    _skinsPanel = skins.get();
    return addCoinsPanel(height);
}

// Puts the video button in the right half of the content layer; the layer must already exist. It
// returns false before adding anything when a picture or the label is missing.
bool ShopScene::addCoinsPanel(float height) {
    RefPtr<engine::ui::Button> button = gameui::makeButton("shop_watch_video_n.png", "shop_watch_video_a.png",
                                                           [this](engine::ui::Widget*) { menuWatchVideoCallback(); });
    int amount = GameParams::getInstance()->getWatchVideoAmount();
    RefPtr<engine::Label> label =
        gameui::makeLabel("+" + FormatWithCommas(amount), GameParams::NUMBER_FONT_NAME, AMOUNT_FONT_SIZE);
    if (!button || !label) return false;
    button->setName("watch-video-button");
    button->setScale(_k);
    // VIDEO_BUTTON_DEPTH is measured to the button's top edge, so half its height is added to
    // reach the centre.
    float below = VIDEO_BUTTON_DEPTH * _k + button->getContentSize().height * _k / 2.0f;
    // One and a half screen widths is the middle of the layer's right half.
    button->setPosition(1.5f * _visible.width, height - below);
    const engine::Size& box = button->getContentSize();
    label->setName("amount");
    label->enableShadow(AMOUNT_SHADOW, engine::Size(0.0f, -AMOUNT_SHADOW_DROP * _k));
    label->setAnchorPoint(Vec2(1.0f, 0.5f));
    // In the button's own unscaled units, as the label is its child: a box of 1000 × 200 puts it
    // at (740, 110).
    label->setPosition(box.width * AMOUNT_PLACE.x, box.height * AMOUNT_PLACE.y);
    button->addChild(label);
    _content->addChild(button);
    _videoButton = button.get();
    return true;
}

// Moving the layer left by one screen width brings the coins panel into view: at a width of 1000
// its button goes from x 1500 to 500. The skins panel shows at 0.
Vec2 ShopScene::panelPlace(Panel panel) const {
    return Vec2(panel == Panel::COINS ? -_visible.width : 0.0f, 0.0f);
}

void ShopScene::showPanel(Panel panel) {
    // Stops a slide still running, so that quick taps on the tabs do not leave two moves pulling
    // at the layer; the new one starts from where it stands.
    _content->stopAllActions();
    _content->runAction(engine::EaseSineOut::create(engine::MoveTo::create(SLIDE_SECONDS, panelPlace(panel))));
}

void ShopScene::menuBackCallback() {
    gameui::playButtonSound();
    // Disabled before leaving, so a second tap cannot pop another screen.
    _backButton->setEnabled(false);
    ScreenNavigator::popScreen();
}

void ShopScene::onWatchVideoCallback(int) {
    gameui::playRewardSound();
    // A pending trial uses up the video, so no coins are added for it.
    if (takeTrial()) return;
    CoinBalance::earn(GameParams::getInstance()->getWatchVideoAmount(), VIDEO_ITEM);
}

void ShopScene::refreshBalance() { _balanceLabel->setString(FormatWithCommas(CoinBalance::get())); }

// While on show the screen follows the balance, and the clocks once a minute.
void ShopScene::onEnter() {
    engine::Scene::onEnter();
    // Both refreshes run at once because the timer first fires after REFRESH_SECONDS.
    refreshBalance();
    updateTryOrbix();
    schedule([this](float) { updateTryOrbix(); }, REFRESH_SECONDS, REFRESH_KEY);
    _coinListener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        CoinBalance::UPDATE_COIN_LABEL_EVENT, [this](engine::EventCustom*) {
            refreshBalance();
            updateTryOrbix();
        });
}

void ShopScene::onEnterTransitionDidFinish() {
    engine::Scene::onEnterTransitionDidFinish();
    // Set when the transition is over; until then the receiver set earlier stays in place.
    RewardedVideoAdsManager::getInstance()->setCallback(this, &ShopScene::onWatchVideoCallback);
}

// A screen that has left is neither paid for a video nor kept alive by its receiver.
void ShopScene::onExit() {
    unschedule(REFRESH_KEY);
    // The listener captures this screen, so it is removed before the screen can go away.
    if (_coinListener) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_coinListener.get());
    _coinListener = nullptr;
    RewardedVideoAdsManager* videos = RewardedVideoAdsManager::getInstance();
    // The target is compared first, so a receiver that another screen has already set is left
    // alone.
    if (videos->getCallbackTarget() == this) videos->resetCallback();
    engine::Scene::onExit();
}
