/*
 * Builds a power-up button and pays for each use, from the owned stock first and with coins once
 * the stock is empty. The stored stock is read once during set-up; after that the button works
 * from its own count and writes each decrease back. The face follows that count, showing either
 * the number owned or the coin price.
 */
#include "powerups/PowerUp.hpp"

#include "board/BoardScreen.hpp"
#include "economy/CoinBalance.hpp"
#include "economy/QuestCounters.hpp"
#include "profile/GameParams.hpp"
#include "ui/NotEnoughtPopup.hpp"

#include "engine/io/UserDefault.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/Sprite.hpp"

#include <algorithm>
#include <cstdio>

using engine::RefPtr;
using engine::Vec2;

engine::RefPtr<PowerUp> PowerUp::create(PowerUpKind kind) {
    RefPtr<PowerUp> button(new PowerUp());
    // `setUp` runs only after `init` has succeeded; a failure of either gives null instead of a
    // half-built button.
    if (!button->init() || !button->setUp(kind)) return nullptr;
    return button;
}

bool PowerUp::setUp(PowerUpKind kind) {
    _info = &PowerUpInfo::of(kind);
    if (!loadTextures(BUTTON_FRAME, BUTTON_PRESSED_FRAME, BUTTON_FRAME, TextureType::FRAME)) return false;
    setName(_info->buttonName);
    setCascadeOpacityEnabled(true);
    const engine::Size& size = getContentSize();
    Vec2 centre(size.width / 2.0f, size.height / 2.0f);

    RefPtr<engine::Sprite> icon = engine::Sprite::createWithSpriteFrameName(_info->icon);
    RefPtr<engine::Sprite> coin = engine::Sprite::createWithSpriteFrameName(COIN_FRAME);
    RefPtr<engine::Label> price =
        engine::Label::createWithTTF(std::to_string(_info->price), GameParams::TEXT_FONT_NAME, LABEL_FONT_SIZE);
    RefPtr<engine::Label> count = engine::Label::createWithTTF("x0", GameParams::TEXT_FONT_NAME, LABEL_FONT_SIZE);
    // All four parts are checked before the first is added, so no null child reaches `addChild`.
    if (!icon || !coin || !price || !count) return false;
    icon->setPosition(centre + Vec2(0.0f, ICON_RISE));
    coin->setPosition(centre + Vec2(-COIN_LEFT, -COIN_DROP));
    price->setAnchorPoint(Vec2(0.0f, 0.5f));
    price->setPosition(centre + Vec2(-PRICE_LEFT, -LABEL_DROP));
    count->setPosition(centre + Vec2(0.0f, -LABEL_DROP));
    addChild(icon);
    addChild(coin);
    addChild(price);
    addChild(count);
    // Plain pointers are enough here: the button holds these nodes as its children.
    _coin = coin.get();
    _priceLabel = price.get();
    _countLabel = count.get();

    _stock = engine::UserDefault::getInstance()->getIntegerForKey(_info->stockKey, 0);
    showStock();
    return true;
}

// Call after each change of `_stock`. At 0 or below the coin and price show; the count text is
// then left as it was, since it is hidden.
void PowerUp::showStock() {
    bool owned = _stock > 0;
    _coin->setVisible(!owned);
    _priceLabel->setVisible(!owned);
    _countLabel->setVisible(owned);
    if (owned) _countLabel->setString("x" + std::to_string(_stock));
}

std::string PowerUp::getLabelText() const {
    return _countLabel->isVisible() ? _countLabel->getString() : _priceLabel->getString();
}

// Works on the store alone, without a button; a button created later picks up the new count in
// `setUp`.
void PowerUp::giveBack(PowerUpKind kind) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const char* key = PowerUpInfo::of(kind).stockKey;
    // A negative stored count is taken as 0 first, so -2 becomes 1 rather than -1.
    store->setIntegerForKey(key, std::max(0, store->getIntegerForKey(key, 0)) + 1);
    store->flush();
}

// Returns true only when the use has been paid for. With no stock and too few coins it offers the
// popup, if there is a screen, and leaves before the quest counter is touched.
bool PowerUp::Use(BoardScreen* screen) {
    if (_stock > 0) {
        --_stock;
        engine::UserDefault::getInstance()->setIntegerForKey(_info->stockKey, _stock);
        showStock();
    } else if (!CoinBalance::spend(_info->price, _info->spendItem)) {
        char message[96];
        std::snprintf(message, sizeof message, NOT_ENOUGH_TEXT, _info->price);
        RefPtr<NotEnoughtPopup> popup = NotEnoughtPopup::create(message, false, nullptr);
        if (popup && screen) screen->addPopup(popup);
        return false;
    }
    // Counted and written (the stock with it) at once.
    QuestCounters::add(QuestCounter::POWER_UPS_USED, 1);
    return true;
}
