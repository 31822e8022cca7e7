// Fixed steps per second of a board with a full 8 × 7 grid and 500 balls in flight, against a
// bare world with the same bodies as dynamic bodies of the world and no game logic (the old way
// of flying balls, kept as the reference), the board's sweep alone over the same balls, and the
// cost of one aiming preview.
//
// The balls fly in the strip between the top row of blocks and the top wall, where they
// bounce off blocks and walls for ever and never land, so every step has the same load.

#include "support/TempFolder.hpp"
#include "support/board/TestBoard.hpp"

#include "board/BallsManager.hpp"
#include "board/BoardPhysics.hpp"
#include "board/GuideLine.hpp"

#include "engine/base/Random.hpp"
#include "engine/core/Director.hpp"
#include "engine/io/FileUtils.hpp"
#include "engine/scene/Scene.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int BALLS = 500;
constexpr int ROWS = 8;
constexpr int COLS = 7;
constexpr int BLOCK_VALUE = 1000000000;
constexpr float FRAME = 1.0f / 60.0f;

/// Where ball i starts and where it goes: spread over the top strip, in many directions.
struct Launch {
    engine::Vec2 position;
    engine::Vec2 direction;
};

std::vector<Launch> launches() {
    engine::setRandomSeed(11);
    std::vector<Launch> result;
    for (int i = 0; i < BALLS; ++i) {
        engine::Vec2 position(engine::random_real(60.0f, 1220.0f), engine::random_real(1560.0f, 1680.0f));
        float angle = engine::random_real(0.3f, 2.8f) * (i % 2 == 0 ? 1.0f : -1.0f);
        result.push_back({position, engine::Vec2::forAngle(angle)});
    }
    return result;
}

/// A running test board on a fresh profile in a temporary writable folder.
struct RunningBoard {
    TempFolder folder;
    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<TestBoard> board;

    RunningBoard() {
        engine::FileUtils::getInstance()->setResourceRoot(ORBOLO_BENCH_ASSETS);
        engine::FileUtils::getInstance()->setWritablePath(folder.path());
        engine::Director::getInstance()->reset();
        scene = engine::Scene::create();
        board = TestBoard::create();
        scene->addChild(board);
        board->setBallPosition(640.0f, board->getSkinRadius());
        engine::Director::getInstance()->runWithScene(scene);
    }

    ~RunningBoard() {
        board = nullptr;
        engine::Director::getInstance()->reset();
        scene = nullptr;
    }

    /// Fills rows `firstRow` to the top with blocks of `value`.
    void fillRows(int firstRow, int value) {
        for (int row = firstRow; row < ROWS; ++row)
            for (int col = 0; col < COLS; ++col) board->addSquare(row, col, value);
        engine::Director::getInstance()->tick(FRAME);
    }
};

/// The full grid and the balls in flight.
struct BoardSetup : RunningBoard {
    BoardSetup() {
        fillRows(0, BLOCK_VALUE);
        for (const Launch& launch : launches()) board->launch(launch.position, launch.direction);
    }
};

