#include "ui/HelpScene.hpp"

#include "platform/GoogleAnalyticsHelper.hpp"
#include "profile/GameParams.hpp"
#include "ui/BackKey.hpp"
#include "ui/GameUi.hpp"
#include "ui/HundredBallsRulePopup.hpp"
#include "ui/PopupLayer.hpp"
#include "ui/ScreenNavigator.hpp"

#include "engine/core/Director.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/scene/LayerColor.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"

#include <algorithm>

namespace {

constexpr const char* SCREEN_VIEW = "Info Scene";
constexpr const char* BACKGROUND_PICTURE = "bg_shop.png";
constexpr const char* BACK_PICTURE = "others/back.png";
constexpr const char* BACK_PRESSED_PICTURE = "others/back_a.png";
constexpr const char* HOW_TO_PLAY_PICTURE = "HowToPlay.png";
constexpr const char* RULES_PICTURE = "btn_100_n.png";
constexpr const char* RULES_PRESSED_PICTURE = "btn_100_a.png";
constexpr const char* RULES_TITLE = "100 BALLS RULES";
constexpr float RULES_TITLE_SIZE = 72.0f;
/// Dark, so that it reads on the yellow face the tint gives the button.
const engine::Color3B RULES_TITLE_COLOR(70, 36, 0);

constexpr float BACKGROUND_SCALE = 1.25f;
/// The back button's centre: this share of its scaled width from the left edge, of its scaled
/// height below the top.
constexpr float BACK_X_SHARE = 0.45f;
constexpr float BACK_Y_SHARE = 0.7f;
/// The title bar is this many back-button heights (scaled) high.
constexpr float TITLE_BAR_HEIGHTS = 1.8f;
const engine::Color3B TITLE_BAR_COLOR(5, 5, 5);
constexpr uint8_t TITLE_BAR_OPACITY = 120;
/// Tall screens: how far the back button moves, and how much lower the rest sits, points.
const engine::Vec2 TALL_BACK_MOVE(60.0f, -10.0f);
constexpr int BACKGROUND_Z = -100;
constexpr int TITLE_BAR_Z = -10;

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }

} // namespace

engine::RefPtr<HelpScene> HelpScene::createScene() {
    engine::RefPtr<HelpScene> scene(new HelpScene());
    return scene->initScreen() ? scene : nullptr;
}

bool HelpScene::initScreen() {
    GoogleAnalyticsHelper::sendScreenView(SCREEN_VIEW);
    setName(SCENE_NAME);
    _scale = visibleSize().width / 1280.0f;
    float tallShift = gameui::isTallScreen() ? gameui::TALL_SCREEN_OFFSET : 0.0f;
    if (!addBackground(tallShift) || !addHeader(tallShift) || !addPictureAndRules()) return false;
    gameui::onBackKey(this, [this] { onBackKey(); });
    return true;
}

// The background hangs from the top-left corner; on a tall screen a filler of its colour covers
// what it leaves below.
bool HelpScene::addBackground(float tallShift) {
    engine::Size visible = visibleSize();
    engine::RefPtr<engine::Sprite> background = engine::Sprite::create(BACKGROUND_PICTURE);
    if (!background) return false;
    background->setScale(BACKGROUND_SCALE * _scale);
    background->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    background->setPosition(0.0f, visible.height);
    addChild(background, BACKGROUND_Z);
    if (tallShift <= 0.0f) return true;
    engine::Rect drawn = background->getBoundingBox();
    float fillerTop = drawn.getMinY() + 1.0f;
    if (fillerTop <= 0.0f) return true;
    engine::RefPtr<engine::LayerColor> filler = engine::LayerColor::create(TALL_FILLER_COLOR, drawn.size.width, fillerTop);
    filler->setName("tall-filler");
    addChild(filler, BACKGROUND_Z);
    return true;
}

