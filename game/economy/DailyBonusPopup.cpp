/*
 * Builds the daily reward window and pays out from it. The step is read from the profile once,
 * while building, and then decides the lit square, the video coins and the reward. Two routes lead
 * to the claim: its own button at once, or a watched video, whose callback first adds the extra
 * coins. Paying depends on the profile still having a bonus waiting, which the claim ends last,
 * and leaving the scene runs the caller's callback.
 */
#include "economy/DailyBonusPopup.hpp"

#include "economy/CoinBalance.hpp"
#include "platform/GoogleAnalyticsHelper.hpp"
#include "platform/RewardedVideoAdsManager.hpp"
#include "profile/GameParams.hpp"
#include "ui/GameUi.hpp"

#include "engine/core/Director.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"

#include <algorithm>
#include <string>

using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr const char* TITLE_PICTURE = "popups/pop_up_daily_bonus_title.png";
constexpr const char* SKIN_PICTURE = "Fidgets/ball-5.png";
constexpr const char* SKIN_AMOUNT = "Iron ball";
constexpr float COINS_PICTURE_SCALE = 0.6013072f;
constexpr float SKIN_PICTURE_SCALE = 0.5f;
constexpr float FONT_SIZE = 60.0f;
constexpr float BUTTON_SCALE = 1.15f;
/// The day label's centre is this share of its own height above the square's top.
constexpr float DAY_LABEL_RISE = 0.6f;
constexpr Vec2 PICTURE_PLACE{0.5f, 0.65f};
constexpr Vec2 AMOUNT_PLACE{0.5f, 0.2f};
/// Where the steps sit on the panel, as shares of its width and height.
constexpr Vec2 STEP_PLACES[DailyBonusPopup::STEP_COUNT] = {{0.22f, 0.65f}, {0.5f, 0.65f}, {0.78f, 0.65f},
                                                           {0.22f, 0.35f}, {0.5f, 0.35f}, {0.78f, 0.35f}};
constexpr Vec2 CLAIM_PLACE{0.28f, 0.1f};
constexpr Vec2 VIDEO_PLACE{0.72f, 0.1f};
constexpr float VIDEO_COIN_HEIGHT = 0.8f;
constexpr Vec2 VIDEO_COIN_PLACE{0.8f, 0.5f};
/// The video amount is centred in the room left of the coins.
constexpr Vec2 VIDEO_TITLE_PLACE{0.4f, 0.5f};
// Compared with the unclamped run of days, so 7 and 14 can match although the ladder has six
// steps.
constexpr int LOYAL_STEPS[] = {3, 7, 14};

constexpr const char* CLAIM_ITEM = "daily bonus";
constexpr const char* VIDEO_ITEM = "daily bonus more";

/// `share` of `node`'s size.
Vec2 at(const engine::Node* node, Vec2 share) {
    const engine::Size& size = node->getContentSize();
    return Vec2(size.width * share.x, size.height * share.y);
}

/// The shown amount of step `day` (1..6).
std::string amountText(int day) {
    if (day == DailyBonusPopup::SKIN_STEP) return SKIN_AMOUNT;
    return std::to_string(DailyBonusPopup::STEP_COINS[static_cast<std::size_t>(day - 1)]);
}

} // namespace

// Run 3 gives index 2, run 9 gives 5 and run 0 gives 0, so the result is a valid index into the
// step tables.
int DailyBonusPopup::ladderIndex(int step) { return std::clamp(step, 1, STEP_COUNT) - 1; }

RefPtr<DailyBonusPopup> DailyBonusPopup::create(std::function<void()> onClosed) {
    RefPtr<DailyBonusPopup> popup(new DailyBonusPopup());
    if (!popup->init(std::move(onClosed))) return nullptr;
    return popup;
}

