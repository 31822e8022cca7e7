#pragma once

#include "powerups/PowerUp.hpp"

#include "engine/base/Value.hpp"
#include "engine/scene/Node.hpp"

#include <array>
#include <functional>

class BaseGame;

namespace engine::ui {
class Button;
}

/// The power-up panel of a board: a row of 1280 × 180 with the help button, the four power-up
/// buttons and, at the right end, the toggle that folds the others behind itself and unfolds
/// them again. The board registers what each power-up button does (`Add…EventListener`); the
/// help and power-up buttons act only while the panel is open. Showing or hiding the whole panel
/// is the board's business.
class PowerUps : public engine::Node {
public:
    /// Where the panel is in its animation (stored as an int).
    enum PanelState : int { OPENING = 1, OPEN = 2, CLOSING = 3, CLOSED = 4 };

    /// What a power-up button calls with itself when clicked while the panel is open.
    using Listener = std::function<void(PowerUp* sender)>;

    static constexpr engine::Size SIZE{1280.0f, 180.0f};
    /// Where the toggle always stands and the folded buttons wait, invisible, behind it.
    static constexpr engine::Vec2 TOGGLE_POSITION{1165.0f, 90.0f};
    /// Where the help button stands in the open panel.
    static constexpr engine::Vec2 HELP_POSITION{115.0f, 90.0f};
    static constexpr const char* HELP_ICON_FRAME = "powerups/help_icon.png";
    static constexpr const char* TOGGLE_FRAME = "powerups/power_ups_icon.png";
    static constexpr const char* HELP_TITLE = "Help";
    static constexpr float HELP_TITLE_FONT_SIZE = 52.0f;
    /// Names of the help button and of the toggle (what `tap-node` finds).
    static constexpr const char* HELP_BUTTON_NAME = "power-help";
    static constexpr const char* TOGGLE_BUTTON_NAME = "power-toggle";

    /// The panel of `board` (not owned; it reaches the screen through it), open; null when a
    /// picture or the font is missing.
    static engine::RefPtr<PowerUps> create(BaseGame* board);

    /// Every button open at once (animations stopped): `OPEN`.
    void Open();
    /// Every button folded at once (animations stopped): `CLOSED`.
    void Close();
    /// Only while `OPEN`: folds the buttons away as the toggle does, without its sound.
    void PlayClose();
    /// The toggle: folds an open panel, unfolds a closed one; ignored mid-animation. The guide
    /// hint goes either way.
    void menuPowerCallback();
    /// The help button: the help popup over the game screen.
    void menuHelpCallback();

    void AddEreaserEventListener(Listener listener) { addListener(PowerUpKind::ERASER, std::move(listener)); }
    void AddAddBallEventListener(Listener listener) { addListener(PowerUpKind::ADD_BALLS, std::move(listener)); }
    void AddHammerEventListener(Listener listener) { addListener(PowerUpKind::HAMMER, std::move(listener)); }
    void AddQuakeEventListener(Listener listener) { addListener(PowerUpKind::QUAKE, std::move(listener)); }

    PanelState getPanelState() const { return _state; }
    /// The name of the panel state ("OPEN").
    static const char* stateName(PanelState state);
    PowerUp* getButton(PowerUpKind kind) const { return _buttons[static_cast<size_t>(kind)]; }
    engine::ui::Button* getHelpButton() const { return _help; }
    engine::ui::Button* getToggleButton() const { return _toggle; }
    /// For the state dump: `state` by name, `visible`, and `labels`, each power-up's text by its
    /// state name ("x2" or the price).
    engine::ValueMap describe() const;

private:
    PowerUps() = default;
    bool setUp(BaseGame* board);
    bool createHelpButton();
    bool createToggle();
    void addListener(PowerUpKind kind, Listener listener);
    /// The help button and the four power-up buttons, in the order they fold and unfold.
    std::array<engine::Node*, 5> foldingButtons() const;
    /// Runs the animation that folds (`open` false) or unfolds the buttons, ending in `CLOSED` or `OPEN`.
    void animate(bool open);
    void stopAnimations();

    BaseGame* _board = nullptr;
    PanelState _state = OPEN;
    engine::ui::Button* _help = nullptr;
    std::array<PowerUp*, 4> _buttons{};
    engine::ui::Button* _toggle = nullptr;
};
