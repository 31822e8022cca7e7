/*
 * Lets the player pick one of the Hundred Balls bets and starts a round with it. The popup builds
 * a panel with one button per bet, and each button passes its bet to playWithBet, which checks the
 * balance and then either shows a notice or calls startRound. startRound records the bet in the
 * profile and hands the stake to the navigator together with the screen to open. One flag, _used,
 * is shared by the bet buttons, the close button and the back key, so that after a round has
 * opened or the popup has closed, further presses do nothing.
 */
#include "ui/HundredBallsBetPopup.hpp"

#include "ui/BackKey.hpp"
#include "ui/GameUi.hpp"
#include "ui/NotEnoughtPopup.hpp"
#include "ui/ScreenNavigator.hpp"

#include "economy/CoinBalance.hpp"
#include "economy/Prices.hpp"
#include "modes/hundred/HundredRound.hpp"
#include "profile/GameParams.hpp"

#include "engine/scene/Label.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"

#include <iterator>

using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr const char* CATEGORY = "100 balls bet";

/// Pictures of a bet button (normal, pressed) and its icon, in the order of the bets.
struct BetLook {
    const char* normal;
    const char* pressed;
    const char* icon;
};
constexpr BetLook LOOKS[] = {
    {"btn_buycoin_n.png", "btn_buycoin_a.png", "coin_package_0.png"},
    {"others/bet2.png", "others/bet2_a.png", "coin_package_1.png"},
    {"others/bet3.png", "others/bet3_a.png", "coin_package_2.png"},
};
// The looks and the bets are matched by index, so adding a bet without its pictures stops the
// build here.
static_assert(std::size(LOOKS) == Prices::HUNDRED_BALLS_BETS.size());

/// Places on a bet button, as shares of its size (its face stands above a shadow a fifth of its
/// height).
constexpr Vec2 ICON_PLACE{0.5f, 0.7f};
constexpr float ICON_SCALE = 0.66f;
constexpr Vec2 COST_PLACE{0.5f, 0.44f};
constexpr Vec2 PLAY_PLACE{0.5f, 0.27f};
/// Heights on the panel, as shares of its height.
constexpr float BUTTONS_Y = 0.4f;
constexpr float CLOSE_Y = 0.12f;
/// Space between the bet buttons, as a share of a button's width beyond the button itself.
constexpr float BUTTON_PITCH = 1.1f;
// Distance of the title's position below the panel's top, in title heights: a title 100 high is
// placed 110 below the top.
constexpr float TITLE_DEPTH = 1.1f;

} // namespace

RefPtr<HundredBallsBetPopup> HundredBallsBetPopup::create() {
    RefPtr<HundredBallsBetPopup> popup(new HundredBallsBetPopup());
    if (!popup->initBetPopup()) return nullptr;
    return popup;
}

bool HundredBallsBetPopup::initBetPopup() {
    if (!initPopup(NAME, DIM_COLOR, CATEGORY)) return false;
    float g = widthScale();
    const engine::Size& screen = getContentSize();
    // The width is divided by g because the panel is scaled by g afterwards, which makes it span
    // the screen exactly. On a screen 640 wide with g = 0.5 the panel is 1280 wide and is drawn
    // 640 wide. The children are therefore placed in unscaled panel units.
    RefPtr<engine::Sprite> panel = gameui::makePanel(engine::Size(screen.width / g, GameParams::POPUP_HEIGHT), engine::Color3B(0, 0, 0));
    panel->setPosition(screen.width / 2.0f, screen.height / 2.0f);
    panel->setScale(g);
    addChild(panel);
    const engine::Size& box = panel->getContentSize();

    RefPtr<engine::Label> title = gameui::makeLabel("SELECT BET", GameParams::TITLE_FONT_NAME, TITLE_FONT_SIZE);
    if (!title) return false;
    title->setPosition(box.width / 2.0f, box.height - TITLE_DEPTH * title->getContentSize().height);
    panel->addChild(title);

    for (size_t index = 0; index < std::size(LOOKS); ++index) {
        if (!createBetButton(panel.get(), index)) return false;
    }
    _closeButton = addButton(panel.get(), "bet-close-button", "popups/button_blue.png", "popups/button_blue_a.png", "Close",
                             Vec2(box.width / 2.0f, box.height * CLOSE_Y), 1.0f,
                             [this](engine::ui::Widget*) { menuCloseCallback(); });
    if (!_closeButton) return false;
    // The back key takes the same path as the close button, so both obey _used.
    gameui::onBackKey(this, [this] { menuCloseCallback(); });
    return true;
}

