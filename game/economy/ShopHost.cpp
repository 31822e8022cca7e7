/*
 * Builds the skin cards, answers their buttons and moves the choice of skin between the cards, the
 * catalogue and the settings store. A tap goes to a menu callback, which takes the look off the
 * old card and then calls useOrbix, or unlockOrbix, which ends in useOrbix. A trial goes the long
 * way: the try button leaves its card in _pendingTrial and shows a video, and the host calls
 * takeTrial once the video completes. refreshCards recomputes the looks from ownership, trial
 * clock and balance. The card list holds plain pointers, so the cards must stay in the scene graph
 * while the host is in use.
 */
#include "economy/ShopHost.hpp"

#include "economy/CoinBalance.hpp"
#include "economy/ShopCard.hpp"
#include "economy/TrialClock.hpp"
#include "platform/RewardedVideoAdsManager.hpp"
#include "platform/UtilityHelper.hpp"
#include "profile/GameParams.hpp"
#include "ui/GameUi.hpp"

#include "engine/core/Director.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/io/UserDefault.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/HBox.hpp"
#include "engine/ui/ScrollView.hpp"

#include <cmath>
#include <string>

using engine::RefPtr;

namespace {

// Hands out a reference, so the ownership that unlockOrbix writes lands in the shared list itself
// and not in a copy.
std::vector<sShopOrbixType>& catalogue() { return GameParams::getInstance()->getShopOrbixList(); }

bool videoReady() { return RewardedVideoAdsManager::getInstance()->isVideoAdReady(); }

} // namespace

RefPtr<ShopCard> ShopHost::createBallItem(int index) {
    if (index < 0 || index >= static_cast<int>(catalogue().size())) return nullptr;
    RefPtr<ShopCard> card = ShopCard::create(catalogue()[index]);
    if (!card) return nullptr;
    ShopCard* made = card.get();
    // The callbacks hold a plain pointer: a counted one, kept by the card's own button, would keep
    // the card alive through itself.
    made->getBackground()->setClickCallback([this, made](engine::ui::Widget*) { menuSelectOrbixCallback(made); });
    made->getBuyButton()->setClickCallback([this, made](engine::ui::Widget*) { menuBuyOrbixCallback(made); });
    made->getTryButton()->setClickCallback([this, made](engine::ui::Widget*) { menuTryOrbixCallback(made); });
    if (engine::ui::Button* social = made->getSocialButton()) {
        social->setClickCallback([this, made](engine::ui::Widget*) { menuFacebookCallback(made); });
    }
    // No reference is taken here, so the caller has to hold the returned card, as createSkinsPanel
    // does by adding it to a row.
    _cards.push_back(made);
    return card;
}

ShopCard* ShopHost::getCard(int id) const {
    for (ShopCard* card : _cards) {
        if (card->getSkinId() == id) return card;
    }
    return nullptr;
}

// Skin ids count from 1 in catalogue order, so id 3 reads entry 2. The card's id must lie within
// the catalogue; there is no check here.
const sShopOrbixType& ShopHost::skinOf(const ShopCard* card) const { return catalogue()[card->getSkinId() - 1]; }

// Does not touch the card selected before, which would keep its selected look: call
// unselectCurrentBall first when there may be one.
void ShopHost::selectBall(ShopCard* card) {
    card->showSelected();
    _selected = card;
}

void ShopHost::unselectCurrentBall() {
    if (!_selected) return;
    _selected->showUnselected();
    _selected = nullptr;
}

void ShopHost::useOrbix(ShopCard* card) {
    selectBall(card);
    int id = card->getSkinId();
    GameParams::getInstance()->setCurrentOrbixType(id);
    // An owned skin is the one to come back to after a trial, however it was put in use.
    if (!skinOf(card).unlocked) return;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(LAST_SELECTED_KEY, id);
    store->flush();
}

bool ShopHost::unlockOrbix(ShopCard* card, bool free) {
    sShopOrbixType& skin = catalogue()[card->getSkinId() - 1];
    // Refusing comes before the first change, so false leaves the catalogue, the coins and the
    // skin in use as they were.
    if (!free && !CoinBalance::covers(skin.price)) return false;
    // Owned before the coins go, so that whatever follows the balance sees the skin as owned.
    skin.unlocked = true;
    GameParams::getInstance()->unlockOrbix(skin.id);
    if (free) {
        // No coins move on this path, so the event is sent by hand; ShopLayout's listener answers
        // it with refreshCards.
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(CoinBalance::UPDATE_COIN_LABEL_EVENT);
    } else {
        CoinBalance::spend(skin.price, "buy ball " + std::to_string(skin.id));
    }
    // Comes after the skin is marked owned, since useOrbix stores the last owned skin only for an
    // unlocked one.
    useOrbix(card);
    return true;
}

