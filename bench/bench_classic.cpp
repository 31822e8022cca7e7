// One whole frame of a Classic game screen (header, board, footer) in the middle of a volley of
// 500 balls: the board restored from a save with six full rows of blocks, pickups and the double
// ring, then 500 balls of the volley in flight. Each frame runs the fixed step with every contact, the pieces' frame work
// and the drawing, on the GL back end (with the GPU waited for) and on the null back end.
// Reports draw calls and quads per frame.
//
// The balls fly in the strip between the top row of blocks and the top wall, where they bounce
// off blocks and walls for ever and never land, so every frame carries the same load.

#include "BenchGame.hpp"
#include "HiddenGLWindow.hpp"


#include "board/Ball.hpp"
#include "board/BallsManager.hpp"
#include "modes/classic/ClassicGame.hpp"
#include "modes/classic/ClassicSave.hpp"
#include "profile/GameParams.hpp"
#include "ui/GamePlayScene.hpp"

#include "engine/base/Random.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/io/FileUtils.hpp"
#include "engine/io/UserDefault.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/scene/Sprite.hpp"

#include <benchmark/benchmark.h>

namespace {

constexpr int BALLS = 500;
constexpr int BLOCK_VALUE = 10000000;
constexpr float FRAME = 1.0f / 60.0f;
const engine::Size VIEW(720, 1280);
/// The skin with the largest speed bonus (130 %).
constexpr int FASTEST_SKIN = 20;

/// A save of a game well under way: rows 1 to 6 full of blocks of many colours, pickups in
/// the top row, the double ring running.
ClassicSave midGameSave() {
    ClassicSave save;
    save.startBallX = 640.0f;
    save.level = 180;
    save.ball = BALLS / 2;
    save.doubleTime = 12.0f;
    for (int row = 0; row < ClassicSave::ROWS; ++row) {
        for (int col = 0; col < ClassicSave::COLUMNS; ++col) {
            if (row < 1 || row > 6) {
                save.squares.push_back({{"val", 0}, {"init", 0}, {"type", 1}});
                continue;
            }
            // Ten million hits never run out; initial values up to 128 times higher in the
            // relative colour mode give every colour level.
            int halvings = (row * ClassicSave::COLUMNS + col) % 8;
            save.squares.push_back({{"val", BLOCK_VALUE}, {"init", BLOCK_VALUE << halvings}, {"type", 2}});
        }
    }
    save.ballItems = {{7, 1}, {7, 4}};
    save.coinItems = {{7, 2}, {7, 6}};
    return save;
}

/// A Classic game screen on a fresh profile, restored from `midGameSave`, with a volley of 500
/// balls flying in the top strip.
struct MidVolley {
    BenchProfile profile;
    engine::RefPtr<GamePlayScene> screen;
    ClassicGame* board = nullptr;

    /// The screen drawn by `renderer`, with the ball skin `skin` in use.
    explicit MidVolley(engine::Renderer* renderer, int skin = GameParams::DEFAULT_ORBIX_TYPE)
        : profile(VIEW, renderer) {
        engine::Director* director = engine::Director::getInstance();
        engine::setRandomSeed(3);
        midGameSave().writeFile(GameParams::CLASSIC_SAVED_CURRENT_FILE_NAME);
        GameParams::getInstance()->setCurrentOrbixType(skin);

        screen = GamePlayScene::createClassicScene(0);
        if (!screen) return;
        board = static_cast<ClassicGame*>(screen->GetGame());
        director->runWithScene(screen);
        for (int i = 0; i < 40; ++i) director->tick(FRAME);
        startVolley();
    }

    /// Shoots the whole volley at once and puts every ball into the top strip.
    void startVolley() {
        board->setBaseBallCount(BALLS);
        board->ActiveDouble(false);
        scatterVolley(board, BALLS, 1380.0f, 1680.0f);
    }

    bool ready() const { return board && board->getState() == SHOOTING && board->getBallsNotReturned() == BALLS; }
};

/// Fixed steps measured per run: the balls start high on the board and the first comes home after
/// about half a second (30 steps), so a fixed count keeps every measured frame mid-volley.
constexpr int MID_VOLLEY_STEPS = 20;
/// Frames measured per run at normal speed (one step a frame) and at 6.9 steps a frame.
constexpr int MID_VOLLEY_FRAMES = MID_VOLLEY_STEPS;
constexpr int FAST_FORWARD_FRAMES = 3;

void report(benchmark::State& state, const MidVolley& game, const engine::Renderer& renderer) {
    state.counters["draw_calls"] = renderer.getFrameStats().drawCalls;
    state.counters["quads"] = renderer.getFrameStats().quads;
    int flying = 0;
    for (Ball* ball : BallsManager::getInstance()->getBalls()) flying += ball->isFlying() ? 1 : 0;
    state.counters["flying"] = flying;
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    if (!game.ready()) state.SkipWithError("the volley ended during the run");
}

void BM_ClassicFrameMidVolleyGL(benchmark::State& state) {
    HiddenGLWindow window(VIEW);
    if (!window.ready(state)) return;
    engine::GLRenderer* renderer = window.renderer.get();
    MidVolley game(renderer);
    if (!game.ready()) {
        state.SkipWithError("the volley could not be set up");
        return;
    }
    for (auto _ : state) {
        engine::Director::getInstance()->tick(FRAME);
        renderer->readPixels();  // waits for the GPU, so the frame's whole cost is measured
    }
    report(state, game, *renderer);
}
BENCHMARK(BM_ClassicFrameMidVolleyGL)->Unit(benchmark::kMillisecond)->Iterations(MID_VOLLEY_FRAMES);

void BM_ClassicFrameMidVolleyNull(benchmark::State& state) {
    engine::NullRenderer renderer;
    MidVolley game(&renderer);
    if (!game.ready()) {
        state.SkipWithError("the volley could not be set up");
        return;
    }
    for (auto _ : state) engine::Director::getInstance()->tick(FRAME);
    report(state, game, renderer);
}
BENCHMARK(BM_ClassicFrameMidVolleyNull)->Unit(benchmark::kMillisecond)->Iterations(MID_VOLLEY_FRAMES);

void BM_ClassicFrameFastForward500(benchmark::State& state) {
    // The fastest skin's fast-forward: 3 × (1 + 130 %) = 6.9 fixed steps a frame on average,
    // to be read next to BM_BareWorldStep500 (bench_board) × 6.9.
    engine::NullRenderer renderer;
    MidVolley game(&renderer, FASTEST_SKIN);
    if (!game.ready()) {
        state.SkipWithError("the volley could not be set up");
        return;
    }
    game.board->fastForwardClickEventListener();
    for (auto _ : state) engine::Director::getInstance()->tick(FRAME);
    state.counters["time_scale"] = engine::Director::getInstance()->getScheduler()->getTimeScale();
    report(state, game, renderer);
}
BENCHMARK(BM_ClassicFrameFastForward500)->Unit(benchmark::kMillisecond)->Iterations(FAST_FORWARD_FRAMES);

} // namespace

BENCHMARK_MAIN();