bool DailyBonusPopup::init(std::function<void()> onClosed) {
    if (!initPopup(NAME, DIM_COLOR, CATEGORY)) return false;
    _onClosed = std::move(onClosed);
    // Not cut down to 6 when the run is longer: the retention report needs the real number, and
    // the table lookups clamp it themselves. A run of 7 stays 7 here and gives index 5, so 600
    // video coins.
    _step = std::max(GameParams::getInstance()->getDaysPlayed(), 1);
    _videoBonus = VIDEO_COINS[static_cast<std::size_t>(ladderIndex(_step))];
    _scale = widthScale();

    const engine::Size& screen = getContentSize();
    RefPtr<engine::Sprite> panel =
        gameui::makePanel(engine::Size(screen.width, _scale * PANEL_HEIGHT), engine::Color3B(0, 0, 0));
    if (!panel) return false;
    panel->setName("daily-panel");
    panel->setPosition(screen.width / 2.0f, screen.height / 2.0f);
    addChild(panel);
    _panel = panel.get();
    if (!addLadder() || !addButtons()) return false;
    // The title is drawn over the steps.
    if (!addTitle(_panel, TITLE_PICTURE, _scale, _scale)) return false;
    // Reached only when every part was built, so a popup that fails sends no event.
    reportRetention();
    return true;
}

bool DailyBonusPopup::addLadder() {
    for (int day = 1; day <= STEP_COUNT; ++day) {
        RefPtr<engine::Node> step = createItemDay(day);
        if (!step) return false;
        step->setScale(_scale);
        step->setPosition(at(_panel, STEP_PLACES[day - 1]));
        _panel->addChild(step);
        _steps[static_cast<std::size_t>(day - 1)] = step.get();
    }
    return true;
}

RefPtr<engine::Node> DailyBonusPopup::createItemDay(int day) const {
    // Comparing ladder indexes lights the last square for every run of 6 or more.
    bool today = ladderIndex(_step) == day - 1;
    RefPtr<engine::Sprite> square = gameui::makePanel(engine::Size(STEP_SIZE, STEP_SIZE),
                                                      today ? HIGHLIGHT_COLOR : engine::Color3B(255, 255, 255));
    std::string dayText = day < STEP_COUNT ? "Day " + std::to_string(day) : "Day " + std::to_string(STEP_COUNT) + "+";
    RefPtr<engine::Label> label = gameui::makeLabel(dayText, GameParams::TEXT_FONT_NAME, FONT_SIZE);
    bool skin = day == SKIN_STEP;
    // Coin pictures count from 0: day 1 loads coin_package_0.png and day 6 loads
    // coin_package_5.png.
    RefPtr<engine::Sprite> picture = engine::Sprite::create(
        skin ? std::string(SKIN_PICTURE) : "coin_package_" + std::to_string(day - 1) + ".png");
    RefPtr<engine::Label> amount = gameui::makeLabel(amountText(day), GameParams::TEXT_FONT_NAME, FONT_SIZE);
    if (!square || !label || !picture || !amount) return nullptr;
    square->setName("day-" + std::to_string(day));

    label->setName("day-label");
    label->setPosition(STEP_SIZE / 2.0f, STEP_SIZE + label->getContentSize().height * DAY_LABEL_RISE);
    square->addChild(label);
    picture->setScale(skin ? SKIN_PICTURE_SCALE : COINS_PICTURE_SCALE);
    picture->setPosition(at(square.get(), PICTURE_PLACE));
    square->addChild(picture);
    amount->setName("day-amount");
    amount->setTextColor(AMOUNT_COLOR);
    amount->setPosition(at(square.get(), AMOUNT_PLACE));
    square->addChild(amount);
    return square;
}