void ShopHost::menuSelectOrbixCallback(ShopCard* card) {
    gameui::sendButtonEvent(CATEGORY, "select fidget");
    gameui::playButtonSound();
    int id = card->getSkinId();
    // Tapping the skin already in use ends here, after the sound and the analytics event.
    if (id == GameParams::getInstance()->getCurrentOrbixType()) return;
    const sShopOrbixType& skin = skinOf(card);
    if (skin.unlocked || TrialClock::isActive(skin)) {
        unselectCurrentBall();
        useOrbix(card);
    } else {
        card->bump();
    }
}

// A second tap in the same frame finds the skin owned and buys nothing.
void ShopHost::menuBuyOrbixCallback(ShopCard* card) {
    gameui::playButtonSound();
    const sShopOrbixType& skin = skinOf(card);
    if (!skin.unlocked) {
        // The balance is tested before the old card loses its look; leaving it to unlockOrbix
        // alone would refuse the purchase with no card selected.
        if (!CoinBalance::covers(skin.price)) {
            card->bump();
        } else {
            unselectCurrentBall();
            if (unlockOrbix(card, false)) card->hideBuyButton();
        }
    }
    // Sent for a refused tap as well as for a purchase.
    gameui::sendButtonEvent(CATEGORY, "buy ball");
}

void ShopHost::menuTryOrbixCallback(ShopCard* card) {
    gameui::playButtonSound();
    if (!videoReady()) return;
    // Set before the video is shown, so a completion that arrives at once already finds the card.
    _pendingTrial = card;
    RewardedVideoAdsManager::getInstance()->showVideoAd();
    gameui::sendButtonEvent(CATEGORY, "try ball");
}

// The page opens once: a skin already given opens nothing more.
void ShopHost::menuFacebookCallback(ShopCard* card) {
    if (skinOf(card).unlocked) return;
    UtilityHelper::openSocialPage();
    unselectCurrentBall();
    // With free set the price is not checked, so this call cannot refuse and its result is not
    // read.
    unlockOrbix(card, true);
    card->hideSocialButton();
    gameui::sendButtonEvent(CATEGORY, "open facebook page");
}

void ShopHost::menuCoinCallback() { switchPanel(Panel::COINS); }

void ShopHost::menuBallCallback() { switchPanel(Panel::SKINS); }

void ShopHost::requestVideoForCoins() {
    gameui::playButtonSound();
    gameui::sendButtonEvent(CATEGORY, "watch video");
    if (!videoReady()) return;
    // Drops a trial whose video was never completed; left in place, it would take this video's
    // reward instead of the coins.
    _pendingTrial = nullptr;
    RewardedVideoAdsManager::getInstance()->showVideoAd();
}

// A trial is taken once: a later video that nothing in the shop asked for cannot start it again.
bool ShopHost::takeTrial() {
    if (!_pendingTrial) return false;
    ShopCard* card = _pendingTrial;
    _pendingTrial = nullptr;
    unselectCurrentBall();
    useOrbix(card);
    TrialClock::startTrial(card->getSkinId());
    // Has to follow startTrial: with no time on its clock, an unowned skin in use would count as
    // run out and be replaced at once.
    refreshCards();
    return true;
}

void ShopHost::refreshCards() {
    int inUse = GameParams::getInstance()->getCurrentOrbixType();
    bool replace = false;
    for (ShopCard* card : _cards) {
        const sShopOrbixType& skin = skinOf(card);
        // The social card is passed over and keeps the look it has.
        if (skin.id == GameParams::SOCIAL_ORBIX_TYPE) continue;
        double remaining = TrialClock::remaining(skin);
        if (skin.unlocked || remaining > 0.0) {
            // Whole minutes, rounded down: 150 seconds give 2 and 59 give 0. The value -1 stands
            // for no running clock, as for an owned skin without a trial.
            long long minutes = remaining > 0.0 ? static_cast<long long>(std::floor(remaining / 60.0)) : -1;
            card->showUsable(skin.id == inUse, minutes);
            continue;
        }
        if (skin.id == inUse) {
            // Its trial has just run out.
            unselectCurrentBall();
            replace = true;
        }
        // True for a skin that has trial hours, costs more than the balance and finds a video
        // ready. With a price of 500 and 300 coins it can be true; at 500 coins it turns false.
        card->showLocked(skin.tryHours > 0 && !CoinBalance::covers(skin.price) && videoReady());
    }
    // The replacement waits for the end of the loop: inUse still names the old skin, so a later
    // showUsable would take the selected look off the new card.
    if (!replace) return;
    if (ShopCard* card = getCard(skinAfterTrial())) useOrbix(card);
}

