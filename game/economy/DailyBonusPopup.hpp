#pragma once

#include "ui/PopupLayer.hpp"

#include <array>
#include <functional>

/// The daily bonus: a six-step ladder of rewards with today's step lit, a claim button that gives
/// the step's reward and ends the day's bonus, and a video button that adds `videoBonus` coins on
/// top before the claim. Today's step is the run of days played (`GameParams::getDaysPlayed()`;
/// steps 6 and later share the last reward; a damaged run below 1 counts as step 1). It pays only
/// while the profile has a bonus waiting, so a second press or a late video gives nothing. The
/// only ways out are the two buttons.
class DailyBonusPopup : public PopupLayer {
public:
    /// Name of the popup's node and of its buttons.
    static constexpr const char* NAME = "daily-bonus-popup";
    static constexpr const char* CLAIM_BUTTON_NAME = "daily-claim-button";
    static constexpr const char* VIDEO_BUTTON_NAME = "daily-video-button";
    /// Analytics category of its buttons.
    static constexpr const char* CATEGORY = "daily bonus popup";
    /// Z-order of the popup over the menu.
    static constexpr int POPUP_Z = 1000;
    /// The steps of the ladder; the last stands for every later day.
    static constexpr int STEP_COUNT = 6;
    /// The step whose reward is a skin instead of coins, and that skin.
    static constexpr int SKIN_STEP = 5;
    static constexpr int SKIN_ID = 5;
    /// Coins of each step (index = step − 1; the skin step gives none).
    static constexpr std::array<int, STEP_COUNT> STEP_COINS{100, 150, 220, 320, 0, 600};
    /// Coins a video adds on each step (index = step − 1).
    static constexpr std::array<int, STEP_COUNT> VIDEO_COINS{100, 150, 220, 320, 450, 600};
    /// Panel height over the visible width's scale, design units.
    static constexpr float PANEL_HEIGHT = 1240.0f * 1.2f;
    /// Side of a step's square, design units.
    static constexpr float STEP_SIZE = 280.0f;
    /// Colour of today's step.
    static constexpr engine::Color3B HIGHLIGHT_COLOR{177, 220, 245};
    /// Colour of a step's amount.
    static constexpr engine::Color4B AMOUNT_COLOR{47, 47, 47, 255};

    /// The popup for today's step; `onClosed` runs when it leaves the screen (copied; may be
    /// empty). Null when a picture or a font is missing.
    static engine::RefPtr<DailyBonusPopup> create(std::function<void()> onClosed = {});

    /// One step of the ladder: "Day %d" (day 6: "Day 6+") over a square with the step's picture
    /// and amount, lit when it is today's step. Null when a picture or a font is missing.
    engine::RefPtr<engine::Node> createItemDay(int day) const;

    /// Claim button: gives today's reward, ends the day's bonus and closes.
    void menuClaimCallback();
    /// Video button: shows a rewarded video when one is ready.
    void menuWatchVideoCallback();
    /// A video watched from here: adds `getVideoBonus()` coins ("daily bonus more"), then claims.
    void onWatchVideoCallback(int amount) override;
    /// Takes the video rewards once shown.
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    /// Today's step, 1 or more.
    int getStep() const { return _step; }
    /// Coins a video adds, fixed when the popup was built.
    int getVideoBonus() const { return _videoBonus; }
    engine::Sprite* getPanel() const { return _panel; }
    engine::ui::Button* getClaimButton() const { return _claimButton; }
    engine::ui::Button* getVideoButton() const { return _videoButton; }
    /// The ladder's steps, day 1 to 6.
    const std::array<engine::Node*, STEP_COUNT>& getSteps() const { return _steps; }

    /// The index into the step tables of step `step` (1 or more).
    static int ladderIndex(int step);

private:
    DailyBonusPopup() = default;
    bool init(std::function<void()> onClosed);
    bool addLadder();
    bool addButtons();
    void reportRetention() const;
    /// Gives today's reward and ends the bonus; nothing when no bonus is waiting.
    void giveReward();

    int _step = 1;
    int _videoBonus = 0;
    float _scale = 1.0f;
    engine::Sprite* _panel = nullptr;
    engine::ui::Button* _claimButton = nullptr;
    engine::ui::Button* _videoButton = nullptr;
    std::array<engine::Node*, STEP_COUNT> _steps{};
    std::function<void()> _onClosed;
};
