/*
 * Puts a controller node on a scene loaded from a layout file and connects the scene's named
 * buttons to it. init() first finds every node it depends on, then wires the buttons, fits the
 * canvas to the screen and hooks up the back key. The on/off settings are driven by one table:
 * each row names two buttons and the functions that read and write the setting, and exactly one
 * button of a pair is visible. The profile holds the lasting state; onEnter() copies it to the
 * buttons, and toggle() works from the buttons back to the profile.
 */
#include "ui/SettingsScene.hpp"

#include "platform/GameServicesHelper.hpp"
#include "platform/GoogleAnalyticsHelper.hpp"
#include "platform/UtilityHelper.hpp"
#include "profile/GameParams.hpp"
#include "ui/BackKey.hpp"
#include "ui/GameUi.hpp"
#include "ui/HelpScene.hpp"
#include "ui/ScreenNavigator.hpp"

#include "engine/core/Director.hpp"
#include "engine/layout/LayoutReader.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/LayerColor.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"

using engine::layout::find;

namespace {

/// What one switch is: its buttons, the setting it reads and writes, and its analytics event.
struct SwitchRule {
    const char* onButton;
    const char* offButton;
    // Plain function pointers, so the lambdas in the table cannot capture anything and fetch the
    // profile anew on each call.
    bool (*get)();
    void (*set)(bool on);
    const char* action;
    const char* onLabel;  // sent when it is switched on
    const char* offLabel; // sent when it is switched off
};

GameParams* profile() { return GameParams::getInstance(); }

// Rows are indexed by the Switch value, so their order must match the enumerators; a row out of
// place would make a button change another setting.
const SwitchRule SWITCHES[SettingsScene::SWITCH_COUNT] = {
    {"sound-on-button", "sound-off-button", [] { return profile()->getIsSoundOn(); }, &gameui::setSoundOn, "sound",
     "sound on", "sound off"},
    {"power-on-button", "power-off-button", [] { return profile()->getShowPowerUpsEnable(); },
     [](bool on) { profile()->enableShowPowerUps(on); }, "show power ups", "power ups on", "power ups off"},
    {"fast-on-button", "fast-off-button", [] { return profile()->getAutoFastForwardEnable(); },
     [](bool on) { profile()->enableAutoFastForward(on); }, "auto fast forward", "fast forward on", "fast forward off"},
};

constexpr const char* SCREEN_VIEW = "Settings Scene";
constexpr const char* RATE_CATEGORY = "lobby scene";
const engine::Color4B TITLE_SHADOW_COLOR(30, 30, 30, 100);
const engine::Size TITLE_SHADOW_OFFSET(0.0f, -16.0f);
constexpr float TITLE_SHADOW_BLUR = 1.0f;

} // namespace

engine::RefPtr<engine::Scene> SettingsScene::createScene() {
    engine::RefPtr<engine::Node> root = engine::layout::LayoutReader::load(LAYOUT_FILE);
    // The layout's root has to be a scene; a missing file or a root of another type ends in null
    // here.
    auto* scene = dynamic_cast<engine::Scene*>(root.get());
    if (!scene) return nullptr;
    engine::RefPtr<SettingsScene> settings(new SettingsScene());
    if (!settings->init(scene)) return nullptr;
    return engine::RefPtr<engine::Scene>(scene);
}

bool SettingsScene::init(engine::Scene* scene) {
    GoogleAnalyticsHelper::sendScreenView(SCREEN_VIEW);
    _scene = scene;
    setName(NODE_NAME);
    scene->setName(SCENE_NAME);
    // The scene's child list now keeps this object alive after createScene() drops its own
    // reference.
    scene->addChild(engine::RefPtr<engine::Node>(this));
    // findSwitches() must run before wireButtons(), which uses the pairs it fills. The canvas and
    // the back button's group are only tested here, because placeContent() looks them up again and
    // uses them unchecked.
    if (!find(_scene, "Canvas") || !find(_scene, "header-left") || !findSwitches() || !wireButtons()) return false;
    auto* title = find<engine::Label>(find(_scene, "title-bg"), "title");
    if (!title) return false;
    title->enableShadow(TITLE_SHADOW_COLOR, TITLE_SHADOW_OFFSET, TITLE_SHADOW_BLUR);
    placeContent();
    gameui::onBackKey(this, [this] { menuBackCallback(); });
    return true;
}

