/*
 * Builds the power-up help popup from its layout, filling in the prices from the power-up table
 * and wiring the close button, and gives null instead of a half-filled popup when a needed node is
 * missing.
 */
#include "powerups/PowerUpHelpPopup.hpp"

#include "powerups/PowerUpKind.hpp"

#include "ui/GameUi.hpp"

#include "engine/layout/LayoutReader.hpp"
#include "engine/scene/Label.hpp"
#include "engine/ui/Button.hpp"

#include <string>

using engine::RefPtr;
using engine::layout::find;

RefPtr<PowerUpHelpPopup> PowerUpHelpPopup::create() {
    RefPtr<PowerUpHelpPopup> popup(new PowerUpHelpPopup());
    if (!popup->setUp()) return nullptr;
    return popup;
}

bool PowerUpHelpPopup::setUp() {
    if (!initPopup(NAME, COLOR, "")) return false;
    RefPtr<engine::Node> layout = loadLayout(LAYOUT_FILE);
    if (!layout) return false;
    _canvas = find(layout.get(), "Canvas");
    _closeButton = find<engine::ui::Button>(layout.get(), "close-button");
    if (!_canvas || !_closeButton) return false;
    for (const PowerUpInfo& info : PowerUpInfo::all()) {
        // The layout must hold a label for each entry, named after its `stateName`, such as
        // `addBalls-price`; a single missing one makes the whole popup fail.
        auto* price = find<engine::Label>(layout.get(), std::string(info.stateName) + "-price");
        if (!price) return false;
        price->setString(std::to_string(info.price));
    }
    addChild(layout);
    centreCanvas(_canvas);
    _closeButton->setClickCallback([this](engine::ui::Widget*) { menuCloseCallback(); });
    return true;
}

void PowerUpHelpPopup::menuCloseCallback() {
    gameui::playButtonSound();
    close();
}
