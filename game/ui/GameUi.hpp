#pragma once

#include "engine/base/Math.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/ui/Widget.hpp"

#include <string>

namespace engine {
class Label;
class Sprite;
namespace ui {
class Button;
}
} // namespace engine

/// Small pieces every game screen and popup is built from: the shared sounds, the tall-screen
/// offset, plain tinted panels, picture buttons and labels in the profile's fonts.
namespace gameui {

/// Sound of every button press.
inline constexpr const char* BUTTON_SOUND = "Sounds/HitBrick.ogg";
/// Sound of a granted reward.
inline constexpr const char* REWARD_SOUND = "Sounds/HitItems.ogg";
/// Picture of the first frame of the coin spin.
inline constexpr const char* COIN_PICTURE = "coin/coin_anim_1.png";
/// How far content moves on a tall screen (design units; the menu's canvas takes it as points).
inline constexpr float TALL_SCREEN_OFFSET = 100.0f;
/// Effects volume while the sound is off (kept above 0 so effects stay loaded and cheap).
inline constexpr float MUTED_EFFECTS_VOLUME = 0.001f;

/// Plays the button sound.
void playButtonSound();
/// Plays the reward sound.
void playRewardSound();
/// Plays the effect `path` at pitch 1, pan 0, gain 1.
void playEffect(const std::string& path);
/// Sends the event (category, "button", label, 1) of a button press.
void sendButtonEvent(const std::string& category, const std::string& label);
/// True when the screen is tall (the profile's tall-screen mark).
bool isTallScreen();
/// Switches the sound effects on (volume 1) or off (`MUTED_EFFECTS_VOLUME`) and records it in
/// the profile.
void setSoundOn(bool on);

/// A plain panel: the white texture stretched to `size` and tinted `color`; anchored at its centre.
engine::RefPtr<engine::Sprite> makePanel(const engine::Size& size, const engine::Color3B& color);
/// A button of the two sheet frames (or picture files) `normal` and `pressed` (empty: none);
/// null when a picture is missing. A click calls `onClick` (copied); each handler plays its own
/// sound, since some presses are silent when refused.
engine::RefPtr<engine::ui::Button> makeButton(const std::string& normal, const std::string& pressed,
                                             engine::ui::Widget::ClickCallback onClick);
/// A label of `text` in `font` at `size` design units, white; null when the font is missing.
engine::RefPtr<engine::Label> makeLabel(const std::string& text, const std::string& font, float size);

} // namespace gameui
