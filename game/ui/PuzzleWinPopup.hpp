#pragma once

#include "ui/GameOverPopup.hpp"

#include <array>

class PuzzleOffer;

/// The popup of a won Puzzle stage, on the game-over popup: "SUCCESS" under its banner, the stars
/// earned filling their slots one after the other, the coins the win pays, "Next" (when a next
/// stage exists) and "Main menu". A paid win with a video ready offers, for five seconds, to pay
/// the reward once more for watching it. It does not pause the board.
class PuzzleWinPopup : public GameOverPopup {
public:
    static constexpr const char* NAME = "PuzzleWinPopup";
    /// Coins a rewarded win pays for 1, 2 and 3 stars.
    static constexpr std::array<int, 3> REWARDS{20, 80, 150};
    /// What the coins are reported as.
    static constexpr const char* REWARD_ITEM = "puzzle finish";
    /// Font sizes of the title, the reward caption and the amount, design units.
    static constexpr float TITLE_FONT_SIZE = 160.0f;
    static constexpr float REWARD_FONT_SIZE = 80.0f;
    static constexpr float AMOUNT_FONT_SIZE = 100.0f;
    /// The stars: their height (share of the panel), their distance apart (design units), the
    /// scale they grow from, the delay between them and how long each takes to settle, seconds.
    static constexpr float STAR_HEIGHT = 0.79f;
    static constexpr float STAR_SPACING = 300.0f;
    static constexpr float STAR_START_SCALE = 1.8f;
    static constexpr float STAR_DELAY = 0.3f;
    static constexpr float STAR_SECONDS = 0.4f;
    static constexpr float PARTICLE_SCALE = 1.4f;
    static constexpr const char* STAR_PARTICLE = "star_particle.plist";

    /// The popup for `game` (not owned; may be null) of stage `stage` (from 0) won with `stars`
    /// (1–3); `rewarded` when the win pays, `hasNext` when a stage follows. A rewarded win pays its
    /// coins at once. Null when a picture or a font is missing.
    static engine::RefPtr<PuzzleWinPopup> create(BaseGame* game, int stage, int stars, bool rewarded, bool hasNext);

    /// "Next": the next stage, with no bonus balls; once.
    void onNewGame() override;
    /// The double-reward offer: withdraws it and shows the video when one is ready.
    void menuDoubleRewardCallback();
    /// The offer's video was watched: pays the reward a second time, once.
    void onWatchVideoCallback(int amount) override;
    /// A burst of star particles at `point` (panel coordinates).
    void addParticle(engine::Vec2 point);
    /// Takes the video results; the board is not paused.
    void onEnterTransitionDidFinish() override;

    int getStage() const { return _stage; }
    int getStars() const { return _stars; }
    bool isRewarded() const { return _rewarded; }
    /// The coins the win pays (0 unless rewarded).
    int getReward() const { return _reward; }
    engine::Label* getAmountLabel() const { return _amountLabel; }
    PuzzleOffer* getOffer() const { return _offer; }

private:
    PuzzleWinPopup() = default;
    bool init(BaseGame* game, int stage, int stars, bool rewarded, bool hasNext);
    bool placeButtons(bool hasNext);
    bool addBanner();
    bool addStars();
    bool addReward();
    bool addOffer();
    void endOffer();

    int _stage = 0;
    int _stars = 1;
    bool _rewarded = false;
    bool _hasNext = false;
    int _reward = 0;
    engine::Label* _amountLabel = nullptr;
    PuzzleOffer* _offer = nullptr;
    bool _videoStarted = false; // the offer's video was shown: its reward is due
    bool _secondPaid = false;
    bool _leaving = false;
};