bool DailyBonusPopup::addButtons() {
    float scale = BUTTON_SCALE * _scale;
    _claimButton = addButton(_panel, CLAIM_BUTTON_NAME, "button_buy_ball_n.png", "button_buy_ball_a.png", "",
                             at(_panel, CLAIM_PLACE), scale, [this](engine::ui::Widget*) { menuClaimCallback(); });
    _videoButton = addButton(_panel, VIDEO_BUTTON_NAME, "button_try_n.png", "button_try_a.png", "",
                             at(_panel, VIDEO_PLACE), scale, [this](engine::ui::Widget*) { menuWatchVideoCallback(); });
    if (!_claimButton || !_videoButton) return false;
    // Both titles are std::string so that the two pairs have one type, which looping over a braced
    // list requires.
    for (auto [button, title] : {std::pair{_claimButton, std::string("Claim")},
                                 std::pair{_videoButton, "+" + std::to_string(_videoBonus)}}) {
        if (!button->setTitleFontName(GameParams::TEXT_FONT_NAME)) return false;
        button->setTitleFontSize(FONT_SIZE);
        button->setTitleText(title);
    }
    RefPtr<engine::Sprite> coins = engine::Sprite::create("coin_package_0.png");
    if (!coins) return false;
    const engine::Size& box = _videoButton->getContentSize();
    // Makes the coins 0.8 of the button's height: a button 100 high and a picture 200 high give a
    // scale of 0.4. The button's own scale is left out because it applies to its children too.
    coins->setScale(VIDEO_COIN_HEIGHT * box.height / coins->getContentSize().height);
    coins->setPosition(at(_videoButton, VIDEO_COIN_PLACE));
    _videoButton->addChild(coins);
    _videoButton->getTitleLabel()->setPosition(at(_videoButton, VIDEO_TITLE_PLACE));
    return true;
}

// A run of 7 sends "d_7", while a run of 5 sends nothing. The event goes out for each popup built
// on such a day, not once per day.
void DailyBonusPopup::reportRetention() const {
    if (std::find(std::begin(LOYAL_STEPS), std::end(LOYAL_STEPS), _step) == std::end(LOYAL_STEPS)) return;
    GoogleAnalyticsHelper::sendEvent("loyal_user", "d_" + std::to_string(_step), "retention", 1);
}

// Also runs after a watched video, which therefore sends the "claim" event too. The popup closes
// even when giveReward finds no bonus waiting.
void DailyBonusPopup::menuClaimCallback() {
    gameui::sendButtonEvent(CATEGORY, "claim");
    gameui::playButtonSound();
    giveReward();
    close();
}

void DailyBonusPopup::giveReward() {
    GameParams* profile = GameParams::getInstance();
    if (!profile->getIsHaveDailyReward()) return;
    int index = ladderIndex(_step);
    if (index == SKIN_STEP - 1) {
        // Skin ids start at 1 and list indexes at 0. A skin already owned is left alone, and the
        // step pays no coins in its place.
        sShopOrbixType& skin = profile->getShopOrbixList()[SKIN_ID - 1];
        if (!skin.unlocked) {
            skin.unlocked = true;
            profile->unlockOrbix(SKIN_ID);
        }
    }
    // On the skin step this earns 0, which leaves the balance as it is but is still reported.
    CoinBalance::earn(STEP_COINS[static_cast<std::size_t>(index)], CLAIM_ITEM);
    profile->claimDailyReward();
}

void DailyBonusPopup::menuWatchVideoCallback() {
    gameui::playButtonSound();
    RewardedVideoAdsManager* videos = RewardedVideoAdsManager::getInstance();
    // With no video ready the press only makes its sound; the popup stays open and the claim
    // button can still be used.
    if (!videos->isVideoAdReady()) return;
    gameui::sendButtonEvent(CATEGORY, "watch video");
    videos->showVideoAd();
}

// The amount passed in is ignored and the bonus fixed at build time is paid. On day 2 that is 150,
// and the claim adds the step's own 150, so 300 in all. The waiting bonus has to be tested before
// the claim, which ends it.
void DailyBonusPopup::onWatchVideoCallback(int) {
    // A video that ends after the bonus was taken pays nothing more.
    if (!GameParams::getInstance()->getIsHaveDailyReward()) return;
    CoinBalance::earn(_videoBonus, VIDEO_ITEM);
    menuClaimCallback();
}

void DailyBonusPopup::onEnterTransitionDidFinish() {
    PopupLayer::onEnterTransitionDidFinish();
    receiveVideoRewards();
}

void DailyBonusPopup::onExit() {
    PopupLayer::onExit();
    // Runs after the base class has done its own exit work; an empty callback is skipped, as
    // calling one would throw.
    if (_onClosed) _onClosed();
}
