#pragma once

#include "powerups/PowerUpKind.hpp"

#include "engine/ui/Button.hpp"

#include <string>

class BoardScreen;

/// One power-up button of the panel: its picture, and under it either the owned count ("x2") or,
/// with none owned, a coin and the price. A use is paid from the stock first, else with coins
/// (`Use`). The stock lives in the settings store under the power-up's key.
class PowerUp : public engine::ui::Button {
public:
    /// Button frames: normal and disabled, pressed.
    static constexpr const char* BUTTON_FRAME = "powerups/power_up_button.png";
    static constexpr const char* BUTTON_PRESSED_FRAME = "powerups/power_up_button_a.png";
    static constexpr const char* COIN_FRAME = "powerups/coin.png";
    /// Font size of the price and of the count, design units.
    static constexpr float LABEL_FONT_SIZE = 52.0f;
    /// The picture sits this far above the button's centre, the labels this far below, design units.
    static constexpr float ICON_RISE = 28.0f;
    static constexpr float LABEL_DROP = 54.0f;
    static constexpr float COIN_DROP = 52.0f;
    static constexpr float COIN_LEFT = 60.0f;
    static constexpr float PRICE_LEFT = 34.0f;
    /// Text of the notice when the coins do not cover a use ("%d": the price).
    static constexpr const char* NOT_ENOUGH_TEXT = "You need %d coins to use this function!";

    /// The button of `kind`, its stock read from the store (0 when absent); null when a picture or
    /// the font is missing.
    static engine::RefPtr<PowerUp> create(PowerUpKind kind);

    /// Pays for one use: from the stock when one is owned (the store keeps the new count), else
    /// with the price in coins when the balance covers it; a granted use also counts one more
    /// power-up used ("puc"). When the coins fall short, `screen` (may be null) shows the
    /// not-enough-coins notice, nothing changes and the use is refused (false).
    bool Use(BoardScreen* screen);
    /// Gives the stock of `kind` one use back (one paid for and never made); the store keeps the
    /// new count at once.
    static void giveBack(PowerUpKind kind);

    const PowerUpInfo& getInfo() const { return *_info; }
    /// The owned count as read and kept (a negative stored count counts as none).
    int getStock() const { return _stock; }
    /// What the button shows under its picture: "x2", or the price with its coin.
    std::string getLabelText() const;
    engine::Label* getPriceLabel() const { return _priceLabel; }
    engine::Label* getCountLabel() const { return _countLabel; }
    engine::Sprite* getCoin() const { return _coin; }

private:
    PowerUp() = default;
    bool setUp(PowerUpKind kind);
    /// Shows the count when one is owned, else the coin and the price.
    void showStock();

    const PowerUpInfo* _info = nullptr;
    int _stock = 0;
    engine::Sprite* _coin = nullptr;
    engine::Label* _priceLabel = nullptr;
    engine::Label* _countLabel = nullptr;
};
