#pragma once

#include "profile/GameParams.hpp"

#include "engine/base/RefPtr.hpp"
#include "engine/scene/LayerColor.hpp"

#include <cstdint>

namespace engine {
class EventListenerCustom;
class Label;
class ProgressTimer;
class Sprite;
namespace ui {
class Button;
}
} // namespace engine

class GamePlayScene;

/// The band at the top of a game screen: the best-level and hit panels (Classic, Hundred Balls),
/// the stage panel with the remaining rows and the star bar (Puzzle), the big value, the coin
/// balance and the pause button. It shows the profile's balance and refreshes it on every
/// "UPDATE_COIN_LABEL". Lives and dies with its screen.
class HeaderArea : public engine::LayerColor {
public:
    /// Which panels show: bits of the flag given to the factory.
    enum Flag { BEST_LEVEL_PANEL = 1, HIT_PANEL = 2, PUZZLE_PANEL = 4 };

    /// Height of the header, design units (the game screen's popups stop under it).
    static constexpr float HEIGHT = 300.0f;
    /// Colour of the header layer.
    static constexpr engine::Color4B COLOR{190, 190, 190, 255};
    /// Font sizes of the numbers of the panels and the coin label, of the big value, of the stage
    /// text and rows number, and of the rows title, design units.
    static constexpr float NUMBER_FONT_SIZE = 74.0f;
    static constexpr float VALUE_FONT_SIZE = 164.0f;
    static constexpr float STAGE_FONT_SIZE = 56.0f;
    static constexpr float ROWS_TITLE_FONT_SIZE = 42.0f;
    /// Scale of the coin icon.
    static constexpr float COIN_ICON_SCALE = 0.3f;
    /// Seconds the star bar takes to move to a new value.
    static constexpr float PROGRESS_SECONDS = 0.5f;
    /// Progress at which the second star fills (two-star points ÷ three-star points).
    static constexpr float SECOND_STAR_PROGRESS = GameParams::BLOCK_TO_2_STAR / GameParams::BLOCK_TO_3_STAR;

    /// A header for `screen` (not owned; may be null in tests) of the visible width ÷ the
    /// screen's scale and `HEIGHT`, showing the panels of `flag`; positioned by its centre.
    /// Call `Init()` once it is placed. Null when a picture or font is missing.
    static engine::RefPtr<HeaderArea> create(GamePlayScene* screen, int flag);

    /// Lays the parts out for the current size.
    void Init();
    /// `coins` coins collected on the board (all of one frame at once), earned for "collect coin":
    /// into the balance, reported, and every coin label refreshed.
    void AddCoin(int64_t coins = 1);
    /// Shows the profile's balance.
    void UpdateCoin();
    /// Shows `value` on the big label.
    void ShowValue(long long value);
    /// Shows `level` on the best-level panel.
    void ShowBestLevel(int level);
    /// Shows `hits` on the hit panel.
    void ShowBestHit(int hits);
    /// Sets the colour of the big label.
    void SetValueColor(const engine::Color3B& color);
    /// Shows "Stage: n" on the puzzle panel.
    void ShowStage(int stage);
    /// Shows the rows still to come: none below 1, "Remain row" for 1, "Remain rows" above.
    void ShowRows(int rows);
    /// Moves the star bar to `progress` (0..1, capped at 1) over `PROGRESS_SECONDS` and fills the
    /// stars it passes (more than 0, from `SECOND_STAR_PROGRESS`, at 1); filled stars stay filled.
    void ShowProgress(float progress);

    int getFlag() const { return _flag; }
    /// The balance shown.
    int64_t getShownCoins() const { return _coins; }
    engine::Label* getCoinLabel() const { return _coinLabel; }
    engine::Label* getValueLabel() const { return _valueLabel; }
    engine::Sprite* getBestPanel() const { return _bestPanel; }
    engine::Label* getBestLabel() const { return _bestLabel; }
    engine::Sprite* getHitPanel() const { return _hitPanel; }
    engine::Label* getHitLabel() const { return _hitLabel; }
    engine::Sprite* getPuzzlePanel() const { return _puzzlePanel; }
    engine::Label* getStageLabel() const { return _stageLabel; }
    engine::Label* getRowsTitle() const { return _rowsTitle; }
    engine::Label* getRowsLabel() const { return _rowsLabel; }
    engine::Sprite* getProgressBackground() const { return _progressBackground; }
    engine::ProgressTimer* getProgressBar() const { return _progressBar; }
    /// Star marker `i` (0..2) and the filled star inside it.
    engine::Sprite* getStarMarker(int i) const { return _starMarkers[i]; }
    engine::Sprite* getStar(int i) const { return _stars[i]; }
    engine::Sprite* getCoinIcon() const { return _coinIcon; }
    engine::Sprite* getDivider() const { return _divider; }
    engine::ui::Button* getPauseButton() const { return _pauseButton; }

private:
    HeaderArea() = default;
    bool init(GamePlayScene* screen, int flag);
    bool createPanels();
    bool createPuzzlePanel();
    bool createProgressBar();
    bool createCoinAndValue();
    bool createPauseButton();
    void layoutPanels(float height);
    void layoutPuzzlePanel(float width, float height);
    void fitNumbers();
    void menuPauseCallback();

    GamePlayScene* _screen = nullptr;
    engine::Sprite* _divider = nullptr;
    engine::Sprite* _coinIcon = nullptr;
    engine::Sprite* _bestPanel = nullptr;
    engine::Label* _bestLabel = nullptr;
    engine::Sprite* _hitPanel = nullptr;
    engine::Label* _hitLabel = nullptr;
    engine::Sprite* _puzzlePanel = nullptr;
    engine::Label* _stageLabel = nullptr;
    engine::Label* _rowsLabel = nullptr;
    engine::Label* _rowsTitle = nullptr;
    engine::Sprite* _progressBackground = nullptr;
    engine::ProgressTimer* _progressBar = nullptr;
    engine::Sprite* _starMarkers[3] = {};
    engine::Sprite* _stars[3] = {};
    engine::Label* _valueLabel = nullptr;
    engine::Label* _coinLabel = nullptr;
    engine::ui::Button* _pauseButton = nullptr;
    int _flag = 0;
    int64_t _coins = 0;
};
