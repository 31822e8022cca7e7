// One frame of a Classic game screen waiting for an aim, on the GL back end (the GPU waited for),
// with and without the quake's shockwave playing: the board restored from a save with five rows
// of blocks and a few pickups. The shockwave draws the board into an off-screen texture and that
// through its shader: one pass and one quad more per frame. Reports draw calls, quads and passes
// per frame next to the time.

#include "BenchGame.hpp"
#include "HiddenGLWindow.hpp"

#include "modes/classic/ClassicSave.hpp"
#include "profile/GameParams.hpp"
#include "ui/GamePlayScene.hpp"

#include "engine/base/Random.hpp"
#include "engine/core/Director.hpp"
#include "engine/io/FileUtils.hpp"
#include "engine/io/UserDefault.hpp"

#include <benchmark/benchmark.h>

namespace {

constexpr float FRAME = 1.0f / 60.0f;
const engine::Size VIEW(720, 1280);
/// The shockwave starts again once it has played this long, seconds, so it never ends.
constexpr float RESTART_AFTER = 0.9f;

/// A save of a game under way: rows 2 to 6 of blocks of many values, pickups above them.
ClassicSave boardSave() {
    ClassicSave save;
    save.startBallX = 640.0f;
    save.level = 40;
    save.ball = 40;
    for (int row = 0; row < ClassicSave::ROWS; ++row) {
        for (int col = 0; col < ClassicSave::COLUMNS; ++col) {
            int value = row >= 2 && row <= 6 ? 1 + (row * ClassicSave::COLUMNS + col) * 7 % 40 : 0;
            save.squares.push_back({{"val", value}, {"init", value}, {"type", 1}});
        }
    }
    save.ballItems = {{7, 1}, {7, 4}};
    save.coinItems = {{7, 2}};
    return save;
}

/// A Classic game screen on a fresh profile, restored from `boardSave`, drawn by `renderer`.
struct ClassicScreen {
    BenchProfile profile;
    engine::RefPtr<GamePlayScene> screen;

    explicit ClassicScreen(engine::Renderer* renderer) : profile(VIEW, renderer) {
        engine::Director* director = engine::Director::getInstance();
        engine::setRandomSeed(3);
        boardSave().writeFile(GameParams::CLASSIC_SAVED_CURRENT_FILE_NAME);
        screen = GamePlayScene::createClassicScene(0);
        if (!screen) return;
        director->runWithScene(screen);
        for (int i = 0; i < 60; ++i) director->tick(FRAME);
    }

};

void report(benchmark::State& state, const engine::Renderer& renderer) {
    state.counters["draw_calls"] = renderer.getFrameStats().drawCalls;
    state.counters["quads"] = renderer.getFrameStats().quads;
    state.counters["passes"] = renderer.getFrameStats().targetSwitches;
}

/// Runs the frames of a game screen, the shockwave playing throughout when `shockwave` is true.
void frames(benchmark::State& state, bool shockwave) {
    HiddenGLWindow window(VIEW);
    if (!window.ready(state)) return;
    engine::GLRenderer* renderer = window.renderer.get();
    ClassicScreen game(renderer);
    if (!game.screen) {
        state.SkipWithError("the game screen could not be built");
        return;
    }
    if (shockwave) game.screen->PlayEffect();
    for (auto _ : state) {
        if (shockwave && game.screen->getEffectTime() > RESTART_AFTER) game.screen->PlayEffect();
        engine::Director::getInstance()->tick(FRAME);
        renderer->readPixels(); // waits for the GPU, so the frame's whole cost is measured
    }
    report(state, *renderer);
    if (game.screen->isEffectPlaying() != shockwave) state.SkipWithError("the shockwave did not play as asked");
}

void BM_PlainBoardFrame(benchmark::State& state) { frames(state, false); }
BENCHMARK(BM_PlainBoardFrame)->Unit(benchmark::kMillisecond);

void BM_ShockwaveFrame(benchmark::State& state) { frames(state, true); }
BENCHMARK(BM_ShockwaveFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
