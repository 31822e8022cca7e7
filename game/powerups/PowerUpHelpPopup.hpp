#pragma once

#include "ui/PopupLayer.hpp"

/// What each power-up does and what it costs, over the game screen, from the layout
/// "layouts/Popup/power-popup.layout"; the close button takes it away. The prices come from the
/// power-up table, so the layout never says a price of its own.
class PowerUpHelpPopup : public PopupLayer {
public:
    /// Name of the popup's node.
    static constexpr const char* NAME = "PowerUpHelpPopup";
    static constexpr const char* LAYOUT_FILE = "layouts/Popup/power-popup.layout";
    /// Colour and opacity of the layer under the layout.
    static constexpr engine::Color4B COLOR{30, 30, 30, 220};

    /// The popup; null when the layout cannot be loaded or lacks a node the popup needs.
    static engine::RefPtr<PowerUpHelpPopup> create();

    engine::Node* getCanvas() const { return _canvas; }
    engine::ui::Button* getCloseButton() const { return _closeButton; }

private:
    PowerUpHelpPopup() = default;
    bool setUp();
    void menuCloseCallback();

    engine::Node* _canvas = nullptr;
    engine::ui::Button* _closeButton = nullptr;
};
