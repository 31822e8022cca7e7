#pragma once

#include "ui/GameOverPopup.hpp"

class HundredBallsGame;

/// The results of a Hundred-balls round, over its screen once the round is settled: the hit count
/// and the best, then the blocks broken, the points ("Total") and the coins paid ("Bonus"), and
/// "New game" at the same bet. It shows what was paid; it pays nothing itself.
class HundredBallsOverPopup : public GameOverPopup {
public:
    /// Name of the popup's node.
    static constexpr const char* NAME = "HundredBallsOverPopup";
    /// Font size of the result rows, design units.
    static constexpr float ROW_FONT_SIZE = 100.0f;
    /// Colour of the bonus row.
    static constexpr engine::Color3B BONUS_COLOR{255, 255, 0};

    /// The results of `game` (not owned). Null when a picture or font is missing.
    static engine::RefPtr<HundredBallsOverPopup> create(HundredBallsGame* game);

    /// A new round at the same bet: refused with the not-enough-coins notice when the balance does
    /// not cover its stake; acts once.
    void onNewGame() override;

    engine::Label* getBlocksLabel() const { return _blocks; }
    engine::Label* getTotalLabel() const { return _total; }
    engine::Label* getBonusLabel() const { return _bonus; }

private:
    HundredBallsOverPopup() = default;
    bool init(HundredBallsGame* game);
    /// A row of the content area at height `y`: `name` on the left, `number` on the right; the
    /// number's label, or null when a font is missing.
    engine::Label* addRow(const char* name, int64_t number, float y, const engine::Color3B& color);

    int _bet = 0;
    bool _started = false;
    engine::Label* _blocks = nullptr;
    engine::Label* _total = nullptr;
    engine::Label* _bonus = nullptr;
};
