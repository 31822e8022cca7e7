#pragma once

#include "modes/GameMode.hpp"
#include "modes/classic/ClassicScreen.hpp"
#include "modes/hundred/HundredScreen.hpp"
#include "modes/puzzle/PuzzleScreen.hpp"

#include "engine/base/RefPtr.hpp"
#include "engine/scene/Scene.hpp"

#include <functional>
#include <vector>

namespace engine {
class LayerColor;
class ProgramState;
class ShaderProgram;
} // namespace engine

class BaseGame;
class FooterArea;
class HeaderArea;
class PostEffectNode;

/// The screen every mode is played on: inside a root layer in design units it stacks the header
/// (`HeaderArea`), the mode's board and the footer (`FooterArea`), scaled to fit the visible size;
/// what differs by mode around the board is the mode's `GameModeInfo`.
/// It prepares the shockwave shader pass of the quake power-up (Classic and Puzzle) and plays it
/// (`PlayEffect`), and, when a new day asked for one, offers a skin trial. Popups over the game
/// are added to it with `addPopup`. The board tells it what to show (`BoardScreen`, and the
/// mode's own screen interface); it passes that on to the header, the footer and the popups.
/// The board, the header and the footer live and die with the screen.
class GamePlayScene : public engine::Scene, public ClassicScreen, public HundredScreen, public PuzzleScreen {
public:
    /// Builds the board of a screen: the mode's factory called with the screen (not owned by the
    /// board); null when the board cannot be built.
    using BoardFactory = std::function<engine::RefPtr<BaseGame>(GamePlayScene*)>;

    /// Name of every game screen (what the script driver reports as the running screen).
    static constexpr const char* SCENE_NAME = "GamePlayScene";
    /// Colour of the root layer: the deep night blue every screen sits on.
    static constexpr engine::Color4B ROOT_COLOR{5, 6, 31, 255};
    /// Opacity of the header over the root, 0..255.
    static constexpr uint8_t HEADER_OPACITY = 60;
    /// Colour of the header over the root: at `HEADER_OPACITY` a band of lighter navy.
    static constexpr engine::Color3B HEADER_COLOR{110, 120, 255};
    /// Z-orders in the root of the footer, the board and the header.
    static constexpr int FOOTER_Z = 10;
    static constexpr int BOARD_Z = 20;
    static constexpr int HEADER_Z = 30;
    /// Shader files of the shockwave pass.
    static constexpr const char* SHOCKWAVE_VERTEX_SHADER = "shaders/generic.vert";
    static constexpr const char* SHOCKWAVE_FRAGMENT_SHADER = "shaders/shockwave.frag";
    /// The shockwave's uniforms: seconds since it started, and the visible width ÷ height.
    static constexpr const char* SHOCKWAVE_TIME_UNIFORM = "u_time";
    static constexpr const char* SHOCKWAVE_ASPECT_UNIFORM = "u_aspectRatio";
    /// Seconds a shockwave plays.
    static constexpr float EFFECT_DURATION = 1.0f;
    /// Lowest and highest skin id a trial may be offered for.
    static constexpr int TRIAL_FIRST_SKIN = 8;
    static constexpr int TRIAL_LAST_SKIN = 20;

    /// A Classic screen: the board restores the current save, else the checkpoint raised by
    /// `startBonus` levels, else starts a new game at level `startBonus` + 1. Null on failure.
    static engine::RefPtr<GamePlayScene> createClassicScene(int startBonus);
    /// A Classic screen for the tutorial game. Null on failure.
    static engine::RefPtr<GamePlayScene> createTutorialScene();
    /// A Hundred-balls screen at the profile's bet (the stake is taken by whoever opens it). Null
    /// on failure.
    static engine::RefPtr<GamePlayScene> createHundredBallsScene();
    /// A Puzzle screen of stage `stage` (from 0) started with `bonus` extra balls: the board takes
    /// up the stage in progress of that stage, else starts it from the stage file. Null when the
    /// stage cannot be loaded.
    static engine::RefPtr<GamePlayScene> createPuzzleScene(int stage, int bonus);
    /// A screen of `mode` whose board `makeBoard` builds (what the mode factories use). Null when
    /// the header, the footer or the board cannot be built.
    static engine::RefPtr<GamePlayScene> create(GameMode mode, const BoardFactory& makeBoard);

