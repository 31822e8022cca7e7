/*
 * Describes skins and the shop for a state dump. Owned skins and trials come from the catalogue in
 * GameParams, whichever screen is up, while the shop section reads the cards of the shop on show
 * and is null without one. The shop may be a scene of its own or a page of the menu, and both are
 * read through the same ShopHost interface.
 */
#include "ShopStateSection.hpp"

#include "StateDump.hpp"

#include "economy/ShopCard.hpp"
#include "economy/ShopLayout.hpp"
#include "economy/ShopScene.hpp"
#include "economy/TrialClock.hpp"
#include "profile/GameParams.hpp"
#include "ui/MenuScene.hpp"

#include "engine/layout/LayoutReader.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/PageView.hpp"

#include <cmath>
#include <string>

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// Ids keep the order of the catalogue list; nothing is sorted here.
Value ownedSection() {
    ValueVector ids;
    for (const sShopOrbixType& skin : GameParams::getInstance()->getShopOrbixList()) {
        if (skin.unlocked) ids.emplace_back(skin.id);
    }
    return ids;
}

Value trialsSection() {
    ValueMap trials;
    for (const sShopOrbixType& skin : GameParams::getInstance()->getShopOrbixList()) {
        double left = TrialClock::remaining(skin);
        // The test uses the unrounded time, so a trial with 0.4 seconds left is still listed, with
        // 0, and one with 59.9 left shows 59.
        if (left > 0.0) trials[std::to_string(skin.id)] = Value(static_cast<long long>(std::floor(left)));
    }
    return trials;
}

// The shop screen on show, or the menu's shop page while the menu shows it.
const ShopHost* shopOnShow() {
    engine::Scene* scene = StateDump::sceneOnShow();
    if (auto* screen = dynamic_cast<ShopScene*>(scene)) return screen;
    auto* menu = engine::layout::find<MenuScene>(scene, MenuScene::NODE_NAME);
    // A menu that has turned to another page counts as no shop, even though its shop page may
    // exist.
    if (!menu || !menu->getPageView() || menu->getPageView()->getCurrentPageIndex() != MenuScene::SHOP_PAGE) return nullptr;
    return menu->getShopPage();
}

Value cardState(const ShopCard& card) {
    ValueMap state{{"id", Value(card.getSkinId())}, {"look", Value(ShopCard::lookName(card.getLook()))}};
    if (card.getTimeLabel()->isVisible()) state["time"] = Value(card.getTimeLabel()->getString());
    return state;
}

Value shopSection() {
    const ShopHost* shop = shopOnShow();
    if (!shop) return {};
    ValueVector cards;
    for (const ShopCard* card : shop->getCards()) cards.push_back(cardState(*card));
    // No card may be selected; the null pointer is then written as id 0.
    const ShopCard* selected = shop->getSelectedCard();
    return ValueMap{
        {"host", Value(shop->hostName())},
        {"panel", Value(shop->getPanel() == ShopHost::Panel::COINS ? "coins" : "skins")},
        {"selected", Value(selected ? selected->getSkinId() : 0)},
        {"videoRow", Value(shop->isVideoOffered())},
        {"cards", Value(cards)},
    };
}

} // namespace

void addShopStateSections(StateDump& dump) {
    dump.addSection("owned", ownedSection);
    dump.addSection("trials", trialsSection);
    dump.addSection("shop", shopSection);
}
