/*
 * Draws a layer over the running scene, counts frame time down and tells its `DesktopVideo` how
 * the wait ended: `close` after a touch that ends on the button, `complete` when the count runs
 * out. `create` builds the nodes and starts the per-frame updates; from then on a touch or
 * `update` ends the screen, and both call `leave` before the video. `update` also polls the video,
 * so one that ended elsewhere takes the screen down with it.
 */
#include "DesktopVideoScreen.hpp"

#include "DesktopVideo.hpp"

#include "profile/GameParams.hpp"

#include "engine/core/Director.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/EventListenerTouchOneByOne.hpp"
#include "engine/core/Touch.hpp"
#include "engine/scene/Label.hpp"

#include <cmath>
#include <string>

namespace {

const engine::Color4B SCREEN_COLOR(12, 14, 24, 240);
const engine::Color4B BUTTON_COLOR(64, 70, 92, 255);
constexpr float BUTTON_WIDTH = 0.3f;   // of the screen width
constexpr float BUTTON_HEIGHT = 0.06f; // of the screen height
constexpr float MARGIN = 0.03f;        // of the screen width
constexpr float TITLE_SIZE = 0.06f;    // of the screen width
constexpr float COUNTDOWN_SIZE = 0.2f; // of the screen width
constexpr float BUTTON_TEXT_SIZE = 0.04f;

// Labels are decoration: without the font the screen still counts down and closes.
engine::RefPtr<engine::Label> makeLabel(const std::string& text, float size) {
    return engine::Label::createWithTTF(text, GameParams::TEXT_FONT_NAME, size);
}

} // namespace

engine::RefPtr<DesktopVideoScreen> DesktopVideoScreen::create(DesktopVideo* video) {
    if (!video) return nullptr;
    engine::RefPtr<DesktopVideoScreen> screen(new DesktopVideoScreen(video));
    return screen->initScreen() ? screen : nullptr;
}

bool DesktopVideoScreen::initScreen() {
    engine::Size size = engine::Director::getInstance()->getVisibleSize();
    if (!initWithColor(SCREEN_COLOR, size.width, size.height)) return false;
    setName(NAME);
    if (auto title = makeLabel("Rewarded video", size.width * TITLE_SIZE)) {
        title->setPosition(size.width / 2, size.height * 0.7f);
        addChild(title);
    }
    if (auto countdown = makeLabel("", size.width * COUNTDOWN_SIZE)) {
        countdown->setName(COUNTDOWN_LABEL_NAME);
        countdown->setPosition(size.width / 2, size.height / 2);
        // A plain pointer without ownership: the label lives as a child of this layer. It stays
        // null when no label could be made, which `refreshCountdown` checks.
        _countdownLabel = countdown.get();
        addChild(countdown);
    }
    addCloseButton();
    listenToTouches();
    refreshCountdown();
    scheduleUpdate();
    return true;
}

void DesktopVideoScreen::addCloseButton() {
    engine::Size size = getContentSize();
    auto button = engine::LayerColor::create(BUTTON_COLOR, size.width * BUTTON_WIDTH, size.height * BUTTON_HEIGHT);
    button->setName(CLOSE_BUTTON_NAME);
    // The vertical gap is also measured in widths, so both gaps are equal. On a 1000 x 2000 screen
    // the button is 300 x 120 at (670, 1850) and ends at (970, 1970), 30 short of either edge.
    button->setPosition(size.width * (1.0f - BUTTON_WIDTH - MARGIN), size.height * (1.0f - BUTTON_HEIGHT) -
                                                                         size.width * MARGIN);
    if (auto text = makeLabel("Close", size.width * BUTTON_TEXT_SIZE)) {
        text->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
        button->addChild(text);
    }
    _closeButton = button.get();
    addChild(button);
}

// Every touch stops here; a touch that starts and ends on the button closes the video.
void DesktopVideoScreen::listenToTouches() {
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Claiming the touch is what makes the swallowing work and what brings `onTouchEnded` later.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        if (!isOnCloseButton(touch->getLocation())) return;
        // `leave` takes the node off its parent, which may drop the last reference; `keep` holds
        // the object until `_video` has been read.
        engine::RefPtr<DesktopVideoScreen> keep(this);
        leave();
        _video->close();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

bool DesktopVideoScreen::isOnCloseButton(engine::Vec2 location) const {
    // In the button's own coordinates the test runs from 0 to its size, edges included.
    engine::Vec2 local = _closeButton->convertToNodeSpace(location);
    engine::Size size = _closeButton->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

void DesktopVideoScreen::update(float dt) {
    engine::RefPtr<DesktopVideoScreen> keep(this);
    // Tested before the time is counted, so a video that has already ended is not completed as
    // well.
    if (!_video->isPending()) {
        leave();
        return;
    }
    _secondsLeft -= dt;
    if (_secondsLeft > 0.0f) {
        refreshCountdown();
        return;
    }
    // Leave first: the reward may show the next video, with a screen of its own.
    leave();
    _video->complete();
}

void DesktopVideoScreen::refreshCountdown() {
    // Rounding up shows 5 for both 5.0 and 4.2, and 1 down to the last moment.
    if (_countdownLabel) _countdownLabel->setString(std::to_string(static_cast<int>(std::ceil(_secondsLeft))));
}

void DesktopVideoScreen::leave() {
    unscheduleUpdate();
    removeFromParent();
}
