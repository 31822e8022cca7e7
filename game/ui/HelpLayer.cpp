/*
 * Builds a dim popup whose button and highlight sit at a fixed place in a stage area, scaled to
 * match a given window. The nodes nest as layer, holder, window and area; the holder and the area
 * each carry a scale, and windowPositionFor turns a screen point into the holder units that create
 * expects. Building stops at the first failure and yields null. Once built, the highlight pulses
 * by itself, and a press on the button either opens the Puzzle game or closes the popup.
 */
#include "ui/HelpLayer.hpp"

#include "modes/GameMode.hpp"
#include "profile/GameParams.hpp"
#include "ui/GameUi.hpp"
#include "ui/ScreenNavigator.hpp"

#include "engine/actions/FadeIn.hpp"
#include "engine/actions/FadeOut.hpp"
#include "engine/actions/RepeatForever.hpp"
#include "engine/actions/ScaleTo.hpp"
#include "engine/actions/Sequence.hpp"
#include "engine/actions/Spawn.hpp"
#include "engine/core/Director.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"

#include <algorithm>

namespace {

constexpr const char* STAGE_BUTTON_PICTURE = "stage_button_current.png";
constexpr const char* STAGE_BUTTON_PRESSED_PICTURE = "stage_button_current_active.png";
constexpr const char* HIGHLIGHT_PICTURE = "ingame/box-highlight.png";

/// Where the holder hangs: the top centre of the screen, lower on a tall screen.
engine::Vec2 holderOrigin() {
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    float shift = gameui::isTallScreen() ? gameui::TALL_SCREEN_OFFSET : 0.0f;
    return engine::Vec2(visible.width / 2.0f, visible.height - shift);
}

} // namespace

engine::RefPtr<HelpLayer> HelpLayer::create(engine::Vec2 position, engine::Size size, float scale) {
    engine::RefPtr<HelpLayer> layer(new HelpLayer());
    return layer->init(position, size, scale) ? layer : nullptr;
}

// Inverts the holder's transform, which puts a position at origin + scale × position. With the
// holder at (640, 2000) and a scale of 0.5, the screen point (640, 1800) gives (0, -400). The
// scale must not be zero, and it must be the one given to create.
engine::Vec2 HelpLayer::windowPositionFor(engine::Vec2 screenPoint, float scale) {
    return (screenPoint - holderOrigin()) * (1.0f / scale);
}

bool HelpLayer::init(engine::Vec2 position, engine::Size size, float scale) {
    if (scale <= 0.0f || !initPopup(NAME, DIM_COLOR, "")) return false;
    engine::RefPtr<engine::Node> holder = engine::Node::create();
    holder->setPosition(holderOrigin());
    holder->setScale(scale);
    addChild(holder);
    engine::RefPtr<engine::Node> window = engine::Node::create();
    window->setName("help-window");
    window->setContentSize(size);
    window->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    window->setPosition(position);
    holder->addChild(window);
    return addStageArea(window.get());
}

// The stage area is fitted into the window from its top, as the Puzzle page fits its stages.
bool HelpLayer::addStageArea(engine::Node* window) {
    const engine::Size& size = window->getContentSize();
    engine::RefPtr<engine::Node> area = engine::Node::create();
    area->setContentSize(STAGE_AREA);
    area->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    area->setPosition(size.width / 2.0f, size.height);
    // The smaller ratio keeps the whole area inside the window without distorting it. A 640 × 1200
    // window gives min(0.5, 0.67) = 0.5, so the area covers 640 × 900 and the spare 300 stays at
    // the bottom.
    area->setScale(std::min(size.width / STAGE_AREA.width, size.height / STAGE_AREA.height));
    window->addChild(area);

    engine::RefPtr<engine::ui::Button> ready = gameui::makeButton(
        STAGE_BUTTON_PICTURE, STAGE_BUTTON_PRESSED_PICTURE, [this](engine::ui::Widget*) { menuReadyCallback(); });
    engine::RefPtr<engine::Label> text = gameui::makeLabel("Ready", GameParams::TEXT_FONT_NAME, READY_FONT_SIZE);
    engine::RefPtr<engine::Sprite> highlight = engine::Sprite::create(HIGHLIGHT_PICTURE);
    // All three parts are checked before any of them is used, because the lines below dereference
    // them.
    if (!ready || !text || !highlight) return false;
    ready->setName(READY_BUTTON_NAME);
    ready->setPosition(FIRST_STAGE_PLACE);
    const engine::Size& button = ready->getContentSize();
    text->setPosition(button.width * READY_TEXT_PLACE.x, button.height * READY_TEXT_PLACE.y);
    ready->addChild(text);
    area->addChild(ready);
    // A plain pointer is enough here: the node tree owns the button, as it does the highlight.
    _readyButton = ready.get();

    highlight->setName(HIGHLIGHT_NAME);
    highlight->setColor(engine::Color3B::YELLOW);
    highlight->setPosition(FIRST_STAGE_PLACE);
    area->addChild(highlight);
    _highlight = highlight.get();
    pulse();
    return true;
}

// Fades in while growing, fades out while growing further, shrinks back; for ever.
void HelpLayer::pulse() {
    // Scale and opacity start at the values each cycle ends with, so the loop repeats without a
    // jump. One cycle lasts 0.3 + 0.3 + 0.1 = 0.7 seconds.
    _highlight->setScale(HIGHLIGHT_REST_SCALE);
    _highlight->setOpacity(0);
    _highlight->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(HIGHLIGHT_FADE_SECONDS, HIGHLIGHT_IN_SCALE),
                              engine::FadeIn::create(HIGHLIGHT_FADE_SECONDS)),
        engine::Spawn::create(engine::ScaleTo::create(HIGHLIGHT_FADE_SECONDS, HIGHLIGHT_OUT_SCALE),
                              engine::FadeOut::create(HIGHLIGHT_FADE_SECONDS)),
        engine::ScaleTo::create(HIGHLIGHT_BACK_SECONDS, HIGHLIGHT_REST_SCALE))));
}

void HelpLayer::menuReadyCallback() {
    // Set only after the game screen has opened, so a second press cannot open another one.
    if (_started) return;
    gameui::playButtonSound();
    GameParams::getInstance()->setGameType(GameMode::PUZZLE);
    // A stage that cannot be played must not leave the player locked behind the hint.
    if (ScreenNavigator::openGame({GameMode::PUZZLE})) {
        _started = true;
        return;
    }
    close();
}
