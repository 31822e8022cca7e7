#pragma once

#include "ui/PopupLayer.hpp"

/// The end of a tutorial: congratulations and 200 coins to claim, after which the player goes
/// to the main menu. Built from the layout "layouts/Popup/congratulation-popup.layout".
class CongratulationPopup : public PopupLayer {
public:
    /// Name of the popup's node.
    static constexpr const char* NAME = "CongratulationPopup";
    /// The layout file.
    static constexpr const char* LAYOUT_FILE = "layouts/Popup/congratulation-popup.layout";
    /// Colour and opacity of the layer under the layout.
    static constexpr engine::Color4B COLOR{30, 30, 30, 220};
    /// Coins the tutorial pays.
    static constexpr int REWARD = 200;
    /// Frames of the coin spin and seconds per frame.
    static constexpr int COIN_FRAMES = 23;
    static constexpr float COIN_FRAME_SECONDS = 0.05f;

    /// The popup; null when the layout cannot be loaded.
    static engine::RefPtr<CongratulationPopup> create();

    engine::Node* getCanvas() const { return _canvas; }
    engine::ui::Button* getClaimButton() const { return _claimButton; }

private:
    CongratulationPopup() = default;
    bool setUp();
    bool addSpinningCoin(engine::Node* holder);
    void menuClaimCallback();

    engine::Node* _canvas = nullptr;
    engine::ui::Button* _claimButton = nullptr;
};
