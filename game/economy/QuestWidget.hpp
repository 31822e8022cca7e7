#pragma once

#include "engine/base/Math.hpp"
#include "engine/ui/Widget.hpp"

#include <functional>
#include <memory>

class QuestItem;

namespace engine {
class Label;
class ProgressTimer;
class Sprite;
namespace ui {
class Button;
}
} // namespace engine

/// One row of the quest page, 1200 × 320: on the left the coin reward (or "DONE"), on the right
/// the title, the description and a progress track with the counter against the target. When the
/// stage can be claimed, the row turns violet and its claim button shows over the track.
class QuestWidget : public engine::ui::Widget {
public:
    /// The row's size, design units.
    static constexpr engine::Size SIZE{1200.0f, 320.0f};
    /// Space above each row in the page's list, design units.
    static constexpr float MARGIN = 40.0f;
    /// The blocks' colours, plain and while the stage can be claimed.
    static constexpr engine::Color3B LEFT_COLOR{51, 60, 83};
    static constexpr engine::Color3B RIGHT_COLOR{76, 90, 124};
    static constexpr engine::Color3B LEFT_CLAIM_COLOR{91, 31, 129};
    static constexpr engine::Color3B RIGHT_CLAIM_COLOR{121, 61, 159};
    /// Colours of the progress track and its bar.
    static constexpr engine::Color3B TRACK_COLOR{51, 60, 83};
    static constexpr engine::Color3B BAR_COLOR{19, 180, 58};
    /// Time the bar takes to fill to the counter, seconds.
    static constexpr float BAR_DURATION = 0.4f;
    /// Name of the claim button; the row itself is "quest-%d" with the quest's id.
    static constexpr const char* CLAIM_BUTTON_NAME = "claim-button";

    /// A row showing `item`; `onClaimed` runs after each claim made here (copied; may be empty).
    /// Null when a picture or a font is missing.
    static engine::RefPtr<QuestWidget> create(std::shared_ptr<QuestItem> item, std::function<void()> onClaimed = {});

    /// Shows the quest as it stands and fills the bar to the counter in `BAR_DURATION`, then
    /// `onEndProgress()`.
    void showInfo();
    /// Shows the claim button and the violet tint when the stage can be claimed; otherwise hides
    /// the button and restores the plain colours.
    void onEndProgress();
    /// Claim button: re-checks that the stage can be claimed, claims it and shows the quest again
    /// (the next stage may be claimable at once).
    void menuClaimCallback();

    const QuestItem& getItem() const { return *_item; }
    engine::Sprite* getLeftBlock() const { return _left; }
    engine::Sprite* getRightBlock() const { return _right; }
    engine::Label* getRewardLabel() const { return _rewardLabel; }
    engine::Label* getDoneLabel() const { return _doneLabel; }
    engine::Label* getDescriptionLabel() const { return _descriptionLabel; }
    engine::Label* getProgressLabel() const { return _progressLabel; }
    engine::Sprite* getTrack() const { return _track; }
    engine::ProgressTimer* getBar() const { return _bar; }
    engine::ui::Button* getClaimButton() const { return _claimButton; }

private:
    QuestWidget() = default;
    bool init(std::shared_ptr<QuestItem> item, std::function<void()> onClaimed);
    bool buildLeft();
    bool buildRight();
    bool buildTrack();

    std::shared_ptr<QuestItem> _item;
    std::function<void()> _onClaimed;
    engine::Sprite* _left = nullptr;
    engine::Sprite* _right = nullptr;
    engine::Label* _rewardLabel = nullptr;
    engine::Label* _doneLabel = nullptr;
    engine::Label* _descriptionLabel = nullptr;
    engine::Label* _progressLabel = nullptr;
    engine::Sprite* _track = nullptr;
    engine::ProgressTimer* _bar = nullptr;
    engine::ui::Button* _claimButton = nullptr;
};