void BM_BoardStep500(benchmark::State& state) {
    BoardSetup setup;
    for (auto _ : state) {
        // One fixed step of the board: the world step with every contact the game handles.
        setup.board->fixedUpdate();
    }
    state.counters["steps_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                            benchmark::Counter::kIsRate);
    int flying = 0;
    for (Ball* ball : BallsManager::getInstance()->getBalls()) flying += ball->isFlying() ? 1 : 0;
    state.counters["flying"] = flying;
    state.counters["hits"] = static_cast<double>(setup.board->GetCurrentHit());
}
BENCHMARK(BM_BoardStep500)->Unit(benchmark::kMicrosecond);

void BM_BoardFrame500(benchmark::State& state) {
    BoardSetup setup;
    for (auto _ : state) {
        // One frame of 1/60 s: one fixed step and every piece's frame work (positions, labels,
        // flashes, actions, the drawing pass of the null renderer).
        engine::Director::getInstance()->tick(FRAME);
    }
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                             benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BoardFrame500)->Unit(benchmark::kMicrosecond);

/// A static box of the board's kind in `world`.
void addBox(b2World& world, engine::Vec2 centre, engine::Size halfSize, bool sensor = false) {
    b2Body* body = BoardPhysics::createStaticBody(&world, centre, nullptr);
    b2PolygonShape shape = BoardPhysics::box(halfSize);
    b2FixtureDef fixture = BoardPhysics::pieceFixture(&shape, sensor);
    body->CreateFixture(&fixture);
}

/// The pieces of a board in `world`: its walls, its floor (a sensor) and the full grid of blocks.
void addBoardPieces(b2World& world) {
    addBox(world, {-60.0f, 860.0f}, {60.0f, 1720.0f / 1.8f});
    addBox(world, {1340.0f, 860.0f}, {60.0f, 1720.0f / 1.8f});
    addBox(world, {640.0f, 1780.0f}, {1280.0f / 1.8f, 60.0f});
    addBox(world, {640.0f, -60.0f}, {1280.0f / 1.8f, 60.0f}, true);
    for (int row = 0; row < ROWS; ++row)
        for (int col = 0; col < COLS; ++col)
            addBox(world, {100.0f + 180.0f * col, 180.0f + 180.0f * row}, {80.0f, 80.0f});
}

void BM_BareWorldStep500(benchmark::State& state) {
    // The reference: the balls as dynamic bodies of the world, moved by its own step, as the
    // board once flew them.
    b2World world(b2Vec2(0.0f, 0.0f));
    addBoardPieces(world);
    for (const Launch& launch : launches()) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = BoardPhysics::toMeters(launch.position);
        b2Body* body = world.CreateBody(&def);
        b2CircleShape shape = BoardPhysics::circle(Ball::RADIUS);
        b2FixtureDef fixture = BoardPhysics::ballFixture(&shape);
        body->CreateFixture(&fixture);
        body->SetLinearVelocity(BoardPhysics::toMeters(launch.direction * Ball::SPEED));
    }
    for (auto _ : state) {
        world.Step(BaseGame::FIXED_TIMESTEP, BaseGame::VELOCITY_ITERATIONS, BaseGame::POSITION_ITERATIONS);
    }
    state.counters["steps_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                            benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareWorldStep500)->Unit(benchmark::kMicrosecond);

void BM_BallSweep500(benchmark::State& state) {
    // The same balls in the same world, flown by the board's sweep, with no game logic.
    struct Bounces : BallSweep::Listener {
        int64_t touches = 0;
        bool touched(b2Fixture*) override {
            ++touches;
            return true;
        }
    } bounces;
    b2World world(b2Vec2(0.0f, 0.0f));
    addBoardPieces(world);
    BallSweep sweep(&world);
    std::vector<BallMotion> balls;
    for (const Launch& launch : launches()) {
        balls.push_back({BoardPhysics::toMeters(launch.position), BoardPhysics::toMeters(launch.direction * Ball::SPEED),
                         Ball::RADIUS / BoardPhysics::PTM_RATIO, {}});
    }
    for (auto _ : state) {
        for (BallMotion& ball : balls) sweep.advance(ball, BaseGame::FIXED_TIMESTEP, bounces);
    }
    state.counters["steps_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                            benchmark::Counter::kIsRate);
    state.counters["touches_per_step"] =
        benchmark::Counter(static_cast<double>(bounces.touches) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_BallSweep500)->Unit(benchmark::kMicrosecond);

void BM_GuidePreview(benchmark::State& state) {
    // A Classic board in play: the upper rows filled; argument 1 runs the trajectory preview.
    RunningBoard setup;
    setup.fillRows(4, 10);
    GuideLine* guide = setup.board->GetGuide();
    guide->SetTrajectory(state.range(0) != 0);
    guide->Show(engine::Vec2::forAngle(1.2f));
    for (auto _ : state) guide->computePreview();
    state.counters["dots"] = guide->getVisibleDotCount();
}
BENCHMARK(BM_GuidePreview)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
