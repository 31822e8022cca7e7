/*
 * Builds and moves the folding panel: the help button and the four power-ups slide out from under
 * a toggle button and back again. `Open` and `Close` jump to an end state at once, while `animate`
 * passes through OPENING or CLOSING. `_state` ties this together, as the help and power-up buttons
 * act only while it is OPEN. A press on a power-up is handed to the listener set for its kind,
 * which pays for the use and plays the effect.
 */
#include "powerups/PowerUps.hpp"

#include "powerups/PowerUpHelpPopup.hpp"

#include "board/BaseGame.hpp"
#include "board/BoardScreen.hpp"
#include "profile/GameParams.hpp"
#include "ui/GameUi.hpp"

#include "engine/actions/CallFunc.hpp"
#include "engine/actions/DelayTime.hpp"
#include "engine/actions/FadeIn.hpp"
#include "engine/actions/FadeOut.hpp"
#include "engine/actions/MoveTo.hpp"
#include "engine/actions/Sequence.hpp"
#include "engine/actions/Spawn.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"

using engine::RefPtr;
using engine::Vec2;

namespace {

/// When each folding button starts to move and how long it takes, seconds: the help button
/// first, then the four power-ups, each later and quicker, so they arrive nearly together.
struct Step {
    float delay;
    float seconds;
};
// Delay plus length gives arrivals at 0.25, 0.3, 0.35, 0.4 and 0.45 s, each 0.05 s after the one
// before. The entries pair up by index with `foldingButtons`.
constexpr std::array<Step, 5> STEPS{{{0.0f, 0.25f}, {0.1f, 0.2f}, {0.2f, 0.15f}, {0.3f, 0.1f}, {0.4f, 0.05f}}};

} // namespace

RefPtr<PowerUps> PowerUps::create(BaseGame* board) {
    RefPtr<PowerUps> panel(new PowerUps());
    if (!panel->init() || !panel->setUp(board)) return nullptr;
    return panel;
}

bool PowerUps::setUp(BaseGame* board) {
    _board = board;
    setContentSize(SIZE);
    setCascadeOpacityEnabled(true);
    if (!createHelpButton()) return false;
    for (const PowerUpInfo& info : PowerUpInfo::all()) {
        RefPtr<PowerUp> button = PowerUp::create(info.kind);
        if (!button) return false;
        button->setPosition(TOGGLE_POSITION);
        addChild(button);
        // Stored by the kind's number, so the array is in panel order, which the fold relies on.
        _buttons[static_cast<size_t>(info.kind)] = button.get();
    }
    // Added after the folding buttons, so that the toggle is drawn over them while they lie folded
    // at its position.
    if (!createToggle()) return false;
    // Must come after the help button and all four power-ups exist, as it places them without
    // checking for null.
    Open();
    return true;
}

bool PowerUps::createHelpButton() {
    RefPtr<engine::ui::Button> help = engine::ui::Button::create(
        PowerUp::BUTTON_FRAME, PowerUp::BUTTON_PRESSED_FRAME, PowerUp::BUTTON_FRAME, engine::ui::Widget::TextureType::FRAME);
    RefPtr<engine::Sprite> icon = engine::Sprite::createWithSpriteFrameName(HELP_ICON_FRAME);
    RefPtr<engine::Label> title = engine::Label::createWithTTF(HELP_TITLE, GameParams::TEXT_FONT_NAME, HELP_TITLE_FONT_SIZE);
    if (!help || !icon || !title) return false;
    const engine::Size& size = help->getContentSize();
    icon->setPosition(size.width / 2.0f, size.height / 2.0f + PowerUp::ICON_RISE);
    title->setPosition(size.width / 2.0f, size.height / 2.0f - PowerUp::COIN_DROP);
    help->addChild(icon);
    help->addChild(title);
    help->setName(HELP_BUTTON_NAME);
    help->setPosition(TOGGLE_POSITION);
    help->setClickCallback([this](engine::ui::Widget*) { menuHelpCallback(); });
    addChild(help);
    _help = help.get();
    return true;
}

bool PowerUps::createToggle() {
    RefPtr<engine::ui::Button> toggle =
        engine::ui::Button::create(TOGGLE_FRAME, TOGGLE_FRAME, TOGGLE_FRAME, engine::ui::Widget::TextureType::FRAME);
    if (!toggle) return false;
    toggle->setName(TOGGLE_BUTTON_NAME);
    toggle->setPressedActionEnabled(true);
    toggle->setPosition(TOGGLE_POSITION);
    toggle->setClickCallback([this](engine::ui::Widget*) { menuPowerCallback(); });
    addChild(toggle);
    _toggle = toggle.get();
    return true;
}

