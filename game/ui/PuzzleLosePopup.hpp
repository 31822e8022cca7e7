#pragma once

#include "ui/GameOverPopup.hpp"

class PuzzleOffer;

/// The popup of a lost Puzzle stage, on the game-over popup: "FAILED" beside a sad face, and for
/// five seconds an offer to play the stage again with three balls more for
/// `Prices::PUZZLE_REPLAY_WITH_BALLS` coins; when the offer runs out "Replay" (the stage again,
/// no bonus balls) takes its turn.
class PuzzleLosePopup : public GameOverPopup {
public:
    static constexpr const char* NAME = "PuzzleLosePopup";
    /// Balls the paid replay adds to the lost game's bonus.
    static constexpr int ADDED_BALLS = 3;
    /// What the replay's coins are reported as.
    static constexpr const char* REPLAY_ITEM = "replay puzzle";
    /// Font size of the title, design units.
    static constexpr float TITLE_FONT_SIZE = 180.0f;
    /// Where the face and the title sit left and right of the centre, design units.
    static constexpr float FACE_OFFSET = -380.0f;
    static constexpr float TITLE_OFFSET = 160.0f;
    /// Height of the offer, share of the panel.
    static constexpr float OFFER_HEIGHT = 0.6f;

    /// The popup for `game` (not owned; may be null) of stage `stage` (from 0) lost when played
    /// with `bonus` extra balls. Null when a picture or a font is missing.
    static engine::RefPtr<PuzzleLosePopup> create(BaseGame* game, int stage, int bonus);

    /// "Replay": the same stage with no bonus balls; once.
    void onNewGame() override;
    /// "+3 balls": with the coins, the same stage with the bonus raised by three; once. Without
    /// them, the not-enough-coins notice.
    void menuReplayWithAddedBallsCallback();

    int getStage() const { return _stage; }
    int getBonus() const { return _bonus; }
    PuzzleOffer* getOffer() const { return _offer; }

private:
    PuzzleLosePopup() = default;
    bool init(BaseGame* game, int stage, int bonus);
    bool addTitleRow();
    bool addOffer();
    void openStage(int bonus);

    int _stage = 0;
    int _bonus = 0;
    PuzzleOffer* _offer = nullptr;
    bool _leaving = false;
};
