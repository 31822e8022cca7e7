// The main menu as it opens, on its Puzzle page with a grid of every shipped stage: building the
// menu and drawing its first frame on the null back end. Reports the stages and the draw calls
// and quads of that frame.

#include "BenchGame.hpp"

#include "modes/puzzle/Map.hpp"
#include "modes/puzzle/PuzzleProgress.hpp"
#include "profile/GameParams.hpp"
#include "ui/MenuScene.hpp"

#include "engine/core/Director.hpp"
#include "engine/io/FileUtils.hpp"
#include "engine/io/UserDefault.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/scene/Scene.hpp"

#include <benchmark/benchmark.h>

namespace {

constexpr float FRAME = 1.0f / 60.0f;
const engine::Size VIEW(720, 1280);
/// Stages won before the menu opens: the grid glides to the middle of the list.
constexpr int WON = 57;

void BM_MenuPuzzlePage(benchmark::State& state) {
    engine::NullRenderer renderer;
    BenchProfile profile(VIEW, &renderer);
    engine::Director* director = engine::Director::getInstance();
    GameParams::getInstance();
    // A returning player's menu: no first-run hint over the page.
    engine::UserDefault::getInstance()->setBoolForKey(GameParams::FIRST_RUN_KEY, false);
    PuzzleProgress progress = PuzzleProgress::read();
    for (int stage = 0; stage < WON; ++stage) progress.recordWin(stage, 1 + stage % 3);
    for (auto _ : state) {
        engine::RefPtr<engine::Scene> menu = MenuScene::createScene();
        if (!menu) {
            state.SkipWithError("the menu could not be built");
            break;
        }
        director->replaceScene(menu);
        director->tick(FRAME);
    }
    state.counters["stages"] = orbix::Map::stageCount();
    state.counters["draw_calls"] = renderer.getFrameStats().drawCalls;
    state.counters["quads"] = renderer.getFrameStats().quads;
}
BENCHMARK(BM_MenuPuzzlePage)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
