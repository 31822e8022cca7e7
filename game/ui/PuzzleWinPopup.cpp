/*
 * Lays out the result of a won stage on the game-over panel, pays its coins and may offer the same
 * sum again for a video. init() fixes the order: buttons, banner, stars and reward are built
 * first, then the coins are earned, then the offer is added. From there the offer ends either by
 * its timer or by a tap, and both ways bring the menu button back through endOffer(). A tap that
 * starts a video sets _videoStarted, which onWatchVideoCallback() needs to see before it pays.
 */
#include "ui/PuzzleWinPopup.hpp"

#include "ui/GameUi.hpp"
#include "ui/PuzzleOffer.hpp"
#include "ui/ScreenNavigator.hpp"

#include "economy/CoinBalance.hpp"
#include "platform/GoogleAnalyticsHelper.hpp"
#include "platform/RewardedVideoAdsManager.hpp"
#include "profile/GameParams.hpp"

#include "engine/actions/CallFunc.hpp"
#include "engine/actions/DelayTime.hpp"
#include "engine/actions/EaseSineIn.hpp"
#include "engine/actions/FadeIn.hpp"
#include "engine/actions/ScaleTo.hpp"
#include "engine/actions/Sequence.hpp"
#include "engine/actions/Spawn.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/ParticleSystem.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"

#include <algorithm>

using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr engine::Size TITLE_SHADOW_DROP{0.0f, -20.0f};
constexpr float REWARD_CAPTION_Y = 0.655f;
constexpr float REWARD_AMOUNT_Y = 0.6f;
constexpr float OFFER_SCALE = 0.8f;

// Stages count from 0 in the code but from 1 in the reports: stage 0 is sent as "stage 1".
std::string stageLabel(int stage) { return "stage " + std::to_string(stage + 1); }

} // namespace

RefPtr<PuzzleWinPopup> PuzzleWinPopup::create(BaseGame* game, int stage, int stars, bool rewarded, bool hasNext) {
    RefPtr<PuzzleWinPopup> popup(new PuzzleWinPopup());
    if (!popup->init(game, stage, stars, rewarded, hasNext)) return nullptr;
    return popup;
}

bool PuzzleWinPopup::init(BaseGame* game, int stage, int stars, bool rewarded, bool hasNext) {
    if (!initGameOver(NAME, game)) return false;
    _stage = stage;
    // Keeps _stars - 1 a valid index into REWARDS and shows at least one star: 0 becomes 1, and 5
    // becomes 3.
    _stars = std::clamp(stars, 1, static_cast<int>(REWARDS.size()));
    _rewarded = rewarded;
    _hasNext = hasNext;
    hideHeader();
    if (getWatchVideoButton()) getWatchVideoButton()->setVisible(false);
    // addReward() must come before the two lines below, since it sets the _reward they test.
    if (!placeButtons(hasNext) || !addBanner() || !addStars() || !addReward()) return false;
    if (_reward > 0) CoinBalance::earn(_reward, REWARD_ITEM);
    // An unpaid win, or one with no video ready, succeeds without an offer; otherwise the popup
    // stands or falls with addOffer().
    return _reward <= 0 || !RewardedVideoAdsManager::getInstance()->isVideoAdReady() || addOffer();
}

// "Next" takes the place of "Main menu" and the other way round.
bool PuzzleWinPopup::placeButtons(bool hasNext) {
    engine::ui::Button* next = getNewGameButton();
    engine::ui::Button* menu = getMainMenuButton();
    // Saved first, because the next line overwrites the position it was read from.
    Vec2 nextPlace = next->getPosition();
    next->setPosition(menu->getPosition());
    menu->setPosition(nextPlace);
    next->setName("next-button");
    next->setTitleText("Next");
    // After the last stage the button stays in place but hidden; onNewGame() checks _hasNext as
    // well.
    next->setVisible(hasNext);
    return true;
}

bool PuzzleWinPopup::addBanner() {
    engine::Sprite* banner = addTitle(getPanel(), "header_success.png", widthScale(), getScale());
    RefPtr<engine::Label> title = gameui::makeLabel("SUCCESS", GameParams::TITLE_FONT_NAME, TITLE_FONT_SIZE);
    if (!banner || !title) return false;
    float s = getScale();
    const engine::Size& box = getPanel()->getContentSize();
    title->setName("success-title");
    title->enableShadow(AMOUNT_SHADOW_COLOR, engine::Size(TITLE_SHADOW_DROP.width, TITLE_SHADOW_DROP.height * s));
    title->setScale(s);
    // The banner's size is unscaled, so half its height is multiplied by the scale: a banner 200
    // high at scale 0.5 puts the title 50 below the panel's top edge.
    title->setPosition(box.width / 2.0f, box.height - banner->getContentSize().height * s / 2.0f);
    getPanel()->addChild(title);
    return true;
}