bool SettingsScene::findSwitches() {
    for (int which = 0; which < SWITCH_COUNT; ++which) {
        Pair& pair = _switches[which];
        pair.on = find<engine::ui::Button>(_scene, SWITCHES[which].onButton);
        pair.off = find<engine::ui::Button>(_scene, SWITCHES[which].offButton);
        // Both halves are required, since the methods that show and toggle a pair use them without
        // a null check.
        if (!pair.on || !pair.off) return false;
    }
    return true;
}

// The canvas (1280 × 2272 design units) is scaled to the height between the margins on every
// shape and centred; the back button's group sits at the visible left edge.
void SettingsScene::placeContent() {
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    bool tall = gameui::isTallScreen();
    float top = tall ? TALL_TOP_MARGIN : 0.0f;
    float bottom = tall ? TALL_BOTTOM_MARGIN : 0.0f;
    // With no margins, a visible height of 1136 against the design's 2272 gives a scale of 0.5.
    _scale = (visible.height - top - bottom) / GameParams::DESIGN_SIZE.height;
    engine::Node* canvas = find(_scene, "Canvas");
    canvas->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    canvas->setScale(_scale);
    // Centred in the strip between the margins, not on the screen, so unequal margins shift it up
    // or down.
    canvas->setPosition(visible.width / 2.0f, bottom + (visible.height - top - bottom) / 2.0f);
    // The visible width in canvas units, which the group's position needs because it is set inside
    // the scaled canvas.
    float visibleWidth = visible.width / _scale;
    // At scale 0.5 a screen 768 wide shows 1536 units, so the left edge is at 640 - 768 = -128,
    // outside the canvas proper; at 640 wide it is exactly 0.
    find(_scene, "header-left")->setPositionX(GameParams::DESIGN_SIZE.width / 2.0f - visibleWidth / 2.0f);
    if (tall) addTallBands(canvas);
}

// Dark bands fill the margins above and below the canvas.
void SettingsScene::addTallBands(engine::Node* canvas) {
    engine::Size size = canvas->getContentSize();
    // Centres the band on the canvas; the result is negative when the band is wider than the
    // canvas.
    float left = (size.width - TALL_BAND_WIDTH) / 2.0f;
    // The bands are children of the scaled canvas, so the margin is divided by the scale here and
    // comes out at its true height on screen.
    float topHeight = TALL_TOP_MARGIN / _scale;
    float bottomHeight = TALL_BOTTOM_MARGIN / _scale;
    engine::RefPtr<engine::LayerColor> topBand = engine::LayerColor::create(TOP_BAND_COLOR, TALL_BAND_WIDTH, topHeight);
    topBand->setName(TOP_BAND_NAME);
    // Starts at the canvas's top edge and grows upwards, while the bottom band starts its own
    // height below zero and ends at the canvas's lower edge.
    topBand->setPosition(left, size.height);
    // The order of -1 draws the band behind the canvas's children of order 0 and above.
    canvas->addChild(topBand, -1);
    engine::RefPtr<engine::LayerColor> bottomBand =
        engine::LayerColor::create(BOTTOM_BAND_COLOR, TALL_BAND_WIDTH, bottomHeight);
    bottomBand->setName(BOTTOM_BAND_NAME);
    bottomBand->setPosition(left, -bottomHeight);
    canvas->addChild(bottomBand, -1);
}

