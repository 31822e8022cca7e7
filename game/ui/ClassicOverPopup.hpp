#pragma once

#include "ui/GameOverPopup.hpp"

#include <cstdint>

class ClassicGame;

/// The end of a lost Classic game: the level reached and the best, and a Continue button that
/// buys the game back for a price that grows with every continue of the game (20, 30, 50, 80,
/// 130, ...). While it is open the undo price is the game-over one; a continue restores the price
/// of before. "New game" offers the new-game choice when a video is ready, else starts from the
/// checkpoint.
class ClassicOverPopup : public GameOverPopup {
public:
    /// Name of the popup's node.
    static constexpr const char* NAME = "ClassicOverPopup";
    /// Font sizes of the Continue caption and its price, design units.
    static constexpr float CONTINUE_FONT_SIZE = 84.0f;
    static constexpr float PRICE_FONT_SIZE = 80.0f;

    /// The popup over the lost `game` (not owned; may be null in tests). Null when a picture is missing.
    static engine::RefPtr<ClassicOverPopup> create(ClassicGame* game);

    /// The coins of continue number `n` of a game (`Prices::classicContinue`).
    static int64_t coinToContinue(int n);

    /// Continue on the same board when the player has the coins; nothing otherwise.
    void menuContinueCallback();
    /// A new game: the new-game choice over the screen when a video is ready, else a new Classic
    /// screen from the checkpoint.
    void onNewGame() override;

    engine::ui::Button* getContinueButton() const { return _continueButton; }
    engine::Label* getPriceLabel() const { return _priceLabel; }
    /// The undo price before the game over.
    int getSavedUndoPrice() const { return _savedUndoPrice; }

private:
    ClassicOverPopup() = default;
    bool init(ClassicGame* game);
    bool createContinueButton();

    ClassicGame* _classic = nullptr;
    int _savedUndoPrice = 0;
    engine::ui::Button* _continueButton = nullptr;
    engine::Label* _priceLabel = nullptr;
};
