#pragma once

#include "modes/GameMode.hpp"

#include "engine/base/RefPtr.hpp"
#include "engine/scene/LayerColor.hpp"

#include <array>
#include <functional>

namespace engine {
class Label;
class Sprite;
namespace ui {
class Button;
}
} // namespace engine

class GamePlayScene;

/// The band under the board: the "TAP TO SHOOT" prompt that becomes the volley's hit count, the
/// four cheers played at hit milestones, the undo button (Classic and Puzzle) and the collect
/// button (Puzzle). Lives and dies with its screen.
class FooterArea : public engine::LayerColor {
public:
    /// Volleys smaller than this never cheer.
    static constexpr int MIN_CHEERING_VOLLEY = 10;
    /// Number of cheer levels ("Good", "Great", "Awesome", "Crazy").
    static constexpr int CHEER_LEVELS = 4;
    /// No cheer in progress or pending.
    static constexpr int NO_CHEER = -1;
    /// Colour of the footer layer.
    static constexpr engine::Color4B COLOR{11, 10, 30, 255};
    /// Font sizes of the prompt and of the undo price, design units.
    static constexpr float PROMPT_FONT_SIZE = 76.0f;
    static constexpr float PRICE_FONT_SIZE = 60.0f;
    /// On a tall screen the prompt, the cheers and the buttons sit this much higher, design units.
    static constexpr float TALL_SCREEN_RISE = 80.0f;
    /// Seconds of a cheer's entrance, hold and exit.
    static constexpr float CHEER_FADE_SECONDS = 0.2f;
    static constexpr float CHEER_HOLD_SECONDS = 0.5f;
    /// Seconds the undo and collect buttons take to slide in.
    static constexpr float SLIDE_SECONDS = 0.4f;
    /// The prompt before the first hit.
    static constexpr const char* PROMPT_TEXT = "TAP TO SHOOT";

    /// A footer for `screen` (not owned; may be null in tests) of the visible width ÷ the screen's
    /// scale and `height` design units; positioned by its centre. Call `Init()` once it is placed.
    /// Null when a picture or font is missing.
    static engine::RefPtr<FooterArea> create(GamePlayScene* screen, float height);

    /// Lays the parts out for the current size.
    void Init();
    /// Shows the volley's `hits` and, for a volley of at least `MIN_CHEERING_VOLLEY` balls, cheers
    /// when `hits` reaches a milestone of `mode` (`GameModeInfo::hitMilestones`; none in Puzzle); a
    /// milestone reached while a cheer plays is queued, and the levels in between are played one
    /// after the other.
    void ShowHit(int hits, int volleySize, GameMode mode);
    /// Plays cheer level `level` (0..3); level 3 counts one "Crazy" shot (`QuestCounter::CRAZY_SHOTS`).
    void startCheering(int level);
    /// A cheer has ended: the next queued level, or the hit count again.
    void onCheeringFinished();
    /// Slides the undo button in from the right, with the current undo price.
    void showUndoButton();
    void hideUndoButton();
    /// Slides the collect button in from the left.
    void showCollectButton();
    void hideCollectButton();
    /// What a press of the collect button does (the Puzzle board ends its volley); none by default.
    void setCollectHandler(std::function<void()> handler) { _collectHandler = std::move(handler); }

    /// The milestone of cheer `level` for a volley of `volleySize` in `mode`; 0 when there is none.
    static int milestone(int level, int volleySize, GameMode mode);

    engine::Label* getPromptLabel() const { return _promptLabel; }
    engine::Sprite* getCheeringSprite(int level) const { return _cheering[level]; }
    engine::Sprite* getBackground() const { return _background; }
    engine::ui::Button* getUndoButton() const { return _undoButton; }
    engine::Label* getUndoPriceLabel() const { return _undoPriceLabel; }
    engine::ui::Button* getCollectButton() const { return _collectButton; }
    /// The cheer level playing, or `NO_CHEER`.
    int getCheeringLevel() const { return _cheeringLevel; }
    /// The highest cheer level queued, or `NO_CHEER`.
    int getPendingLevel() const { return _pendingLevel; }
    /// The hit count last shown.
    int getLastHits() const { return _lastHits; }
    float getFooterHeight() const { return _height; }

private:
    FooterArea() = default;
    bool init(GamePlayScene* screen, float height);
    bool createButtons();
    /// Where the prompt, the cheers and the buttons are centred vertically.
    float contentY() const;
    void slideIn(engine::ui::Button* button, float fromX, float toX);
    void menuUndoCallback();
    void menuCollectCallback();
    void showPrompt();

    GamePlayScene* _screen = nullptr;
    engine::Label* _promptLabel = nullptr;
    std::array<engine::Sprite*, CHEER_LEVELS> _cheering{};
    engine::Sprite* _background = nullptr;
    int _cheeringLevel = NO_CHEER;
    int _pendingLevel = NO_CHEER;
    engine::ui::Button* _undoButton = nullptr;
    engine::Label* _undoPriceLabel = nullptr;
    engine::ui::Button* _collectButton = nullptr;
    std::function<void()> _collectHandler;
    int _lastHits = 0;
    float _height = 0.0f;
};
