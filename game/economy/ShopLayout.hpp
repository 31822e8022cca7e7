#pragma once

#include "economy/ShopHost.hpp"

#include "engine/base/Math.hpp"
#include "engine/ui/Layout.hpp"

namespace engine {
class EventListenerCustom;
class Node;
namespace ui {
class ScrollView;
}
} // namespace engine

/// The main menu's shop page: the two panel tabs on top, the coins panel with its watch-video
/// row and the skins panel with every card. Built from "layouts/Scene/shop.layout" and the row
/// "layouts/Widget/inapp-widget.layout"; it opens on the coins panel. The menu hands it the
/// rewarded videos that complete while it lives (`TryBall`).
class ShopLayout : public engine::ui::Layout, public ShopHost {
public:
    static constexpr const char* LAYOUT_FILE = "layouts/Scene/shop.layout";
    static constexpr const char* VIDEO_ROW_FILE = "layouts/Widget/inapp-widget.layout";
    /// Name of the page.
    static constexpr const char* NAME = "shop-page";
    /// Room the tabs take at the top of the canvas, design units.
    static constexpr float TABS_HEIGHT = 158.0f;
    /// Width of the panels' lists, design units.
    static constexpr float LIST_WIDTH = 1200.0f;
    /// Tint of the watch-video row.
    static constexpr engine::Color3B VIDEO_ROW_COLOR{111, 51, 149};
    /// Room above the watch-video row while it shows, design units.
    static constexpr float VIDEO_ROW_MARGIN = 40.0f;

    /// The page of `pageSize` (design units); null when a layout or a picture is missing.
    static engine::RefPtr<ShopLayout> create(const engine::Size& pageSize);

    /// The cards' refresh (`ShopHost::refreshCards`).
    void updateBuyBalls() { refreshCards(); }
    /// The coins panel's refresh: the watch-video row shows only while a video is ready.
    void updateBuyCoins();
    /// Both refreshes.
    void RefreshLayout();
    /// A rewarded video completed while the menu is on show: true when it was this page's trial
    /// (then started, and the video gives no coins).
    bool TryBall() { return takeTrial(); }

    const char* hostName() const override { return "page"; }
    bool isVideoOffered() const override;

    engine::ui::ScrollView* getCoinsPanel() const { return _coinsPanel; }
    engine::ui::ScrollView* getSkinsPanel() const { return _skinsPanel; }
    /// The watch-video row and its start button.
    engine::ui::Widget* getVideoRow() const { return _videoRow; }
    engine::ui::Button* getVideoButton() const { return _videoButton; }
    /// Points of the page per design unit of its canvas.
    float getCanvasScale() const { return _canvasScale; }

    void onEnter() override;
    void onExit() override;

protected:
    void showPanel(Panel panel) override;

private:
    ShopLayout() = default;
    bool initWithSize(const engine::Size& pageSize);
    bool buildCoinsPanel(engine::Node* area);
    engine::RefPtr<engine::ui::Widget> createVideoRow();

    engine::ui::ScrollView* _coinsPanel = nullptr;
    engine::ui::ScrollView* _skinsPanel = nullptr;
    engine::ui::Widget* _videoRow = nullptr;
    engine::ui::Button* _videoButton = nullptr;
    engine::RefPtr<engine::EventListenerCustom> _coinListener;
    float _canvasScale = 1.0f;
};
