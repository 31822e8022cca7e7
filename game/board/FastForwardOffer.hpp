#pragma once

#include "engine/base/Math.hpp"

#include <memory>

namespace engine::ui {
class Button;
}

class BaseGame;

/// The offer of fast forward on a board during a volley: a tap catcher the size of the board
/// (two taps within `DOUBLE_TAP_SECONDS` start fast forward), the fast-forward button, and once
/// fast forward has run `TIME_TO_NEXT` real seconds the next button, which drops the balls not yet
/// fired. The buttons are nodes of the board; the board says when the offer shows and what
/// starting fast forward does (`BaseGame::fastForwardClickEventListener`, `BaseGame::onNextButton`).
class FastForwardOffer {
public:
    /// Real seconds of fast forward before the next button shows.
    static constexpr float TIME_TO_NEXT = 5.0f;
    /// Two taps on the board within this many seconds start fast forward.
    static constexpr float DOUBLE_TAP_SECONDS = 0.5f;
    /// Drawing order of the buttons on the board, above its pieces.
    static constexpr int BUTTON_Z = 110;

    /// The offer's buttons on `board`, the two buttons at the board point `place`, all hidden;
    /// null when a picture is missing.
    static std::unique_ptr<FastForwardOffer> create(BaseGame* board, engine::Vec2 place);

    /// Shows the tap catcher and the fast-forward button.
    void show();
    /// Takes the whole offer off the board, the next button's delay with it.
    void withdraw();
    /// Every ball of the volley is out: nothing is left for the next button.
    void allFired();
    /// Fast forward has started at the time scale `fastScale`: the offer goes, and the next button
    /// shows `TIME_TO_NEXT` real seconds later if the volley still flies.
    void started(float fastScale);
    /// A tap on the tap catcher; the second within `DOUBLE_TAP_SECONDS` starts fast forward.
    void onTap();
    /// Runs the double-tap clock; `dt` in seconds.
    void update(float dt) { _tapTimer += dt; }

    engine::ui::Button* getTapCatcher() const { return _tapCatcher; }
    engine::ui::Button* getFastForwardButton() const { return _fastForwardButton; }
    engine::ui::Button* getNextButton() const { return _nextButton; }

private:
    explicit FastForwardOffer(BaseGame* board) : _board(board) {}
    bool createButtons(engine::Vec2 place);

    BaseGame* _board;
    engine::ui::Button* _tapCatcher = nullptr;
    engine::ui::Button* _fastForwardButton = nullptr;
    engine::ui::Button* _nextButton = nullptr;
    int _tapCount = 0;
    float _tapTimer = 0.0f;
};
