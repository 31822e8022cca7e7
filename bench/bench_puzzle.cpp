// The Puzzle stage file and board: decoding the last stage of a file of 250, one frame of a
// board whose every cell holds a block, with 100 balls in flight, and the proof of the last
// shipped stage: its line played from the start as the stage compiler plays it.
//
// The balls fly in the strip between the top row of blocks and the top wall, where they bounce
// off blocks and walls for ever and never land, so every frame carries the same load.

#include "BenchGame.hpp"
#include "StageCompiler.hpp"
#include "StagePlay.hpp"
#include "StageSearch.hpp"
#include "support/puzzle/StageBytes.hpp"

#include "board/Ball.hpp"
#include "board/BallsManager.hpp"
#include "modes/puzzle/Map.hpp"
#include "modes/puzzle/PuzzleGame.hpp"
#include "modes/puzzle/StageFileWriter.hpp"
#include "profile/GameParams.hpp"
#include "ui/GamePlayScene.hpp"

#include "engine/base/Random.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/io/FileUtils.hpp"
#include "engine/io/UserDefault.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/scene/Sprite.hpp"

#include <benchmark/benchmark.h>

#include "Host.hpp"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

namespace {

constexpr int STAGES = 250;
constexpr int STAGE_ROWS = 60;
constexpr int BALLS = 100;
constexpr int BLOCK_VALUE = 10000000;
constexpr float FRAME = 1.0f / 60.0f;
const engine::Size VIEW(720, 1280);

void BM_StageLoad(benchmark::State& state) {
    std::mt19937 random(5);
    std::vector<StageGrid> stages;
    for (int i = 0; i < STAGES; ++i) stages.push_back(randomStageGrid(random, STAGE_ROWS));
    std::string bytes = StageFileWriter::write(stages).value_or(std::string());
    int blocks = 0;
    for (auto _ : state) {
        orbix::Map map(STAGES - 1, bytes);
        blocks = map.BlockTotal();
        benchmark::DoNotOptimize(blocks);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
    if (blocks == 0) state.SkipWithError("the last stage did not load");
}
BENCHMARK(BM_StageLoad)->Unit(benchmark::kMicrosecond);

/// A stage whose ten rows are squares, triangles and bricks that never run out.
StageGrid fullStage() {
    StageGrid grid;
    grid.rows.resize(10);
    for (size_t row = 0; row < grid.rows.size(); ++row) {
        for (size_t col = 0; col < grid.rows[row].size(); ++col) {
            const uint8_t codes[] = {orbix::Map::SQUARE, orbix::Map::TRIANGLE + 1, orbix::Map::BRICK};
            grid.rows[row][col] = {codes[(row + col) % 3], BLOCK_VALUE};
        }
    }
    return grid;
}

/// A Puzzle screen of `fullStage` on a fresh profile with 100 balls flying in the top strip.
struct FullBoard {
    engine::NullRenderer renderer;
    BenchProfile profile{VIEW, &renderer};
    engine::RefPtr<GamePlayScene> screen;
    PuzzleGame* board = nullptr;

    FullBoard() {
        std::ofstream(profile.folder.file("stages.bin"), std::ios::binary) << StageFileWriter::write({fullStage()}).value_or("");
        orbix::Map::setStageFile(profile.folder.file("stages.bin"));
        engine::UserDefault::getInstance()->setBoolForKey(PuzzleGame::FIRST_TUTORIAL_KEY, false);
        engine::Director* director = engine::Director::getInstance();
        engine::setRandomSeed(3);
        screen = GamePlayScene::createPuzzleScene(0, BALLS - PuzzleGame::BASE_BALLS);
        if (!screen) return;
        board = static_cast<PuzzleGame*>(screen->GetGame());
        director->runWithScene(screen);
        for (int i = 0; i < 60; ++i) director->tick(FRAME);
        startVolley();
    }

    ~FullBoard() {
        board = nullptr;
        screen = nullptr;
        orbix::Map::setStageFile("");
    }

    void startVolley() {
        scatterVolley(board, BALLS, 1620.0f, 1690.0f);
    }

    bool ready() const { return board && board->getState() == SHOOTING && board->getBallsNotReturned() == BALLS; }
};

void BM_PuzzleBoardStep100(benchmark::State& state) {
    FullBoard game;
    if (!game.ready()) {
        state.SkipWithError("the volley could not be set up");
        return;
    }
    for (auto _ : state) engine::Director::getInstance()->tick(FRAME);
    int flying = 0;
    for (Ball* ball : BallsManager::getInstance()->getBalls()) flying += ball->isFlying() ? 1 : 0;
    state.counters["flying"] = flying;
    if (!game.ready()) state.SkipWithError("the volley ended during the run");
}
BENCHMARK(BM_PuzzleBoardStep100)->Unit(benchmark::kMicrosecond);

/// The last stage of the shipped packs, with its line.
std::optional<stagec::StageSource> lastShippedStage(std::string& bytes) {
    std::vector<std::string> packs;
    for (const auto& entry : std::filesystem::directory_iterator(ORBOLO_BENCH_STAGES)) packs.push_back(entry.path().string());
    std::sort(packs.begin(), packs.end());
    stagec::ParsedSource parsed = stagec::readSources(packs);
    if (!parsed.errors.empty() || parsed.stages.empty() || !parsed.stages.back().solution) return std::nullopt;
    bytes = stagec::compileStages({parsed.stages.back()}).value_or(std::string());
    return parsed.stages.back();
}

void BM_VerifyStage(benchmark::State& state) {
    std::string bytes;
    std::optional<stagec::StageSource> stage = lastShippedStage(bytes);
    TempFolder folder;
    std::ofstream(folder.file("stage.bin"), std::ios::binary) << bytes;
    if (!stage || bytes.empty()) {
        state.SkipWithError("the shipped stages cannot be read");
        return;
    }
    HostOptions options;
    options.display = HostOptions::Display::HEADLESS;
    options.assetsDir = ORBOLO_BENCH_ASSETS;
    options.dataDir = folder.file("data");
    options.stageFile = folder.file("stage.bin");
    std::string failure;
    int64_t volleys = 0;
    Host(options).runWith(
        [&](ScriptDriver& driver, std::ostream&) {
            engine::UserDefault::getInstance()->setBoolForKey(PuzzleGame::FIRST_TUTORIAL_KEY, false);
            stagec::StagePlay play(driver, 0);
            stagec::StageSearch search(play, stagec::SearchBudget());
            for (auto _ : state) {
                stagec::Proof proof = search.playLine(stage->solution->aims);
                if (!proof.line) failure = proof.failure;
                volleys = proof.volleys;
            }
            return true;
        },
        std::cerr);
    state.counters["volleys"] = static_cast<double>(volleys);
    if (!failure.empty()) state.SkipWithError(("the line does not win: " + failure).c_str());
}
BENCHMARK(BM_VerifyStage)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
