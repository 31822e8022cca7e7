#pragma once

#include "engine/base/RefPtr.hpp"

#include <string>
#include <vector>

namespace engine {
namespace ui {
class Button;
class ScrollView;
} // namespace ui
} // namespace engine

class ShopCard;
struct sShopOrbixType;

/// The rules of the ball-skin shop, shared by its two hosts, the main menu's shop page
/// (`ShopLayout`) and the shop screen (`ShopScene`): the skin cards and their looks, selecting,
/// buying, trying and the social unlock, the two panel tabs, the pending trial and what a watched
/// video gives, and the card refresh that follows the trial clocks. A host builds its screen,
/// hands its tabs here and says how a panel is shown.
class ShopHost {
public:
    /// The two panels of a shop.
    enum class Panel { COINS, SKINS };

    /// Analytics category of the shop's buttons.
    static constexpr const char* CATEGORY = "shop scene";
    /// Settings key of the last owned skin put in use in the shop: the skin a trial returns to.
    static constexpr const char* LAST_SELECTED_KEY = "lsb";
    /// Seconds between two card refreshes while a host lives.
    static constexpr float REFRESH_SECONDS = 60.0f;
    /// Height of a row of two cards in the skins panel, and the room a row takes, design units.
    static constexpr float ROW_HEIGHT = 548.0f;
    static constexpr float ROW_STEP = 568.0f;
    /// Room above the first row, design units.
    static constexpr float LIST_TOP = 40.0f;

    ShopHost(const ShopHost&) = delete;
    ShopHost& operator=(const ShopHost&) = delete;

    /// The card of catalogue entry `index` (skin id index + 1) with its buttons wired to this
    /// host, kept among the host's cards; null for an index outside the catalogue or when its
    /// pictures are missing.
    engine::RefPtr<ShopCard> createBallItem(int index);

    /// Gives `card` the selected look and remembers it as the selected card.
    void selectBall(ShopCard* card);
    /// Takes the selected look off the selected card, if any.
    void unselectCurrentBall();
    /// Selects `card` and puts its skin in use (stored at once); an owned skin is also stored as
    /// the one a trial returns to.
    void useOrbix(ShopCard* card);
    /// Makes `card`'s skin owned and puts it in use; when not `free`, its price is spent first.
    /// False, changing nothing, when the balance does not cover the price.
    bool unlockOrbix(ShopCard* card, bool free);

    /// The card's background: puts a usable skin in use, bumps a locked one.
    void menuSelectOrbixCallback(ShopCard* card);
    /// The buy button: buys the skin when the balance covers its price, bumps the card otherwise.
    void menuBuyOrbixCallback(ShopCard* card);
    /// The try button: with a video ready, shows it with this card's trial pending.
    void menuTryOrbixCallback(ShopCard* card);
    /// The social button: opens the game's social page and gives the skin at once.
    void menuFacebookCallback(ShopCard* card);
    /// The panel tabs.
    void menuCoinCallback();
    void menuBallCallback();
    /// A video for coins: with a video ready, shows it with no trial pending.
    void requestVideoForCoins();
    /// A watched video's trial: when one is pending, its skin goes in use, its trial clock
    /// starts and true is returned (the video gives no coins); false otherwise.
    bool takeTrial();
    /// Gives every card (but the social one) the look its skin's ownership, trial clock and price
    /// call for; a skin in use whose trial has run out gives way to the last owned skin chosen
    /// here, or to the default skin.
    void refreshCards();

    /// What the host is, as the headless state says it: "page" or "screen".
    virtual const char* hostName() const = 0;
    /// True while the coins panel offers a video for coins.
    virtual bool isVideoOffered() const = 0;

    const std::vector<ShopCard*>& getCards() const { return _cards; }
    /// The card of skin `id`, or null.
    ShopCard* getCard(int id) const;
    ShopCard* getSelectedCard() const { return _selected; }
    ShopCard* getPendingTrial() const { return _pendingTrial; }
    Panel getPanel() const { return _panel; }
    engine::ui::Button* getCoinTab() const { return _coinTab; }
    engine::ui::Button* getSkinsTab() const { return _skinsTab; }

    /// The skin a trial that has run out gives way to: "lsb" when it names an owned skin, else
    /// the default skin.
    static int skinAfterTrial();

protected:
    ShopHost() = default;
    virtual ~ShopHost() = default;

    /// Shows `panel` and hides the other, as the host does it.
    virtual void showPanel(Panel panel) = 0;

    /// The tabs of the host; `current` is the panel shown first (its tab disabled).
    void setTabs(engine::ui::Button* coinTab, engine::ui::Button* skinsTab, Panel current);
    /// The skins panel: a vertical scroll view `width` × `height` (design units), clipping, with
    /// bounce, holding every card two by two in catalogue order, the card of the skin in use
    /// selected. Null when a card cannot be built.
    engine::RefPtr<engine::ui::ScrollView> createSkinsPanel(float width, float height);

private:
    const sShopOrbixType& skinOf(const ShopCard* card) const;
    void switchPanel(Panel panel);
    void markTabs(Panel current);

    std::vector<ShopCard*> _cards; // held by the host's scene graph, catalogue order
    ShopCard* _selected = nullptr;
    ShopCard* _pendingTrial = nullptr;
    engine::ui::Button* _coinTab = nullptr;
    engine::ui::Button* _skinsTab = nullptr;
    Panel _panel = Panel::COINS;
};