    /// min(visible width ÷ 1280, visible height ÷ 2272) for the visible size `visible`.
    static float scaleFor(const engine::Size& visible);
    /// The visible width in the design units of `screen`, or of a screen of the visible size
    /// when `screen` is null: the width of the header and the footer.
    static float bandWidth(const GamePlayScene* screen);

    HeaderArea* GetHeader() const { return _header; }
    FooterArea* GetFooter() const { return _footer; }
    BaseGame* GetGame() const { return _game; }
    /// The mode the screen was built for.
    GameMode getMode() const { return _mode; }
    /// The screen's scale: design units to points.
    float getScale() const { return _scale; }
    /// The layer holding header, board and footer, in design units.
    engine::LayerColor* getRoot() const { return _root; }
    /// The shockwave pass (one state; empty in Hundred Balls, or when the shaders are missing).
    const std::vector<engine::RefPtr<engine::ProgramState>>& getEffectPasses() const { return _effectPasses; }

    /// Starts the shockwave: for `EFFECT_DURATION` seconds the board is drawn through the shockwave
    /// pass, from a post-effect node that holds it at exactly its place and scale on screen, while
    /// it plays on (its updates, actions and touches as before); then it is put back in the root.
    /// While one plays, starts it again from 0 s. Does nothing without a working pass (Hundred
    /// Balls, shaders missing or failed to build).
    void PlayEffect() override;
    /// True while a shockwave plays.
    bool isEffectPlaying() const { return _effectNode != nullptr; }
    /// Seconds since the shockwave started, 0 when none plays.
    float getEffectTime() const { return _effectTime; }
    /// The node the board is drawn through while a shockwave plays (owned by the root), or null.
    PostEffectNode* getEffectNode() const { return _effectNode; }
    /// Runs the shockwave's time and ends it after `EFFECT_DURATION`; `dt` in seconds.
    void update(float dt) override;

    /// Puts `popup` over the game at `PopupLayer::POPUP_Z`; it takes every touch while open. Holds a
    /// reference.
    void addPopup(const engine::RefPtr<engine::Node>& popup) override;
    /// Offers a skin trial when a new day asked for one ("NEED_SHOW_TRY") and a rewarded video
    /// is ready: a random skin from `TRIAL_FIRST_SKIN` to `TRIAL_LAST_SKIN` that the player does
    /// not own, is not trying and cannot afford. When no skin qualifies no offer is made and the
    /// request stays for the next game screen.
    void showTry();
    /// The skin ids that may be offered for a trial now, in ascending order.
    static std::vector<int> trialCandidates();

    // What the board reports, passed on to the header, the footer and the popups.
    void showHit(int hits, int volleySize) override;
    void showValue(int64_t value) override;
    void showBestHit(int hits) override;
    void addCoins(int64_t coins) override;
    void updateCoins() override;
    void showUndoButton() override;
    void hideUndoButton() override;
    void showTutorialEnd() override;
    void showBestLevel(int level) override;
    void showClassicOver(ClassicGame& game) override;
    void openClassicGame(int startBonus) override;
    void showHundredOver(HundredBallsGame& game) override;
    void showStage(int stage) override;
    void showRows(int rows) override;
    void showProgress(float progress) override;
    void showCollectButton() override;
    void hideCollectButton() override;
    void openPuzzleGame(int stage, int bonus) override;
    void showPuzzleWin(PuzzleGame& game, int stage, int stars, bool rewarded, bool hasNext) override;
    void showPuzzleLose(PuzzleGame& game, int stage, int bonus) override;

private:
    GamePlayScene() = default;
    bool init(GameMode mode, const BoardFactory& makeBoard);
    void prepareShockwave();
    bool createHeader();
    bool createFooter();
    bool createBoard(const BoardFactory& makeBoard);
    /// Where the board's centre sits in the root, design units.
    engine::Vec2 boardPosition() const;
    /// Puts the board back in the root and drops the effect node.
    void endEffect();

    float _scale = 1.0f;
    engine::LayerColor* _root = nullptr;
    std::vector<engine::RefPtr<engine::ProgramState>> _effectPasses;
    engine::RefPtr<engine::ShaderProgram> _effectProgram;
    engine::RefPtr<engine::ProgramState> _effectState;
    HeaderArea* _header = nullptr;
    FooterArea* _footer = nullptr;
    BaseGame* _game = nullptr;
    GameMode _mode = GameMode::CLASSIC;
    PostEffectNode* _effectNode = nullptr;
    float _effectTime = 0.0f;
};
