/*
 * Builds a full-screen layer with one row per leaderboard and a close button, all sized as
 * fractions of the visible area. Creation does all the work in order: colour and size first, then
 * the title, the rows, the button and finally the input listeners, which need the button. The
 * scores are read once while building, so a later submission does not change a screen already
 * shown. Touch and back key both end in the same `leave()`, which detaches the screen from its
 * parent.
 */
#include "DesktopLeaderboardsScreen.hpp"

#include "DesktopLeaderboards.hpp"

#include "economy/FormatWithCommas.hpp"
#include "profile/GameParams.hpp"

#include "engine/core/Director.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/EventListenerKeyboard.hpp"
#include "engine/core/EventListenerTouchOneByOne.hpp"
#include "engine/core/Touch.hpp"
#include "engine/scene/Label.hpp"

namespace {

const engine::Color4B SCREEN_COLOR(12, 14, 24, 240);
const engine::Color4B ROW_COLOR(40, 44, 74, 255);
const engine::Color4B BUTTON_COLOR(64, 70, 92, 255);
const engine::Color3B SCORE_COLOR(255, 226, 120);
constexpr float TITLE_SIZE = 0.08f;    // of the screen width
constexpr float TEXT_SIZE = 0.05f;     // of the screen width
constexpr float ROW_WIDTH = 0.86f;     // of the screen width
constexpr float ROW_HEIGHT = 0.09f;    // of the screen height
constexpr float FIRST_ROW_Y = 0.62f;   // of the screen height, the first row's centre
constexpr float ROW_STEP = 0.12f;      // of the screen height
constexpr float BUTTON_WIDTH = 0.3f;   // of the screen width
constexpr float BUTTON_HEIGHT = 0.06f; // of the screen height
// Used for vertical gaps too, always as a share of the width, so that the button sits equally far
// from both edges.
constexpr float MARGIN = 0.03f;        // of the screen width

// Labels are decoration: without the font the screen still shows and closes.
engine::RefPtr<engine::Label> makeLabel(const std::string& text, float size) {
    return engine::Label::createWithTTF(text, GameParams::TEXT_FONT_NAME, size);
}

} // namespace

std::vector<DesktopLeaderboardsScreen::Board> DesktopLeaderboardsScreen::boards() {
    // The order here sets both the rows from top to bottom and the order of `getShownScores()`.
    return {
        {"Classic level", ORBOLO_CLASSIC_LEVEL_LEADERBOARD},
        {"Classic hits", ORBOLO_CLASSIC_HIT_LEADERBOARD},
        {"Hundred-balls hits", ORBOLO_HUNDRED_BALLS_HIT_LEADERBOARD},
    };
}

engine::RefPtr<DesktopLeaderboardsScreen> DesktopLeaderboardsScreen::create(const DesktopLeaderboards& leaderboards) {
    engine::RefPtr<DesktopLeaderboardsScreen> screen(new DesktopLeaderboardsScreen());
    return screen->initScreen(leaderboards) ? screen : nullptr;
}

bool DesktopLeaderboardsScreen::initScreen(const DesktopLeaderboards& leaderboards) {
    engine::Size size = engine::Director::getInstance()->getVisibleSize();
    // This gives the layer its size, which `addRow` and `addCloseButton` read back through
    // `getContentSize()`, so it must come first.
    if (!initWithColor(SCREEN_COLOR, size.width, size.height)) return false;
    setName(NAME);
    if (auto title = makeLabel("Leaderboards", size.width * TITLE_SIZE)) {
        title->setPosition(size.width / 2, size.height * 0.78f);
        addChild(title);
    }
    // Row centres fall at 0.62, 0.50 and 0.38 of the height; with rows 0.09 high, a gap of 0.03
    // stays between them.
    float y = size.height * FIRST_ROW_Y;
    for (const Board& board : boards()) {
        std::optional<int64_t> best = leaderboards.getBestScore(board.id);
        // The text is stored apart from its label, so `getShownScores()` answers in full even when
        // the font is missing.
        _scores.push_back(best ? FormatWithCommas(*best) : NO_SCORE);
        addRow(board, _scores.back(), y);
        y -= size.height * ROW_STEP;
    }
    addCloseButton();
    listenToInput();
    return true;
}

