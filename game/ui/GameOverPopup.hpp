#pragma once

#include "ui/PopupLayer.hpp"

class BaseGame;

/// The base of the end-of-game popups: the result title with the main number and the best, the
/// watch-video button, "New game", "Main menu", the sound and shop buttons, and a content area
/// where each mode puts its own buttons. Once shown it pauses the board and receives the
/// rewarded-video reward (the video coins).
class GameOverPopup : public PopupLayer {
public:
    /// Analytics category of its buttons.
    static constexpr const char* CATEGORY = "game over";
    /// Size of the content area, design units.
    static constexpr engine::Size CONTENT_SIZE{920.0f, 400.0f};
    /// Below this height-to-width ratio of the view the contents are drawn at 0.8 of the scale.
    static constexpr float SHORT_VIEW_RATIO = 1.45f;
    static constexpr float SHORT_VIEW_FACTOR = 0.8f;
    /// Font sizes of the main number and of the best, design units.
    static constexpr float VALUE_FONT_SIZE = 150.0f;
    static constexpr float BEST_FONT_SIZE = 80.0f;

    /// Shows `value` as the main number.
    void setValue(int value);
    /// Shows "Best n".
    void setBestValue(int best);
    /// Hides the result title, the main number and the best.
    void hideHeader();

    /// What "New game" does in this mode.
    virtual void onNewGame() = 0;
    /// Pauses the board and takes the video rewards.
    void onEnterTransitionDidFinish() override;

    /// The scale of the contents.
    float getScale() const { return _scale; }
    engine::Sprite* getPanel() const { return _panel; }
    engine::Sprite* getResultTitle() const { return _title; }
    engine::Label* getValueLabel() const { return _valueLabel; }
    engine::Sprite* getBestIcon() const { return _bestIcon; }
    engine::Label* getBestLabel() const { return _bestLabel; }
    engine::ui::Button* getNewGameButton() const { return _newGameButton; }
    engine::ui::Button* getMainMenuButton() const { return _mainMenuButton; }
    /// The area, under the result title, for the mode's own buttons; in design units.
    engine::Node* getContentArea() const { return _contentArea; }

protected:
    GameOverPopup() = default;
    /// The common set-up for `game` (not owned; may be null), named `name`.
    bool initGameOver(const std::string& name, BaseGame* game);

    BaseGame* _game = nullptr;

private:
    bool createResultTitle();
    bool createButtons();
    void placeBest();
    void menuNewGameCallback();
    void menuMainMenuCallback();

    float _scale = 1.0f;
    engine::Sprite* _panel = nullptr;
    engine::Sprite* _title = nullptr;
    engine::Label* _valueLabel = nullptr;
    engine::Sprite* _bestIcon = nullptr;
    engine::Label* _bestLabel = nullptr;
    engine::ui::Button* _newGameButton = nullptr;
    engine::ui::Button* _mainMenuButton = nullptr;
    engine::Node* _contentArea = nullptr;
};
