/*
 * Offers two ways to start a new Classic game and opens the game for the one picked. The
 * checkpoint level is read once, while the popup is set up, and both captions are made from it.
 * The checkpoint button opens the game directly, whereas the video button only asks for a video:
 * the reward sets a flag, and the next update turns that flag into a game. Both paths share
 * `_leaving`, so a button pressed after a choice still clicks and is reported but does nothing
 * more.
 */
#include "ui/NewGamePopup.hpp"

#include "ui/GameUi.hpp"
#include "ui/ScreenNavigator.hpp"

#include "modes/classic/ClassicSave.hpp"
#include "platform/RewardedVideoAdsManager.hpp"
#include "profile/GameParams.hpp"

#include "engine/io/FileUtils.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"

#include <algorithm>
#include <string>

using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr Vec2 VIDEO_BUTTON_PLACE{0.5f, 0.58f};
// The icon and level places are shares of the video button's size, while the button's own place is
// a share of the panel's.
constexpr Vec2 VIDEO_ICON_PLACE{0.18f, 0.5f};
constexpr Vec2 VIDEO_LEVEL_PLACE{0.65f, 0.5f};
/// Share of the video button's width its level may take (centred on its place, clear of the icon).
constexpr float VIDEO_LEVEL_SHARE = 0.56f;
constexpr Vec2 CHECKPOINT_BUTTON_PLACE{0.5f, 0.3f};
// A share of the checkpoint button's size; the negative height puts the note below the button's
// lower edge.
constexpr Vec2 NOTE_PLACE{0.5f, -0.3f};

std::string levelText(int level) { return "Level " + std::to_string(level); }

} // namespace

RefPtr<NewGamePopup> NewGamePopup::create() {
    RefPtr<NewGamePopup> popup(new NewGamePopup());
    if (!popup->setUp()) return nullptr;
    return popup;
}

int NewGamePopup::readCheckpointLevel() {
    engine::ValueMap checkpoint = engine::FileUtils::getInstance()->getValueMapFromFile(
        ClassicSave::pathOf(GameParams::CLASSIC_SAVED_CHECK_POINT_FILE_NAME));
    auto level = checkpoint.find("level");
    // Without a usable "level" entry the game starts from 1.
    if (level == checkpoint.end()) return 1;
    engine::Value::Type type = level->second.getType();
    // Only numbers count as a level; a string or any other type is treated like a missing entry.
    if (type != engine::Value::Type::INTEGER && type != engine::Value::Type::REAL) return 1;
    // A stored 0 or negative level is raised to 1, so the captions then read "Level 1" and "Level
    // 21".
    return std::max(level->second.asInt(), 1);
}

bool NewGamePopup::setUp() {
    // Has to come first: it gives the layer the size that the panel is laid out from.
    if (!initPopup(NAME, DIM_COLOR, CATEGORY)) return false;
    _checkpointLevel = readCheckpointLevel();
    float s = widthScale();
    const engine::Size& view = getContentSize();
    // The panel itself is not scaled, its height is multiplied by `s` instead, so whatever is put
    // on it has to take the scale `s` too.
    RefPtr<engine::Sprite> panel =
        gameui::makePanel(engine::Size(view.width, s * GameParams::POPUP_HEIGHT), PANEL_COLOR);
    panel->setPosition(view.width / 2.0f, view.height / 2.0f);
    addChild(panel);
    if (!addTitle(panel.get(), "popups/pop_up_new_game_title.png", s, s)) return false;
    if (!createVideoButton(panel.get(), s) || !createCheckpointButton(panel.get(), s)) return false;
    // Without this `update` would not run and a watched video would never open the game.
    scheduleUpdate();
    return true;
}