bool SettingsScene::wireButtons() {
    // Pairs each layout name with its handler; one name missing from the layout makes the whole
    // screen fail to open.
    const std::pair<const char*, void (SettingsScene::*)()> buttons[] = {
        {"back-button", &SettingsScene::menuBackCallback},
        {"rate-us-button", &SettingsScene::menuRateCallback},
        {"how-to-play-button", &SettingsScene::menuHowToPlayCallback},
        {"leaderboard-button", &SettingsScene::menuLeaderboardCallback},
        {"social-button", &SettingsScene::menuSocialCallback},
    };
    for (const auto& [name, handler] : buttons) {
        auto* button = find<engine::ui::Button>(_scene, name);
        if (!button) return false;
        // The handler is copied into the lambda by name, since a structured binding cannot be
        // captured directly before C++20, and the copy outlives this local table.
        button->setClickCallback([this, handler = handler](engine::ui::Widget*) { (this->*handler)(); });
    }
    for (int which = 0; which < SWITCH_COUNT; ++which) {
        auto rule = static_cast<Switch>(which);
        // Both buttons of a pair call the same toggle(), which works out the direction from the
        // one that is visible.
        _switches[which].on->setClickCallback([this, rule](engine::ui::Widget*) { toggle(rule); });
        _switches[which].off->setClickCallback([this, rule](engine::ui::Widget*) { toggle(rule); });
    }
    return true;
}

void SettingsScene::onEnter() {
    engine::Node::onEnter();
    // Entering happens again on return from the help screen, so this lets help be opened once
    // more.
    _helpPushed = false;
    // Read afresh on each entry, so the buttons match the profile even if a setting changed in the
    // meantime.
    showSwitches();
}

void SettingsScene::showSwitches() {
    for (int which = 0; which < SWITCH_COUNT; ++which) {
        bool on = SWITCHES[which].get();
        _switches[which].on->setVisible(on);
        _switches[which].off->setVisible(!on);
    }
}

bool SettingsScene::isShownOn(Switch which) const { return _switches[which].on->isVisible(); }

// The tapped button is the one shown: the on-button switches the setting off, the off-button on.
// The click sounds before the setting changes, so turning the sound off is still heard.
void SettingsScene::toggle(Switch which) {
    // Must be read before the two lines below change the visibility it depends on. With
    // "sound-on-button" showing, this gives false: the off-button appears, the setting is turned
    // off and "sound off" is sent.
    bool on = !isShownOn(which);
    _switches[which].on->setVisible(on);
    _switches[which].off->setVisible(!on);
    gameui::playButtonSound();
    const SwitchRule& rule = SWITCHES[which];
    rule.set(on);
    GoogleAnalyticsHelper::sendEvent(ANALYTICS_CATEGORY, rule.action, on ? rule.onLabel : rule.offLabel, 1);
}

void SettingsScene::menuBackCallback() {
    // The back button and the back key both end up here; the flag lets one of them through, so a
    // quick second press cannot pop another screen.
    if (_leaving) return;
    _leaving = true;
    gameui::playButtonSound();
    ScreenNavigator::popSettings();
}

void SettingsScene::menuRateCallback() {
    gameui::sendButtonEvent(RATE_CATEGORY, "rate");
    gameui::playButtonSound();
    UtilityHelper::rateUs();
}

// Pushed once: a second tap before the help screen shows pushes no second one.
void SettingsScene::menuHowToPlayCallback() {
    gameui::playButtonSound();
    // A repeated tap still clicks, but stops before a second help scene is built.
    if (_helpPushed) return;
    engine::RefPtr<engine::Scene> help = HelpScene::createScene();
    if (!help) return;
    // Set only once the scene exists, so a failed build leaves the button working for another try.
    _helpPushed = true;
    ScreenNavigator::pushScreen(help);
}

void SettingsScene::menuLeaderboardCallback() {
    gameui::sendButtonEvent(ANALYTICS_CATEGORY, "leaderboard");
    gameui::playButtonSound();
    GameServicesHelper::showLeaderboards();
}

void SettingsScene::menuSocialCallback() {
    // The tap is reported before the page is requested, so the event does not depend on whether
    // the page opens.
    gameui::sendButtonEvent(ANALYTICS_CATEGORY, "social");
    gameui::playButtonSound();
    UtilityHelper::openSocialPage();
}