bool HelpScene::addHeader(float tallShift) {
    engine::Size visible = visibleSize();
    engine::RefPtr<engine::ui::Button> back =
        gameui::makeButton(BACK_PICTURE, BACK_PRESSED_PICTURE, [this](engine::ui::Widget*) { menuBackCallback(); });
    if (!back) return false;
    back->setName("back-button");
    back->setScale(_scale);
    engine::Size backSize = back->getContentSize() * _scale;
    engine::Vec2 place(BACK_X_SHARE * backSize.width, visible.height - BACK_Y_SHARE * backSize.height);
    if (tallShift > 0.0f) place = place + TALL_BACK_MOVE;
    back->setPosition(place);
    addChild(back);

    float barHeight = TITLE_BAR_HEIGHTS * backSize.height + tallShift;
    engine::RefPtr<engine::Sprite> bar = gameui::makePanel(engine::Size(visible.width, barHeight), TITLE_BAR_COLOR);
    if (!bar) return false;
    bar->setName("title-bar");
    bar->setOpacity(TITLE_BAR_OPACITY);
    bar->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    bar->setPosition(0.0f, visible.height);
    addChild(bar, TITLE_BAR_Z);
    // The picture starts where the bar would end without the tall shift; the shift moves it down.
    _headerBottom = visible.height - BACK_Y_SHARE * backSize.height - TITLE_BAR_HEIGHTS * backSize.height - tallShift;
    return true;
}

// The picture hangs below the title bar at a scale chosen by the screen's shape; the rules button
// sits RULES_GAP below its drawn bottom. When the button would leave the screen, the picture is
// drawn smaller so that the whole button stays on it.
bool HelpScene::addPictureAndRules() {
    engine::Size visible = visibleSize();
    engine::RefPtr<engine::Sprite> picture = engine::Sprite::create(HOW_TO_PLAY_PICTURE);
    engine::RefPtr<engine::ui::Button> rules =
        gameui::makeButton(RULES_PICTURE, RULES_PRESSED_PICTURE, [this](engine::ui::Widget*) { menuRulesCallback(); });
    if (!picture || !rules || !rules->setTitleFontName(GameParams::TITLE_FONT_NAME)) return false;
    rules->setTitleText(RULES_TITLE);
    rules->setTitleFontSize(RULES_TITLE_SIZE);
    rules->setTitleColor(RULES_TITLE_COLOR);

    float share = pictureShare(visible.height / visible.width);
    float pictureHeight = picture->getContentSize().height;
    float below = _scale * (RULES_GAP + rules->getContentSize().height / 2.0f + BOTTOM_MARGIN);
    float fitting = (_headerBottom - below) / pictureHeight;
    float scale = std::max(0.0f, std::min(share * _scale, fitting));

    picture->setName("how-to-play");
    picture->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    picture->setScale(scale);
    picture->setPosition(visible.width / 2.0f, _headerBottom);
    addChild(picture);
    _picture = picture.get();

    rules->setName("rules-button");
    rules->setScale(_scale);
    rules->setColor(engine::Color3B::YELLOW);
    rules->setPosition(visible.width / 2.0f, _headerBottom - scale * pictureHeight - _scale * RULES_GAP);
    addChild(rules);
    _rulesButton = rules.get();
    return true;
}

float HelpScene::pictureShare(float ratio) {
    if (ratio < SHORT_RATIO) return SHORT_PICTURE_SCALE;
    return ratio < MIDDLE_RATIO ? MIDDLE_PICTURE_SCALE : 1.0f;
}

void HelpScene::menuBackCallback() {
    if (_leaving) return;
    _leaving = true;
    gameui::playButtonSound();
    ScreenNavigator::popScreen();
}

void HelpScene::menuRulesCallback() {
    gameui::playButtonSound();
    openRules();
}

void HelpScene::onBackKey() {
    PopupLayer* top = nullptr;
    for (const engine::RefPtr<engine::Node>& child : getChildren()) {
        auto* popup = dynamic_cast<PopupLayer*>(child.get());
        if (popup && (!top || popup->getLocalZOrder() >= top->getLocalZOrder())) top = popup;
    }
    if (top) {
        top->close();
        return;
    }
    menuBackCallback();
}

// The rules with their close button; its box shows the show-rule preference.
void HelpScene::openRules() {
    engine::RefPtr<HundredBallsRulePopup> rules = HundredBallsRulePopup::create();
    if (!rules) return;
    rules->ShowClose();
    addChild(rules, RULES_Z);
}
