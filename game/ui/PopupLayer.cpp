/*
 * Gives the popups their common ground: a coloured layer over the whole visible area that holds
 * back touches, the scales and panels they are laid out with, and the buttons several of them
 * share. A subclass calls `initPopup` first, then adds its panel and the parts on it, treating a
 * null or false result as a failure to build. Parts are owned by their parent node, and the
 * pointers kept to them are plain ones. Rewards of watched videos reach a popup only after it
 * calls `receiveVideoRewards`, and leaving the screen ends that.
 */
#include "ui/PopupLayer.hpp"

#include "ui/GameUi.hpp"
#include "ui/HeaderArea.hpp"

#include "economy/CoinBalance.hpp"
#include "economy/ShopScene.hpp"
#include "ui/ScreenNavigator.hpp"

#include "platform/RewardedVideoAdsManager.hpp"
#include "profile/GameParams.hpp"

#include "engine/core/Director.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/EventListenerTouchOneByOne.hpp"
#include "engine/layout/CameraNode.hpp"
#include "engine/layout/LayoutReader.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"

#include <string>

using engine::RefPtr;
using engine::Vec2;

namespace {

// Shares of the watch-video button's size.
constexpr Vec2 VIDEO_ICON_PLACE{0.22f, 0.5f};
constexpr Vec2 VIDEO_COIN_PLACE{0.87f, 0.5f};
/// The amount ends this share of the coin's scaled width left of the coin's centre.
constexpr float AMOUNT_GAP = 0.7f;
constexpr float AMOUNT_SHADOW_DROP = 10.0f;

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }

} // namespace

