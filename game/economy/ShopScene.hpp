#pragma once

#include "economy/ShopHost.hpp"

#include "engine/base/Math.hpp"
#include "engine/scene/Scene.hpp"

namespace engine {
class EventListenerCustom;
class Label;
class Node;
namespace ui {
class Button;
class ScrollView;
} // namespace ui
} // namespace engine

/// The shop screen, pushed over the screen on show and left with its back button: a header band
/// with the back button and the balance, the title "SHOP", the two tabs and a content twice the
/// screen's width that slides between the skins panel (left) and the coins panel with its
/// watch-video button (right). It receives the rewarded videos while on show.
class ShopScene : public engine::Scene, public ShopHost {
public:
    /// The panel a new screen opens on.
    enum State { SKINS_STATE = 0, COINS_STATE = 1 };

    /// Name of the scene (what the headless driver reports as the running screen).
    static constexpr const char* SCENE_NAME = "ShopScene";
    /// Analytics screen name.
    static constexpr const char* SCREEN_NAME = "Shop Scene";
    /// The analytics item of the coins a video gives here.
    static constexpr const char* VIDEO_ITEM = "rewarded video";
    /// Width of the skins list, design units.
    static constexpr float LIST_WIDTH = 1197.0f;
    /// Seconds of the slide between the panels.
    static constexpr float SLIDE_SECONDS = 0.2f;
    /// Colours of the header band and of the fill below the background on tall screens.
    static constexpr engine::Color4B BAND_COLOR{5, 5, 5, 120};
    static constexpr engine::Color4B TALL_FILL_COLOR{58, 5, 88, 255};
    /// How far below the coins panel's top the watch-video button has its centre, design units.
    static constexpr float VIDEO_BUTTON_DEPTH = 140.0f;

    /// A new shop screen opening on the panel of `state`; null when a picture is missing.
    static engine::RefPtr<ShopScene> create(State state);

    /// The back button: back to the screen below.
    void menuBackCallback();
    /// The watch-video button: a video for coins.
    void menuWatchVideoCallback() { requestVideoForCoins(); }
    /// A rewarded video completed while on show: the pending trial, or the video coins.
    void onWatchVideoCallback(int amount);
    /// The cards' refresh (`ShopHost::refreshCards`).
    void updateTryOrbix() { refreshCards(); }

    const char* hostName() const override { return "screen"; }
    bool isVideoOffered() const override { return true; }

    engine::ui::Button* getBackButton() const { return _backButton; }
    engine::ui::Button* getVideoButton() const { return _videoButton; }
    engine::Label* getBalanceLabel() const { return _balanceLabel; }
    /// The layer holding both panels, moved sideways to show one.
    engine::Node* getContent() const { return _content; }
    engine::ui::ScrollView* getSkinsPanel() const { return _skinsPanel; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

protected:
    void showPanel(Panel panel) override;

private:
    ShopScene() = default;
    bool initWithState(State state);
    bool addBackground();
    bool addHeader();
    bool addTabs(State state);
    bool addPanels(State state);
    bool addCoinsPanel(float height);
    void refreshBalance();
    /// The content's place showing `panel`.
    engine::Vec2 panelPlace(Panel panel) const;

    float _k = 1.0f;         // points per design unit: the visible width ÷ 1280
    float _tallMove = 0.0f;  // 100 on a tall screen, else 0
    float _tabsBottom = 0.0f;
    engine::Size _visible;
    engine::ui::Button* _backButton = nullptr;
    engine::ui::Button* _videoButton = nullptr;
    engine::Label* _balanceLabel = nullptr;
    engine::Node* _content = nullptr;
    engine::ui::ScrollView* _skinsPanel = nullptr;
    engine::RefPtr<engine::EventListenerCustom> _coinListener;
};