// Each star earned starts large and clear on its slot and settles in, one after the other, with
// a burst of particles as it begins.
bool PuzzleWinPopup::addStars() {
    float s = getScale();
    const engine::Size& box = getPanel()->getContentSize();
    for (int slot = 0; slot < static_cast<int>(REWARDS.size()); ++slot) {
        // Slot 1 is the middle one, so at scale 1 the three slots lie at -300, 0 and +300 from the
        // panel's centre.
        Vec2 place(box.width / 2.0f + static_cast<float>(slot - 1) * STAR_SPACING * s, box.height * STAR_HEIGHT);
        RefPtr<engine::Sprite> back = engine::Sprite::create("star_success_bg.png");
        if (!back) return false;
        back->setScale(s);
        back->setPosition(place);
        getPanel()->addChild(back);
        // An unearned slot keeps just its background: with two stars, slot 2 stops here.
        if (slot >= _stars) continue;
        RefPtr<engine::Sprite> star = engine::Sprite::create("star_success.png");
        if (!star) return false;
        star->setName("star");
        star->setPosition(place);
        star->setScale(STAR_START_SCALE * s);
        star->setOpacity(0);
        getPanel()->addChild(star);
        // Delays of 0, 0.3 and 0.6 seconds with 0.4 seconds to settle make neighbouring stars
        // overlap by 0.1; the third is in place after one second. The burst sits between the delay
        // and the spawn, so it goes off as its own star starts to appear.
        star->runAction(engine::Sequence::create(
            engine::DelayTime::create(STAR_DELAY * static_cast<float>(slot)),
            engine::CallFunc::create([this, place] { addParticle(place); }),
            engine::EaseSineIn::create(engine::Spawn::create(engine::FadeIn::create(STAR_SECONDS),
                                                             engine::ScaleTo::create(STAR_SECONDS, s)))));
    }
    return true;
}

void PuzzleWinPopup::addParticle(Vec2 point) {
    RefPtr<engine::ParticleSystem> burst = engine::ParticleSystem::create(STAR_PARTICLE);
    // The burst is decoration, so a missing particle file is passed over and the star still
    // settles.
    if (!burst) return;
    // Nothing here keeps a pointer to the burst, so it has to leave the panel by itself when it
    // finishes.
    burst->setAutoRemoveOnFinish(true);
    burst->setScale(PARTICLE_SCALE * getScale());
    burst->setPosition(point);
    getPanel()->addChild(burst);
}

bool PuzzleWinPopup::addReward() {
    RefPtr<engine::Label> caption = gameui::makeLabel("Reward Coins", GameParams::TEXT_FONT_NAME, REWARD_FONT_SIZE);
    RefPtr<engine::Label> amount = gameui::makeLabel("0", GameParams::NUMBER_FONT_NAME, AMOUNT_FONT_SIZE);
    if (!caption || !amount) return false;
    float s = getScale();
    const engine::Size& box = getPanel()->getContentSize();
    caption->setScale(s);
    caption->setPosition(box.width / 2.0f, box.height * REWARD_CAPTION_Y);
    amount->setName("reward-amount");
    amount->setScale(s);
    amount->setPosition(box.width / 2.0f, box.height * REWARD_AMOUNT_Y);
    getPanel()->addChild(caption);
    getPanel()->addChild(amount);
    _amountLabel = amount.get();
    // Two stars give REWARDS[1], which is 80; an unrewarded win leaves _reward at 0, and the label
    // then shows "0".
    if (_rewarded) _reward = REWARDS[static_cast<size_t>(_stars - 1)];
    _amountLabel->setString(std::to_string(_reward));
    return true;
}

// While the offer stands it takes the place of "Main menu".
bool PuzzleWinPopup::addOffer() {
    RefPtr<PuzzleOffer> offer = PuzzleOffer::create(
        "double-reward-offer", "double-reward-button", "double_reward.png", PuzzleOffer::BAR_PICTURE,
        [this](engine::ui::Widget*) { menuDoubleRewardCallback(); }, [this] { endOffer(); });
    if (!offer) return false;
    const engine::Size& box = getPanel()->getContentSize();
    offer->setScale(OFFER_SCALE * getScale());
    offer->setPosition(box.width / 2.0f, box.height / 2.0f);
    getPanel()->addChild(offer);
    _offer = offer.get();
    // Hidden before the countdown starts; endOffer() is what shows it again, so every way the
    // offer ends must reach that method.
    getMainMenuButton()->setVisible(false);
    _offer->start();
    return true;
}

void PuzzleWinPopup::endOffer() { getMainMenuButton()->setVisible(true); }

void PuzzleWinPopup::menuDoubleRewardCallback() {
    // _offer is null when none was made, and it is invisible once it has run out or been
    // withdrawn, so a late or second tap does nothing.
    if (!_offer || !_offer->isVisible() || _videoStarted) return;
    gameui::playButtonSound();
    GoogleAnalyticsHelper::sendEvent("Puzzle", stageLabel(_stage), "x2 reward", 1);
    _offer->withdraw();
    // withdraw() has just stopped the countdown together with its end callback, so the menu button
    // must be brought back by hand.
    endOffer();
    RewardedVideoAdsManager* videos = RewardedVideoAdsManager::getInstance();
    // Asked again because up to five seconds have passed since init() found a video ready; without
    // one the offer is simply gone and nothing more is paid.
    if (!videos->isVideoAdReady()) return;
    // Set before the video is shown, so that a result reported during the call is already
    // accepted.
    _videoStarted = true;
    videos->showVideoAd();
}

// Only the video the offer showed pays, and only once: a stale or repeated report pays nothing.
void PuzzleWinPopup::onWatchVideoCallback(int) {
    if (!_videoStarted || _secondPaid) return;
    _secondPaid = true;
    gameui::playRewardSound();
    // Pays the amount of the win itself and ignores the callback's argument: a three-star win
    // earns 150 in init() and 150 more here.
    CoinBalance::earn(_reward, REWARD_ITEM);
}

void PuzzleWinPopup::onEnterTransitionDidFinish() {
    // Naming PopupLayer calls its version directly and skips any step GameOverPopup would add.
    PopupLayer::onEnterTransitionDidFinish();
    receiveVideoRewards();
}

void PuzzleWinPopup::onNewGame() {
    if (_leaving || !_hasNext) return;
    // Takes the result of openGame(), so a stage that fails to open leaves the flag false and the
    // button can be tried again, while a success blocks further taps.
    _leaving = ScreenNavigator::openGame({.mode = GameMode::PUZZLE, .stage = _stage + 1});
}