// The layer takes the visible size, which subclasses later read back through `getContentSize`. The
// category is what the shared buttons report their presses under.
bool PopupLayer::initPopup(const std::string& name, const engine::Color4B& color, const std::string& category) {
    engine::Size size = visibleSize();
    if (!initWithColor(color, size.width, size.height)) return false;
    setName(name);
    _category = category;
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Claims a touch wherever it lands, and swallowing then keeps it from the nodes beneath. The
    // popup's own buttons are drawn above the layer, so they are asked first and still work.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

// The parent may hold the last reference, so a caller must not use any member after this.
void PopupLayer::close() { removeFromParent(); }

void PopupLayer::onExit() {
    RewardedVideoAdsManager* videos = RewardedVideoAdsManager::getInstance();
    // Another popup or screen may have registered itself in the meantime, and its registration
    // must survive this one's exit.
    if (videos->getCallbackTarget() == this) videos->resetCallback();
    engine::LayerColor::onExit();
}

// The smaller ratio lets the whole design fit: a screen with 0.5 of the design width and 0.6 of
// its height gives 0.5, and some height is left over.
float PopupLayer::fitScale() {
    engine::Size size = visibleSize();
    return std::min(size.width / GameParams::DESIGN_SIZE.width, size.height / GameParams::DESIGN_SIZE.height);
}

engine::RefPtr<engine::Node> PopupLayer::loadLayout(const std::string& file) {
    RefPtr<engine::Node> layout = engine::layout::LayoutReader::load(file);
    // A null layout is passed on, so the caller has to check the result.
    if (layout) engine::layout::removeCameras(layout.get());
    return layout;
}

// The canvas must already have a parent, since its position is worked out in the parent's space.
void PopupLayer::centreCanvas(engine::Node* canvas) const {
    const engine::Size& size = getContentSize();
    canvas->setAnchorPoint(Vec2(0.5f, 0.5f));
    // Goes through world space because the parent need not be this layer and may have an offset or
    // scale of its own.
    canvas->setPosition(
        canvas->getParent()->convertToNodeSpace(convertToWorldSpace(Vec2(size.width / 2.0f, size.height / 2.0f))));
    canvas->setScale(fitScale());
}

// Fills the width whatever the height, so it can be larger than `fitScale` on a wide screen.
float PopupLayer::widthScale() { return visibleSize().width / GameParams::DESIGN_SIZE.width; }

engine::Sprite* PopupLayer::addGamePanel(float s) {
    engine::Size size = visibleSize();
    // In design units, turned into points by `s` below: with headers of 300, `s` 0.5 and a screen
    // 2000 high, the panel is 1850 high. It starts at the bottom left, so the strip left free is
    // at the top.
    float headers = HeaderArea::HEIGHT + (gameui::isTallScreen() ? gameui::TALL_SCREEN_OFFSET : 0.0f);
    RefPtr<engine::Sprite> panel =
        gameui::makePanel(engine::Size(size.width, std::max(size.height - headers * s, 0.0f)), PANEL_COLOR);
    panel->setAnchorPoint(Vec2(0.0f, 0.0f));
    panel->setPosition(0.0f, 0.0f);
    addChild(panel);
    return panel.get();
}

engine::Sprite* PopupLayer::addTitle(engine::Sprite* panel, const std::string& picture, float scaleX, float scaleY) {
    RefPtr<engine::Sprite> title = engine::Sprite::create(picture);
    if (!title) return nullptr;
    const engine::Size& box = panel->getContentSize();
    // Anchored by its top edge, so the title hangs down from the panel's top whatever its scale.
    title->setAnchorPoint(Vec2(0.5f, 1.0f));
    title->setPosition(box.width / 2.0f, box.height);
    title->setScale(scaleX, scaleY);
    panel->addChild(title);
    return title.get();
}

engine::ui::Button* PopupLayer::addButton(engine::Node* parent, const std::string& name, const std::string& normal,
                                          const std::string& pressed,
                                          const std::string& caption, Vec2 position, float scale,
                                          engine::ui::Widget::ClickCallback onClick) {
    RefPtr<engine::ui::Button> button = gameui::makeButton(normal, pressed, std::move(onClick));
    if (!button) return nullptr;
    button->setName(name);
    // When the font cannot be set, the button is still returned, only without its caption.
    if (!caption.empty() && button->setTitleFontName(GameParams::TEXT_FONT_NAME)) {
        button->setTitleFontSize(CAPTION_FONT_SIZE);
        button->setTitleText(caption);
    }
    button->setPosition(position);
    button->setScale(scale);
    parent->addChild(button);
    return button.get();
}

engine::ui::Button* PopupLayer::addWatchVideoButton(engine::Sprite* panel, float s) {
    engine::ui::Button* button = addButton(panel, "watch-video-button", "popups/button_red.png", "popups/button_red_a.png", "",
                                           Vec2(), s, [this](engine::ui::Widget*) {
                                               gameui::playButtonSound();
                                               gameui::sendButtonEvent(_category, "watch video ads");
                                               RewardedVideoAdsManager* videos = RewardedVideoAdsManager::getInstance();
                                               // Asked again at the press, because the button's
                                               // visibility was settled when it was built and a
                                               // video may no longer be ready.
                                               if (videos->isVideoAdReady()) videos->showVideoAd();
                                           });
    if (!button) return nullptr;
    // With its lower left corner on the panel's upper left one, the button stands on top of the
    // panel, outside its box.
    button->setAnchorPoint(Vec2(0.0f, 0.0f));
    button->setPosition(0.0f, panel->getContentSize().height);
    const engine::Size& box = button->getContentSize();

    RefPtr<engine::Sprite> icon = engine::Sprite::create("popups/watch_video_icon.png");
    RefPtr<engine::Sprite> coin = engine::Sprite::create(gameui::COIN_PICTURE);
    int amount = GameParams::getInstance()->getWatchVideoAmount();
    RefPtr<engine::Label> label =
        gameui::makeLabel("+" + std::to_string(amount), GameParams::NUMBER_FONT_NAME, VIDEO_AMOUNT_FONT_SIZE);
    // The button is already on the panel at this point, so null has to be taken as a failure of
    // the whole popup, as PausePopup does.
    if (!icon || !coin || !label) return nullptr;
    icon->setPosition(box.width * VIDEO_ICON_PLACE.x, box.height * VIDEO_ICON_PLACE.y);
    coin->setScale(VIDEO_COIN_SCALE);
    coin->setPosition(box.width * VIDEO_COIN_PLACE.x, box.height * VIDEO_COIN_PLACE.y);
    // Heights grow upwards, so the drop is negated to put the shadow below the digits.
    label->enableShadow(AMOUNT_SHADOW_COLOR, engine::Size(0.0f, -AMOUNT_SHADOW_DROP));
    // Anchored at its right end, so a longer amount grows away from the coin.
    label->setAnchorPoint(Vec2(1.0f, 0.5f));
    // On a button 500 wide the coin is centred at 435; if it shows 60 wide, the amount ends at 435
    // - 42 = 393, which leaves 12 before the coin's edge. With an icon 80 wide at 110, the amount
    // may then take 393 - 110 - 40 = 243.
    label->setPosition(coin->getPositionX() - AMOUNT_GAP * VIDEO_COIN_SCALE * coin->getContentSize().width,
                       box.height * VIDEO_COIN_PLACE.y);
    // A long amount is shrunk before it reaches the video icon.
    label->setFitWidth(label->getPositionX() - icon->getPositionX() - icon->getContentSize().width / 2.0f);
    button->addChild(icon);
    button->addChild(coin);
    button->addChild(label);
    // Without a video ready the button is still built but hidden, so the popup does not fail for
    // lack of one.
    button->setVisible(RewardedVideoAdsManager::getInstance()->isVideoAdReady());
    _watchVideoButton = button;
    return button;
}

bool PopupLayer::addSoundAndShopRow(engine::Sprite* panel, float rowHeight, float s) {
    float y = panel->getContentSize().height * rowHeight;
    auto sound = [this](engine::ui::Widget*) { menuSoundCallback(); };
    // Two buttons share one place and one callback, and `showSoundButtons` lets just one of them
    // be seen.
    _soundOnButton = addButton(panel, "sound-on-button", "others/sound_on.png", "others/sound_on_a.png", "", Vec2(), s, sound);
    _soundOffButton = addButton(panel, "sound-off-button", "others/sound_off.png", "others/sound_off_a.png", "", Vec2(), s, sound);
    _shopButton = addButton(panel, "shop-button", "others/shop.png", "others/shop_a.png", "", Vec2(), s, [this](engine::ui::Widget*) {
        gameui::playButtonSound();
        gameui::sendButtonEvent(_category, "shop");
        ScreenNavigator::pushScreen(ShopScene::create(ShopScene::SKINS_STATE));
    });
    if (!_soundOnButton || !_soundOffButton || !_shopButton) return false;
    // With G the scaled button width and H a sixth of the width three buttons leave, the sound
    // button sits at 2H + G/2 and the shop button at 3H + 3G/2.
    float g = _soundOnButton->getContentSize().width * s;
    // With a width of 1200 and buttons of 200, H is 100, the sound button is centred at 300 and
    // the shop button at 600. The shop button comes out at half the width for any G. The places
    // are in screen width, so the panel has to be unscaled and span the screen.
    float h = (visibleSize().width - 3.0f * g) / 6.0f;
    _soundOnButton->setPosition(2.0f * h + 0.5f * g, y);
    _soundOffButton->setPosition(2.0f * h + 0.5f * g, y);
    _shopButton->setPosition(3.0f * h + 1.5f * g, y);
    showSoundButtons();
    return true;
}

// Needs both buttons, so it may be called only once the row has been built.
void PopupLayer::showSoundButtons() {
    bool on = GameParams::getInstance()->getIsSoundOn();
    _soundOnButton->setVisible(on);
    _soundOffButton->setVisible(!on);
}

void PopupLayer::menuSoundCallback() {
    // Played before the switch, so the press that turns the sound off still clicks while it is on.
    gameui::playButtonSound();
    gameui::sendButtonEvent(_category, "music");
    gameui::setSoundOn(!GameParams::getInstance()->getIsSoundOn());
    showSoundButtons();
}

void PopupLayer::receiveVideoRewards() {
    // The callback is virtual, so a subclass that overrides it, as NewGamePopup does, gets its own
    // version called through this same pointer.
    RewardedVideoAdsManager::getInstance()->setCallback(this, &PopupLayer::onWatchVideoCallback);
}

void PopupLayer::grantVideoCoins() {
    gameui::playRewardSound();
    // The amount comes from the same getter as the figure on the watch-video button, not from the
    // callback's argument.
    CoinBalance::earn(GameParams::getInstance()->getWatchVideoAmount(), "rewarded video");
}

void PopupLayer::onWatchVideoCallback(int) { grantVideoCoins(); }
