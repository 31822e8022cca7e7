/*
 * Fills the game-over popup's panel for a lost Puzzle stage and handles the two ways to play it
 * again. The base is set up first, since the panel, the scale and the replay button come from it.
 * The free replay button stays hidden while the paid offer runs, and the offer's end callback
 * shows it. Both ways lead through openStage(), and `_leaving` blocks further presses once one of
 * them has gone ahead.
 */
#include "ui/PuzzleLosePopup.hpp"

#include "ui/GameUi.hpp"
#include "ui/NotEnoughtPopup.hpp"
#include "ui/PuzzleOffer.hpp"
#include "ui/ScreenNavigator.hpp"

#include "economy/CoinBalance.hpp"
#include "economy/Prices.hpp"
#include "modes/puzzle/Map.hpp"
#include "platform/GoogleAnalyticsHelper.hpp"
#include "profile/GameParams.hpp"

#include "engine/scene/Label.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"

#include <cstdio>

using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr float TITLE_SHADOW_DROP = -20.0f;
constexpr float OFFER_SCALE = 0.8f;
constexpr const char* NOT_ENOUGH_FORMAT = "You need %d coins to use this function!";

} // namespace

RefPtr<PuzzleLosePopup> PuzzleLosePopup::create(BaseGame* game, int stage, int bonus) {
    RefPtr<PuzzleLosePopup> popup(new PuzzleLosePopup());
    if (!popup->init(game, stage, bonus)) return nullptr;
    return popup;
}

bool PuzzleLosePopup::init(BaseGame* game, int stage, int bonus) {
    if (!initGameOver(NAME, game)) return false;
    _stage = stage;
    _bonus = bonus;
    hideHeader();
    engine::ui::Button* replay = getNewGameButton();
    replay->setName("replay-button");
    replay->setTitleText("Replay");
    replay->setVisible(false);
    return addTitleRow() && addOffer();
}

// A second result plate where the hidden one is, the face on its left and "FAILED" on its right.
bool PuzzleLosePopup::addTitleRow() {
    float s = getScale();
    engine::Sprite* plate = addTitle(getPanel(), "popups/result_item.png", widthScale(), s);
    RefPtr<engine::Sprite> face = engine::Sprite::create("puzzle_loser.png");
    RefPtr<engine::Label> title = gameui::makeLabel("FAILED", GameParams::TITLE_FONT_NAME, TITLE_FONT_SIZE);
    if (!plate || !face || !title) return false;
    const engine::Size& box = getPanel()->getContentSize();
    // The plate hangs from the panel's top edge, so its middle is half its scaled height lower. On
    // a panel 1000 high, a plate of 300 at scale 0.5 puts the face and the title at 1000 - 75 =
    // 925.
    float y = box.height - plate->getContentSize().height * s / 2.0f;
    face->setScale(s);
    face->setPosition(box.width / 2.0f + FACE_OFFSET * s, y);
    title->setName("failed-title");
    title->enableShadow(AMOUNT_SHADOW_COLOR, engine::Size(0.0f, TITLE_SHADOW_DROP * s));
    title->setScale(s);
    title->setPosition(box.width / 2.0f + TITLE_OFFSET * s, y);
    getPanel()->addChild(face);
    getPanel()->addChild(title);
    return true;
}

bool PuzzleLosePopup::addOffer() {
    // Both callbacks hold a plain pointer to this popup, so the offer must not outlive it; the
    // panel it is added to keeps it.
    RefPtr<PuzzleOffer> offer = PuzzleOffer::create(
        "replay-with-balls-offer", "replay-with-balls-button", "replay_with_balls.png", "replay_with_balls_bar.png",
        [this](engine::ui::Widget*) { menuReplayWithAddedBallsCallback(); },
        [this] { getNewGameButton()->setVisible(true); });
    if (!offer) return false;
    const engine::Size& box = getPanel()->getContentSize();
    offer->setScale(OFFER_SCALE * getScale());
    offer->setPosition(box.width / 2.0f, box.height * OFFER_HEIGHT);
    getPanel()->addChild(offer);
    _offer = offer.get();
    // Started last, when the offer is on the panel and `_offer` is set for the button's handler.
    _offer->start();
    return true;
}

void PuzzleLosePopup::menuReplayWithAddedBallsCallback() {
    // A press that arrives after the offer has gone is ignored, as is one after a replay has
    // begun.
    if (_leaving || !_offer->isVisible()) return;
    gameui::playButtonSound();
    // Sent before the coins are checked, so presses without enough coins are counted too.
    GoogleAnalyticsHelper::sendEvent("Puzzle", "replay with added balls", "stage " + std::to_string(_stage + 1), 1);
    constexpr int price = Prices::PUZZLE_REPLAY_WITH_BALLS;
    if (!CoinBalance::covers(price)) {
        char message[96];
        std::snprintf(message, sizeof message, NOT_ENOUGH_FORMAT, price);
        RefPtr<NotEnoughtPopup> notice = NotEnoughtPopup::create(message, false, _game);
        // The notice goes on the popup's parent, above the popup. `_leaving` is still false here,
        // so the offer can be pressed again while it is shown.
        if (notice && getParent()) getParent()->addChild(notice, POPUP_Z);
        return;
    }
    // A stage that cannot be played again is not paid for.
    if (!orbix::Map(_stage).IsLoaded()) return;
    _leaving = true; // a second tap in the same frame pays nothing
    CoinBalance::spend(price, REPLAY_ITEM);
    // The three balls come on top of the lost game's bonus: a stage lost with 3 extra balls is
    // played again with 6.
    openStage(_bonus + ADDED_BALLS);
}

void PuzzleLosePopup::onNewGame() {
    if (_leaving) return;
    // The bonus of the lost game is not carried over to the free replay.
    openStage(0);
}

void PuzzleLosePopup::openStage(int bonus) {
    // For the free replay the flag is set only on success, so after a failed opening the button
    // still works.
    if (ScreenNavigator::openGame({.mode = GameMode::PUZZLE, .bonus = bonus, .stage = _stage})) _leaving = true;
}