// A plate with the leaderboard's title on the left and its best score on the right.
void DesktopLeaderboardsScreen::addRow(const Board& board, const std::string& score, float y) {
    engine::Size size = getContentSize();
    float width = size.width * ROW_WIDTH;
    float height = size.height * ROW_HEIGHT;
    auto row = engine::LayerColor::create(ROW_COLOR, width, height);
    row->setName("leaderboard-" + board.id);
    // The position is the plate's lower-left corner, while `y` is its centre. On a 1000 by 1000
    // screen the first plate is 860 by 90 and goes to (70, 575).
    row->setPosition((size.width - width) / 2, y - height / 2);
    float inset = size.width * MARGIN;
    if (auto title = makeLabel(board.title, size.width * TEXT_SIZE)) {
        // Anchored at the left edge, so a longer title grows towards the middle of the plate.
        title->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        title->setPosition(inset, height / 2);
        row->addChild(title);
    }
    if (auto value = makeLabel(score, size.width * TEXT_SIZE)) {
        // Anchored at the right edge, so scores of different lengths line up on their last digit.
        value->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
        value->setPosition(width - inset, height / 2);
        value->setColor(SCORE_COLOR);
        row->addChild(value);
    }
    addChild(row);
}

void DesktopLeaderboardsScreen::addCloseButton() {
    engine::Size size = getContentSize();
    auto button = engine::LayerColor::create(BUTTON_COLOR, size.width * BUTTON_WIDTH, size.height * BUTTON_HEIGHT);
    button->setName(CLOSE_BUTTON_NAME);
    // On a 1000 by 2000 screen the button is 300 by 120 and goes to (670, 1850), which leaves 30
    // to the right edge and 30 to the top.
    button->setPosition(size.width * (1.0f - BUTTON_WIDTH - MARGIN),
                        size.height * (1.0f - BUTTON_HEIGHT) - size.width * MARGIN);
    if (auto text = makeLabel("Close", size.width * TEXT_SIZE * 0.8f)) {
        text->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
        button->addChild(text);
    }
    // A plain pointer is enough, because the button stays a child of this screen and nothing here
    // removes it.
    _closeButton = button.get();
    addChild(button);
}

// Every touch stops here; a touch that ends on the button closes the screen, and so does the back
// key, before anything under the screen hears it.
void DesktopLeaderboardsScreen::listenToInput() {
    auto touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    // Claims the touch wherever it lands; swallowing it and hearing its end both depend on this.
    touches->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    touches->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        // Only the end point counts: a touch that began elsewhere and is released on the button
        // closes the screen, and one dragged off it does not.
        if (isOnCloseButton(touch->getLocation())) leave();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);

    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode key, engine::Event* event) {
        // Other keys are left alone and travel on to the listeners below.
        if (key != engine::EventKeyboard::KeyCode::BACK) return;
        event->stopPropagation();
        leave();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

bool DesktopLeaderboardsScreen::isOnCloseButton(engine::Vec2 location) const {
    // In the button's own coordinates the test is simply 0 to width and 0 to height, edges
    // included, wherever the button is placed.
    engine::Vec2 local = _closeButton->convertToNodeSpace(location);
    engine::Size size = _closeButton->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

std::vector<std::string> DesktopLeaderboardsScreen::getShownScores() const { return _scores; }

void DesktopLeaderboardsScreen::leave() {
    // The parent may hold the last reference, so without this one the removal could destroy the
    // screen while its own method and the calling listener are still running.
    engine::RefPtr<DesktopLeaderboardsScreen> keep(this);
    removeFromParent();
}
