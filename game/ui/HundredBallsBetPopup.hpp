#pragma once

#include "ui/PopupLayer.hpp"

#include <array>
#include <string>

/// The choice of the stake of a Hundred-balls round, over the menu: one button for each bet (100,
/// 300 and 800 coins), the ones the balance does not cover greyed out, and a close button (the
/// back key closes it too). A bet builds the game screen, then takes the stake, then opens the
/// screen; the popup acts on one press only.
class HundredBallsBetPopup : public PopupLayer {
public:
    /// Name of the popup's node.
    static constexpr const char* NAME = "HundredBallsBetPopup";
    /// Font sizes of the title, the costs and the "Play" captions, design units.
    static constexpr float TITLE_FONT_SIZE = 170.0f;
    static constexpr float COST_FONT_SIZE = 80.0f;
    static constexpr float PLAY_FONT_SIZE = 70.0f;
    /// Tint of a bet button that cannot be pressed.
    static constexpr engine::Color3B DISABLED_TINT{128, 128, 128};
    /// Names of the bet buttons, in the order of `Prices::HUNDRED_BALLS_BETS`.
    static constexpr std::array<const char*, 3> BUTTON_NAMES{"bet-1-button", "bet-3-button", "bet-8-button"};

    /// The popup. Null when a picture or font is missing.
    static engine::RefPtr<HundredBallsBetPopup> create();

    /// A bet button: starts a round at `bet` (`startRound`); once one has started, later presses do
    /// nothing.
    void playWithBet(int bet);
    /// The close button and the back key: closes the popup, charging nothing.
    void menuCloseCallback();

    /// True when `bet` is a bet (1, 3, 8) whose stake the balance covers.
    static bool canStake(int bet);
    /// "You need N coins to play this mode!" for the stake of `bet`.
    static std::string notEnoughMessage(int bet);
    /// The not-enough-coins notice for the stake of `bet` over `parent` (nothing without one).
    static void showNotEnough(engine::Node* parent, int bet);
    /// Starts a round at `bet`: the profile takes the bet, the game screen is built, then the stake
    /// is taken (`HundredRound::stake`) and the screen replaces the running one. False, with the
    /// bet and the balance as they were, when the bet is not one, is not covered, or the screen
    /// cannot be built.
    static bool startRound(int bet);

    /// The bet button of `bet`, or null.
    engine::ui::Button* getBetButton(int bet) const;
    engine::ui::Button* getCloseButton() const { return _closeButton; }

private:
    HundredBallsBetPopup() = default;
    bool initBetPopup();
    bool createBetButton(engine::Sprite* panel, size_t index);

    std::array<engine::ui::Button*, 3> _betButtons{};
    engine::ui::Button* _closeButton = nullptr;
    bool _used = false;
};