bool HundredBallsBetPopup::createBetButton(engine::Sprite* panel, size_t index) {
    const BetLook& look = LOOKS[index];
    int bet = Prices::HUNDRED_BALLS_BETS[index];
    const engine::Size& box = panel->getContentSize();
    // The place is left empty because it depends on the button's own width, known only once the
    // button exists. The bet is captured by value, so each button keeps its own.
    engine::ui::Button* button = addButton(panel, BUTTON_NAMES[index], look.normal, look.pressed, "", Vec2(), 1.0f,
                                           [this, bet](engine::ui::Widget*) { playWithBet(bet); });
    RefPtr<engine::Sprite> icon = engine::Sprite::create(look.icon);
    RefPtr<engine::Label> cost =
        gameui::makeLabel(std::to_string(Prices::hundredBallsStake(bet)), GameParams::NUMBER_FONT_NAME, COST_FONT_SIZE);
    RefPtr<engine::Label> play = gameui::makeLabel("Play", GameParams::TEXT_FONT_NAME, PLAY_FONT_SIZE);
    if (!button || !icon || !cost || !play) return false;
    const engine::Size& size = button->getContentSize();
    // Centres the row on the middle button: indexes 0, 1 and 2 give -1.1, 0 and 1.1 widths. For
    // buttons 300 wide that is -330, 0 and 330, leaving 30 between neighbours. The 1.0f is the
    // middle index of three, so it has to change if the number of bets does.
    float offset = (static_cast<float>(index) - 1.0f) * BUTTON_PITCH * size.width;
    button->setPosition(box.width / 2.0f + offset, box.height * BUTTONS_Y);
    icon->setScale(ICON_SCALE);
    icon->setPosition(size.width * ICON_PLACE.x, size.height * ICON_PLACE.y);
    cost->setPosition(size.width * COST_PLACE.x, size.height * COST_PLACE.y);
    play->setPosition(size.width * PLAY_PLACE.x, size.height * PLAY_PLACE.y);
    button->addChild(icon);
    button->addChild(cost);
    button->addChild(play);
    // The first bet is always open: the page lets nobody in without its stake.
    bool enabled = index == 0 || CoinBalance::covers(Prices::hundredBallsStake(bet));
    // Decided once, while the popup is built; playWithBet checks the balance again at the press,
    // which also covers the first bet, enabled here whatever the balance.
    button->setEnabled(enabled);
    if (!enabled) {
        button->setColor(DISABLED_TINT);
        play->setColor(DISABLED_TINT);
    }
    _betButtons[index] = button;
    return true;
}

// Looks the button up by the bet's value, not its index; a value that is not among the bets gives
// null.
engine::ui::Button* HundredBallsBetPopup::getBetButton(int bet) const {
    for (size_t index = 0; index < _betButtons.size(); ++index) {
        if (Prices::HUNDRED_BALLS_BETS[index] == bet) return _betButtons[index];
    }
    return nullptr;
}

void HundredBallsBetPopup::playWithBet(int bet) {
    // A stale press, or a bet that is none (0 before any, a negative one), changes nothing.
    if (_used || !HundredRound::isBet(bet)) return;
    gameui::playButtonSound();
    gameui::sendButtonEvent(CATEGORY, "bet " + std::to_string(bet));
    if (!canStake(bet)) {
        // The notice goes to the popup's parent, so it becomes a sibling of this popup and not its
        // child. _used stays false, so the player can still choose another bet or close.
        showNotEnough(getParent(), bet);
        return;
    }
    // Stays false when the game screen does not open, which leaves the popup usable for another
    // try.
    _used = startRound(bet);
}

void HundredBallsBetPopup::menuCloseCallback() {
    if (_used) return;
    gameui::playButtonSound();
    gameui::sendButtonEvent(CATEGORY, "close");
    _used = true;
    close();
}

bool HundredBallsBetPopup::canStake(int bet) {
    // The bet is checked first, so a stake is worked out only for a value that is one of the bets.
    return HundredRound::isBet(bet) && CoinBalance::covers(Prices::hundredBallsStake(bet));
}

std::string HundredBallsBetPopup::notEnoughMessage(int bet) {
    return "You need " + std::to_string(Prices::hundredBallsStake(bet)) + " coins to play this mode!";
}

void HundredBallsBetPopup::showNotEnough(engine::Node* parent, int bet) {
    if (!parent) return;
    if (RefPtr<NotEnoughtPopup> notice = NotEnoughtPopup::create(notEnoughMessage(bet), false, nullptr)) {
        parent->addChild(notice, POPUP_Z);
    }
}

// Relies on no popup state and repeats the canStake check itself, so it refuses a bad or uncovered
// bet whoever calls it. Returns true only when the game screen opened.
bool HundredBallsBetPopup::startRound(int bet) {
    if (!canStake(bet)) return false;
    GameParams* profile = GameParams::getInstance();
    int before = profile->getHundredBallsBetType();
    // Stored before the screen is opened, so code that reads the profile during the opening sees
    // the new bet. The old value is kept to be put back if the opening fails.
    profile->setHundredBallsBetType(bet);
    // The stake is passed as a callback and is not taken here; its result goes back to openGame.
    // It captures only the bet, so it does not depend on this popup staying alive.
    bool opened = ScreenNavigator::openGame({GameMode::HUNDRED_BALLS}, [bet] { return HundredRound::stake(bet); });
    if (!opened) profile->setHundredBallsBetType(before);
    return opened;
}
