#pragma once

#include "engine/scene/Node.hpp"
#include "engine/ui/Widget.hpp"

#include <functional>
#include <string>

namespace engine {
class ProgressTimer;
namespace ui {
class Button;
}
} // namespace engine

/// A timed offer on a Puzzle result popup: a picture button over a bar whose green countdown runs
/// from full to empty in `SECONDS`; when it runs out the offer hides itself and says so. Anchored
/// at the button's centre.
class PuzzleOffer : public engine::Node {
public:
    /// How long the offer stands, seconds.
    static constexpr float SECONDS = 5.0f;
    /// The bar behind the countdown.
    static constexpr const char* BAR_PICTURE = "double_reward_bar.png";
    /// Colour of the countdown.
    static constexpr engine::Color3B COUNTDOWN_COLOR{72, 214, 96};
    /// How far the bar's centre sits below the button's, design units.
    static constexpr float BAR_DROP = 150.0f;
    /// How much the button grows while pressed.
    static constexpr float BUTTON_ZOOM = 0.1f;

    /// The offer called `name` whose button `buttonName` shows `buttonPicture` and calls `onTap`,
    /// with a countdown drawn with `countdownPicture`; `onEnd` runs when the countdown runs out.
    /// Null when a picture is missing.
    static engine::RefPtr<PuzzleOffer> create(const std::string& name, const std::string& buttonName,
                                              const std::string& buttonPicture, const std::string& countdownPicture,
                                              engine::ui::Widget::ClickCallback onTap, std::function<void()> onEnd);

    /// Starts the countdown, once, when the offer is shown.
    void start();
    /// Hides the offer and stops its countdown.
    void withdraw();

    engine::ui::Button* getButton() const { return _button; }
    engine::ProgressTimer* getCountdown() const { return _countdown; }

private:
    PuzzleOffer() = default;
    bool build(const std::string& buttonName, const std::string& buttonPicture, const std::string& countdownPicture,
               engine::ui::Widget::ClickCallback onTap);

    engine::ui::Button* _button = nullptr;
    engine::ProgressTimer* _countdown = nullptr;
    std::function<void()> _onEnd;
    bool _started = false;
};