bool NewGamePopup::createVideoButton(engine::Sprite* panel, float s) {
    const engine::Size& box = panel->getContentSize();
    _videoButton = addButton(panel, "video-button", "popups/button_new_red.png", "popups/button_new_red_a.png", "",
                             Vec2(box.width * VIDEO_BUTTON_PLACE.x, box.height * VIDEO_BUTTON_PLACE.y), s,
                             [this](engine::ui::Widget*) { menuVideoCallback(); });
    RefPtr<engine::Sprite> icon = engine::Sprite::create("popups/watch_video_icon.png");
    RefPtr<engine::Label> level =
        gameui::makeLabel(levelText(_checkpointLevel + VIDEO_BONUS), GameParams::TEXT_FONT_NAME, LEVEL_FONT_SIZE);
    // The button already hangs on the panel here; a false result makes `create` drop the whole
    // popup.
    if (!_videoButton || !icon || !level) return false;
    const engine::Size& button = _videoButton->getContentSize();
    icon->setPosition(button.width * VIDEO_ICON_PLACE.x, button.height * VIDEO_ICON_PLACE.y);
    level->setPosition(button.width * VIDEO_LEVEL_PLACE.x, button.height * VIDEO_LEVEL_PLACE.y);
    // On a button 500 wide the level is centred at 325 and may take 280, so it stays between 185
    // and 465, while the icon is placed at 90.
    level->setFitWidth(button.width * VIDEO_LEVEL_SHARE);
    _videoButton->addChild(icon);
    _videoButton->addChild(level);
    _videoLevelLabel = level.get();
    return true;
}

bool NewGamePopup::createCheckpointButton(engine::Sprite* panel, float s) {
    const engine::Size& box = panel->getContentSize();
    _checkpointButton =
        addButton(panel, "checkpoint-button", "popups/button_new_green.png", "popups/button_new_green_a.png", levelText(_checkpointLevel),
                  Vec2(box.width * CHECKPOINT_BUTTON_PLACE.x, box.height * CHECKPOINT_BUTTON_PLACE.y), s,
                  [this](engine::ui::Widget*) { menuCheckpointCallback(); });
    RefPtr<engine::Label> note = gameui::makeLabel("Your last checkpoint", GameParams::TEXT_FONT_NAME, NOTE_FONT_SIZE);
    if (!_checkpointButton || !note) return false;
    _checkpointButton->setTitleFontSize(LEVEL_FONT_SIZE);
    const engine::Size& button = _checkpointButton->getContentSize();
    note->setPosition(button.width * NOTE_PLACE.x, button.height * NOTE_PLACE.y);
    _checkpointButton->addChild(note);
    return true;
}

void NewGamePopup::onEnterTransitionDidFinish() {
    PopupLayer::onEnterTransitionDidFinish();
    receiveVideoRewards();
}

// Replaces the coin payment of PopupLayer: the reward is the higher start, so the amount is
// ignored and no coins are paid.
void NewGamePopup::onWatchVideoCallback(int) { _rewardArrived = true; }

void NewGamePopup::update(float) {
    if (!_rewardArrived) return;
    // Cleared before the game is opened, so one reward opens one game.
    _rewardArrived = false;
    _leaving = true;
    ScreenNavigator::openGame({GameMode::CLASSIC, VIDEO_BONUS});
}

void NewGamePopup::menuVideoCallback() {
    gameui::sendButtonEvent(CATEGORY, "rewarded checkpoint");
    gameui::playButtonSound();
    RewardedVideoAdsManager* videos = RewardedVideoAdsManager::getInstance();
    // `_leaving` is not set here, because a video that ends without a reward has to leave both
    // buttons working.
    if (!_leaving && videos->isVideoAdReady()) videos->showVideoAd();
}

void NewGamePopup::menuCheckpointCallback() {
    gameui::sendButtonEvent(CATEGORY, "checkpoint");
    gameui::playButtonSound();
    // A second press before the screen changes would otherwise open a second game.
    if (_leaving) return;
    _leaving = true;
    ScreenNavigator::openGame({GameMode::CLASSIC});
}
