#pragma once

#include "ui/PopupLayer.hpp"

namespace engine {
class Node;
}

/// Offers a free trial of one ball skin over a game screen: the skin's picture and stats, a
/// close button and a try button that plays a rewarded video. A completed video starts the
/// skin's trial clock, selects the skin and closes the popup. Built from the layout
/// "layouts/Popup/try-popup.layout".
class TryPopup : public PopupLayer {
public:
    /// Name of the popup's node.
    static constexpr const char* NAME = "TryPopup";
    /// The layout file and its named nodes.
    static constexpr const char* LAYOUT_FILE = "layouts/Popup/try-popup.layout";
    /// Analytics category of its buttons.
    static constexpr const char* CATEGORY = "try ball popup";
    /// Colour and opacity of the layer under the layout.
    static constexpr engine::Color4B COLOR{30, 30, 30, 220};
    /// Scale of the skin's picture.
    static constexpr float BALL_SCALE = 1.5f;

    /// A trial offer of skin `id` (2..20); null for another id or when the layout cannot be loaded.
    static engine::RefPtr<TryPopup> create(int id);

    /// Takes the video rewards once shown.
    void onEnterTransitionDidFinish() override;
    /// The trial starts: its clock, the skin in use, and the popup closes.
    void onWatchVideoCallback(int amount) override;

    int getSkinId() const { return _skinId; }
    /// The layout's "Canvas", centred on the screen.
    engine::Node* getCanvas() const { return _canvas; }
    engine::ui::Button* getCloseButton() const { return _closeButton; }
    engine::ui::Button* getTryButton() const { return _tryButton; }

private:
    TryPopup() = default;
    bool init(int id);
    bool showSkin(engine::Node* layout);
    void menuCloseCallback();
    void menuTryBallCallback();

    int _skinId = 0;
    engine::Node* _canvas = nullptr;
    engine::ui::Button* _closeButton = nullptr;
    engine::ui::Button* _tryButton = nullptr;
};
