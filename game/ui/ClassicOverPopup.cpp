/*
 * Builds the game-over popup of a Classic game and carries out its two ways on, continuing or
 * starting anew. Opening it replaces the profile's undo price and keeps the former one in
 * `_savedUndoPrice` for a continue. The life count sets the price of a continue: it is read for
 * the label when the button is built and again at the press, and each paid continue raises it by
 * one.
 */
#include "ui/ClassicOverPopup.hpp"

#include "ui/GameUi.hpp"
#include "ui/NewGamePopup.hpp"
#include "ui/ScreenNavigator.hpp"

#include "economy/CoinBalance.hpp"
#include "economy/Prices.hpp"
#include "modes/classic/ClassicGame.hpp"
#include "platform/RewardedVideoAdsManager.hpp"
#include "profile/GameParams.hpp"

#include "engine/scene/Label.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"

#include <string>

using engine::RefPtr;
using engine::Vec2;

namespace {

// Places are fractions of the button's width and height.
constexpr Vec2 CAPTION_PLACE{0.5f, 0.67f};
constexpr Vec2 COIN_PLACE{0.6f, 0.3f};
constexpr float COIN_SCALE = 0.25f;
/// Space between the price and the coin, design units.
constexpr float PRICE_GAP = 8.0f;
/// Share of the button's width kept clear at its left end: the price is shrunk before it.
constexpr float PRICE_MARGIN = 0.1f;

} // namespace

RefPtr<ClassicOverPopup> ClassicOverPopup::create(ClassicGame* game) {
    RefPtr<ClassicOverPopup> popup(new ClassicOverPopup());
    if (!popup->init(game)) return nullptr;
    return popup;
}

int64_t ClassicOverPopup::coinToContinue(int n) { return Prices::classicContinue(n); }

bool ClassicOverPopup::init(ClassicGame* game) {
    if (!initGameOver(NAME, game)) return false;
    _classic = game;
    GameParams* profile = GameParams::getInstance();
    // Must be read before the next line overwrites it, or a continue would restore the game-over
    // price.
    _savedUndoPrice = profile->getClassicUndoPrice();
    profile->saveClassicUndoPrice(Prices::CLASSIC_UNDO);
    setValue(profile->getCurrentLevel());
    setBestValue(profile->getBestLevel());
    return createContinueButton();
}

bool ClassicOverPopup::createContinueButton() {
    engine::Node* area = getContentArea();
    const engine::Size& size = area->getContentSize();
    _continueButton = addButton(area, "continue-button", "popups/button_new_red.png", "popups/button_new_red_a.png", "",
                                Vec2(size.width / 2.0f, size.height / 2.0f), 1.0f,
                                [this](engine::ui::Widget*) { menuContinueCallback(); });
    RefPtr<engine::Label> caption = gameui::makeLabel("Continue", GameParams::TEXT_FONT_NAME, CONTINUE_FONT_SIZE);
    RefPtr<engine::Sprite> coin = engine::Sprite::create(gameui::COIN_PICTURE);
    int64_t price = coinToContinue(GameParams::getInstance()->getLife());
    RefPtr<engine::Label> label = gameui::makeLabel(std::to_string(price), GameParams::NUMBER_FONT_NAME, PRICE_FONT_SIZE);
    if (!_continueButton || !caption || !coin || !label) return false;
    const engine::Size& box = _continueButton->getContentSize();
    caption->setPosition(box.width * CAPTION_PLACE.x, box.height * CAPTION_PLACE.y);
    coin->setScale(COIN_SCALE);
    coin->setPosition(box.width * COIN_PLACE.x, box.height * COIN_PLACE.y);
    label->setAnchorPoint(Vec2(1.0f, 0.5f));
    // The anchor makes this x the label's right edge: the coin's left edge less the gap. With a
    // button 400 wide and a coin picture 200 wide, the coin's centre is at 240 and its scaled
    // half-width is 25, so the price ends at 240 - 25 - 8 = 207.
    label->setPosition(coin->getPositionX() - coin->getContentSize().width * COIN_SCALE / 2.0f - PRICE_GAP,
                       coin->getPositionY());
    // The room between the left margin and the label's right edge: in the same example, 207 - 40 =
    // 167.
    label->setFitWidth(label->getPositionX() - box.width * PRICE_MARGIN);
    _continueButton->addChild(caption);
    _continueButton->addChild(coin);
    _continueButton->addChild(label);
    _priceLabel = label.get();
    return true;
}

void ClassicOverPopup::menuContinueCallback() {
    GameParams* profile = GameParams::getInstance();
    int64_t price = coinToContinue(profile->getLife());
    // With too few coins the press changes nothing, and the popup stays open.
    if (!CoinBalance::covers(price)) return;
    gameui::sendButtonEvent(CATEGORY, "rescue");
    gameui::playButtonSound();
    profile->saveClassicUndoPrice(_savedUndoPrice);
    CoinBalance::spend(price, "rescue");
    // Raised after the price was taken from the old count, so the next continue is charged for the
    // next number.
    profile->setLife(profile->getLife() + 1);
    if (_classic) _classic->Continue();
    close();
}

void ClassicOverPopup::onNewGame() {
    // Without a video there is no choice to offer, and the game screen is opened directly.
    if (!RewardedVideoAdsManager::getInstance()->isVideoAdReady()) {
        ScreenNavigator::openGame({GameMode::CLASSIC});
        return;
    }
    RefPtr<NewGamePopup> choice = NewGamePopup::create();
    engine::Node* parent = getParent();
    // If the choice cannot be shown, this popup stays open, so the player is not left without a
    // way on.
    if (!choice || !parent) return;
    // The choice is added to the parent, not to this popup, so it does not depend on the one being
    // closed.
    parent->addChild(choice, POPUP_Z);
    close();
}
