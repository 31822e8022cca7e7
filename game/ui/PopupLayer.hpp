#pragma once

#include "engine/scene/LayerColor.hpp"
#include "engine/ui/Widget.hpp"

#include <string>

namespace engine {
class EventListenerTouchOneByOne;
class Label;
class Sprite;
namespace ui {
class Button;
}
} // namespace engine

/// The base of the popups over a screen: a full-screen colour layer that takes every touch, so
/// nothing below it can be played while it is open, and removes itself when closed. It holds the
/// pieces several popups share: the plain panel, the title picture, captioned buttons, the
/// watch-video button with its coin reward, and the sound and shop buttons.
class PopupLayer : public engine::LayerColor {
public:
    /// Colour of the dim layer of most popups (alpha 130).
    static constexpr engine::Color4B DIM_COLOR{30, 30, 30, 130};
    /// Colour of the popups' panels: the game's navy.
    static constexpr engine::Color3B PANEL_COLOR{20, 26, 74};
    /// Z-order of a popup over the screen it opens on.
    static constexpr int POPUP_Z = 2000;
    /// Font size of the button captions, design units.
    static constexpr float CAPTION_FONT_SIZE = 80.0f;
    /// Font size and shadow of the watch-video amount, design units.
    static constexpr float VIDEO_AMOUNT_FONT_SIZE = 72.0f;
    static constexpr engine::Color4B AMOUNT_SHADOW_COLOR{30, 30, 30, 100};
    /// Scale of the coin picture on the watch-video button.
    static constexpr float VIDEO_COIN_SCALE = 0.25f;

    /// Removes the popup from its parent.
    void close();

    /// The watch-video button, or null when the popup has none.
    engine::ui::Button* getWatchVideoButton() const { return _watchVideoButton; }
    /// The sound-on and sound-off buttons, or null when the popup has none.
    engine::ui::Button* getSoundOnButton() const { return _soundOnButton; }
    engine::ui::Button* getSoundOffButton() const { return _soundOffButton; }
    /// The shop button, or null when the popup has none.
    engine::ui::Button* getShopButton() const { return _shopButton; }

    void onExit() override;

protected:
    PopupLayer() = default;

    /// Sets the popup up as a layer of `color` over the whole visible size, named `name`, that
    /// swallows every touch; its button events are sent under the analytics `category`.
    bool initPopup(const std::string& name, const engine::Color4B& color, const std::string& category);
    /// The analytics category of the popup's button events.
    const std::string& category() const { return _category; }

    /// min(visible width ÷ 1280, visible height ÷ 2272).
    static float fitScale();
    /// Visible width ÷ 1280.
    static float widthScale();
    /// The layout `file` without its cameras; null when it cannot be read.
    static engine::RefPtr<engine::Node> loadLayout(const std::string& file);
    /// Centres `canvas` (a node inside the popup) on the popup, anchored at its own centre and
    /// scaled by `fitScale()`.
    void centreCanvas(engine::Node* canvas) const;
    /// The panel of the pause and game-over popups: the whole width, from the bottom of the
    /// screen up to the game screen's header (`HeaderArea::HEIGHT`) (one header offset lower on a tall screen), anchored
    /// at its bottom-left corner; `s` is the popup's scale.
    engine::Sprite* addGamePanel(float s);
    /// Adds `picture` to `panel`, its middle-top point at the panel's top centre, scaled
    /// (`scaleX`, `scaleY`); null when the picture is missing.
    engine::Sprite* addTitle(engine::Sprite* panel, const std::string& picture, float scaleX, float scaleY);
    /// A button called `name` of `normal` and `pressed` with `caption` (empty: none) in the text
    /// font, added to `parent` at `position`, scaled `scale`; a click calls `onClick`. Null when a
    /// picture is missing.
    engine::ui::Button* addButton(engine::Node* parent, const std::string& name, const std::string& normal,
                                  const std::string& pressed,
                                  const std::string& caption, engine::Vec2 position, float scale,
                                  engine::ui::Widget::ClickCallback onClick);
    /// The watch-video button on `panel` (its bottom-left corner at the panel's top-left corner)
    /// showing the video reward, scaled `s`; hidden when no video is ready. A press shows a video
    /// when one is ready.
    engine::ui::Button* addWatchVideoButton(engine::Sprite* panel, float s);
    /// The sound button (on and off at one place, the one matching the profile shown) and the
    /// shop button on a row of `panel` at `rowHeight` × its height, scaled `s`: with G the scaled
    /// button width and H = (visible width − 3 G) ÷ 6, at x = 2 H + G ÷ 2 and 3 H + 3 G ÷ 2.
    /// False when a picture is missing.
    bool addSoundAndShopRow(engine::Sprite* panel, float rowHeight, float s);
    /// Registers this popup as the receiver of the rewarded-video reward.
    void receiveVideoRewards();
    /// The reward of a video watched from this popup: the video coins, reported for "rewarded video".
    void grantVideoCoins();
    /// The reward handler of a video asked for from this popup; grants the video coins.
    virtual void onWatchVideoCallback(int amount);

private:
    void menuSoundCallback();
    void showSoundButtons();

    engine::ui::Button* _watchVideoButton = nullptr;
    engine::ui::Button* _soundOnButton = nullptr;
    engine::ui::Button* _soundOffButton = nullptr;
    engine::ui::Button* _shopButton = nullptr;
    std::string _category;
};