void PowerUps::addListener(PowerUpKind kind, Listener listener) {
    getButton(kind)->setClickCallback([this, listener = std::move(listener)](engine::ui::Widget* sender) {
        // Folded or moving buttons sit behind the toggle or pass under the finger: only an open
        // panel's buttons act.
        if (_state != OPEN || !listener) return;
        // The callback is set on a power-up's button, which is the sender, so the cast holds.
        listener(static_cast<PowerUp*>(sender));
    });
}

// The help button comes first, so entry i above 0 is `_buttons[i - 1]`. The toggle is left out
// because it stays where it is.
std::array<engine::Node*, 5> PowerUps::foldingButtons() const {
    return {_help, _buttons[0], _buttons[1], _buttons[2], _buttons[3]};
}

void PowerUps::stopAnimations() {
    for (engine::Node* button : foldingButtons()) button->stopAllActions();
}

void PowerUps::Open() {
    // A move still running would drag the buttons away again, and the help button's pending
    // callback would overwrite the state set below.
    stopAnimations();
    _help->setPosition(HELP_POSITION);
    _help->setOpacity(255);
    for (PowerUp* button : _buttons) {
        button->setPosition(button->getInfo().openPosition);
        button->setOpacity(255);
    }
    _state = OPEN;
}

void PowerUps::Close() {
    stopAnimations();
    for (engine::Node* button : foldingButtons()) {
        button->setPosition(TOGGLE_POSITION);
        // Opacity only makes the buttons unseen; what keeps them from acting while folded is the
        // state check in their callbacks.
        button->setOpacity(0);
    }
    _state = CLOSED;
}

void PowerUps::PlayClose() {
    // A panel that is folded or still in motion is left as it is.
    if (_state != OPEN) return;
    animate(false);
}

void PowerUps::menuPowerCallback() {
    // Comes before the state check, so the guide is hidden even by a press that is otherwise
    // ignored.
    if (_board) _board->HideGuide();
    if (_state != OPEN && _state != CLOSED) return;
    gameui::playButtonSound();
    animate(_state == CLOSED);
}

void PowerUps::animate(bool open) {
    using namespace engine;
    // A fold still running from the last press would go on fading the buttons it moves.
    stopAnimations();
    _state = open ? OPENING : CLOSING;
    std::array<Node*, 5> buttons = foldingButtons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        Node* button = buttons[i];
        Vec2 target = TOGGLE_POSITION;
        if (open) {
            // Opening starts every button from the toggle; closing starts from wherever the button
            // stands.
            button->setPosition(TOGGLE_POSITION);
            target = i == 0 ? HELP_POSITION : _buttons[i - 1]->getInfo().openPosition;
        }
        const Step& step = STEPS[i];
        RefPtr<FiniteTimeAction> fade = open ? RefPtr<FiniteTimeAction>(FadeIn::create(step.seconds))
                                             : RefPtr<FiniteTimeAction>(FadeOut::create(step.seconds));
        RefPtr<FiniteTimeAction> move = Spawn::create(MoveTo::create(step.seconds, target), fade);
        // The state is final after 0.25 s, while the last power-up moves until 0.45 s. A press on
        // the toggle in between starts a new fold, which is why the running actions are stopped
        // first.
        if (i == 0) {
            // The help button moves first and its end sets the state.
            button->runAction(Sequence::create(move, CallFunc::create([this, open] { _state = open ? OPEN : CLOSED; })));
        } else {
            button->runAction(Sequence::create(DelayTime::create(step.delay), move));
        }
    }
}

void PowerUps::menuHelpCallback() {
    if (_state != OPEN) return;
    gameui::playButtonSound();
    BoardScreen* screen = _board ? _board->GetGamePlayScene() : nullptr;
    RefPtr<PowerUpHelpPopup> popup = PowerUpHelpPopup::create();
    // The popup needs a screen to hold it: without a board or a screen the press makes its sound
    // and nothing opens.
    if (popup && screen) screen->addPopup(popup);
}

const char* PowerUps::stateName(PanelState state) {
    switch (state) {
    case OPENING: return "OPENING";
    case OPEN: return "OPEN";
    case CLOSING: return "CLOSING";
    case CLOSED: return "CLOSED";
    }
    // Reached only by a value outside the four states.
    return "UNKNOWN";
}

engine::ValueMap PowerUps::describe() const {
    engine::ValueMap labels;
    // Keyed by `stateName`, so two owned hammers show up as `hammer` with the text `x2`.
    for (const PowerUp* button : _buttons) labels[button->getInfo().stateName] = button->getLabelText();
    return {{"state", stateName(_state)}, {"visible", isVisible()}, {"labels", std::move(labels)}};
}