// While skin 5 is on trial the stored id stays at the last owned skin, say 2, because useOrbix
// does not store an unowned one; 2 is then returned here. A missing key reads as 0 and gives the
// default skin.
int ShopHost::skinAfterTrial() {
    int id = engine::UserDefault::getInstance()->getIntegerForKey(LAST_SELECTED_KEY, 0);
    // The range test stands first, so a stored id outside the catalogue never reaches the lookup.
    bool owned = id >= 1 && id <= static_cast<int>(catalogue().size()) && catalogue()[id - 1].unlocked;
    return owned ? id : GameParams::DEFAULT_ORBIX_TYPE;
}

// Both tabs must be non-null. The panel itself is not shown here: a host puts its first panel in
// place on its own.
void ShopHost::setTabs(engine::ui::Button* coinTab, engine::ui::Button* skinsTab, Panel current) {
    _coinTab = coinTab;
    _skinsTab = skinsTab;
    _coinTab->setClickCallback([this](engine::ui::Widget*) { menuCoinCallback(); });
    _skinsTab->setClickCallback([this](engine::ui::Widget*) { menuBallCallback(); });
    for (engine::ui::Button* tab : {_coinTab, _skinsTab}) tab->setPressedActionEnabled(false);
    markTabs(current);
}

void ShopHost::switchPanel(Panel panel) {
    gameui::playButtonSound();
    markTabs(panel);
    showPanel(panel);
}

void ShopHost::markTabs(Panel current) {
    _panel = current;
    // The current tab is disabled, so tapping it cannot switch to the panel already shown.
    _coinTab->setEnabled(current != Panel::COINS);
    _skinsTab->setEnabled(current != Panel::SKINS);
}

RefPtr<engine::ui::ScrollView> ShopHost::createSkinsPanel(float width, float height) {
    RefPtr<engine::ui::ScrollView> view = engine::ui::ScrollView::create();
    view->setName("skins-panel");
    view->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    view->setContentSize(engine::Size(width, height));
    view->setClippingEnabled(true);
    view->setBounceEnabled(true);
    view->setContentLayoutType(engine::ui::Layout::Type::VERTICAL);
    int count = static_cast<int>(catalogue().size());
    // Adding 1 before halving gives an odd last card its own row: 7 skins make 4 rows and a height
    // of 40 + 4 × 568 = 2312.
    view->setInnerContainerSize(engine::Size(width, LIST_TOP + ROW_STEP * static_cast<float>((count + 1) / 2)));

    RefPtr<engine::ui::HBox> row;
    for (int index = 0; index < count; ++index) {
        if (index % 2 == 0) {
            row = engine::ui::HBox::create(engine::Size(width, ROW_HEIGHT));
            // The first row keeps LIST_TOP above it, the later ones 568 - 548 = 20.
            float gap = index == 0 ? LIST_TOP : ROW_STEP - ROW_HEIGHT;
            row->setLayoutMargin(engine::ui::Margin(0.0f, gap, 0.0f, 0.0f));
            view->getInnerContainer()->addChild(row);
        }
        RefPtr<ShopCard> card = createBallItem(index);
        // One card that cannot be built gives up the whole panel, and the host's create then
        // returns null.
        if (!card) return nullptr;
        card->setLayoutMargin(engine::ui::Margin(ShopCard::MARGIN_LEFT, ShopCard::MARGIN_TOP, 0.0f, 0.0f));
        row->addChild(card);
        row->forceDoLayout();
    }
    view->getInnerContainer()->forceDoLayout();
    view->jumpToTop();
    // selectBall and not useOrbix: opening the shop marks the card without storing anything.
    if (ShopCard* inUse = getCard(GameParams::getInstance()->getCurrentOrbixType())) selectBall(inUse);
    return view;
}
