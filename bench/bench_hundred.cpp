// Hundred Balls: one fixed step of map 9 with its 100 balls in flight (contacts, hits and the
// board's frame work), next to the same pieces with the balls as dynamic bodies stepped alone in a
// bare world (how balls once flew); and whole seeded rounds, one per map, with their fixed steps
// and game seconds.
//
// The balls fly in the strip between the top row of blocks and the top wall; the top row is
// filled where the map leaves it open and every block has ten million hits, so every step carries
// the same load and nothing breaks or lands.

#include "BenchGame.hpp"
#include "RoundPlayer.hpp"

#include "board/Ball.hpp"
#include "board/BallsManager.hpp"
#include "board/BoardPhysics.hpp"
#include "board/Square.hpp"
#include "modes/hundred/HundredBallsGame.hpp"
#include "profile/GameParams.hpp"

#include "engine/base/Random.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/io/FileUtils.hpp"
#include "engine/io/UserDefault.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int MAP = 9;
constexpr int BALLS = HundredBallsGame::VOLLEY_SIZE;
constexpr int BLOCK_HITS = 10000000;
constexpr float FRAME = 1.0f / 60.0f;

/// Map 9 on a board of its own (no screen), its volley of 100 balls in the top strip.
struct FullVolley {
    engine::NullRenderer renderer;
    BenchProfile profile{engine::Size(720, 1280), &renderer};
    engine::RefPtr<engine::Scene> scene;
    HundredBallsGame* board = nullptr;

    FullVolley() {
        engine::Director* director = engine::Director::getInstance();
        engine::setRandomSeed(3);
        GameParams::getInstance()->setHundredBallsBetType(1);
        HundredBallsGame::setMapChoice(MAP);
        scene = engine::Scene::create();
        engine::RefPtr<HundredBallsGame> made = HundredBallsGame::create(nullptr);
        if (!made) return;
        board = made.get();
        scene->addChild(made);
        director->runWithScene(scene);
        for (int i = 0; i < 60; ++i) director->tick(FRAME);
        startVolley();
    }

    ~FullVolley() {
        board = nullptr;
        scene = nullptr;
        HundredBallsGame::setMapChoice(std::nullopt);
    }

    void startVolley() {
        for (int row = 0; row < HundredMaps::ROWS; ++row) {
            for (int col = 0; col < HundredMaps::COLUMNS; ++col) {
                Square* square = board->getSquare(row, col);
                if (square->GetValue() > 0 || row == HundredMaps::ROWS - 1) square->InitialValue(BLOCK_HITS);
            }
        }
        scatterVolley(board, BALLS, 1560.0f, 1690.0f);
        // The squares just filled take their bodies now, before anything is stepped or copied.
        board->update(0.0f);
    }

    bool ready() const { return board && board->getState() == SHOOTING && board->getBallsNotReturned() == BALLS; }
};

/// A world of its own with a copy of every body of `source` (its place, speed and fixtures), and
/// every flying ball of `board` as a dynamic circle body.
std::unique_ptr<b2World> copyWorld(b2World* source, BaseGame* board) {
    auto world = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
    for (b2Body* body = source->GetBodyList(); body; body = body->GetNext()) {
        b2BodyDef def;
        def.type = body->GetType();
        def.position = body->GetPosition();
        def.angle = body->GetAngle();
        def.linearVelocity = body->GetLinearVelocity();
        def.bullet = body->IsBullet();
        def.enabled = body->IsEnabled();
        b2Body* copy = world->CreateBody(&def);
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            b2FixtureDef shape;
            shape.shape = fixture->GetShape();
            shape.density = fixture->GetDensity();
            shape.friction = fixture->GetFriction();
            shape.restitution = fixture->GetRestitution();
            shape.isSensor = fixture->IsSensor();
            shape.filter = fixture->GetFilterData();
            copy->CreateFixture(&shape);
        }
    }
    for (Ball* ball : BallsManager::getInstance()->getBalls()) {
        if (ball->getParent() != board || !ball->isFlying()) continue;
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = ball->getCentre();
        def.linearVelocity = ball->getVelocity();
        b2Body* body = world->CreateBody(&def);
        b2CircleShape shape = BoardPhysics::circle(ball->getRadius());
        b2FixtureDef fixture = BoardPhysics::ballFixture(&shape);
        body->CreateFixture(&fixture);
    }
    return world;
}

void BM_HundredStep(benchmark::State& state) {
    FullVolley game;
    if (!game.ready()) {
        state.SkipWithError("the volley could not be set up");
        return;
    }
    for (auto _ : state) game.board->update(BaseGame::FIXED_TIMESTEP);
    state.counters["hits_per_step"] =
        benchmark::Counter(static_cast<double>(game.board->GetCurrentHit()) / static_cast<double>(state.iterations()));
    if (!game.ready()) state.SkipWithError("the volley ended during the run");
}
BENCHMARK(BM_HundredStep)->Unit(benchmark::kMicrosecond);

void BM_HundredBareWorldStep(benchmark::State& state) {
    FullVolley game;
    if (!game.ready()) {
        state.SkipWithError("the volley could not be set up");
        return;
    }
    std::unique_ptr<b2World> world = copyWorld(game.board->GetWorld(), game.board);
    state.counters["bodies"] = world->GetBodyCount();
    for (auto _ : state) world->Step(BaseGame::FIXED_TIMESTEP, BaseGame::VELOCITY_ITERATIONS, BaseGame::POSITION_ITERATIONS);
}
BENCHMARK(BM_HundredBareWorldStep)->Unit(benchmark::kMicrosecond);

void BM_HundredRound(benchmark::State& state) {
    int map = static_cast<int>(state.range(0));
    RoundPlayer player;
    std::string error;
    if (!player.setUp(ORBOLO_BENCH_ASSETS, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    RoundPlayer::Result result;
    for (auto _ : state) result = player.play(map, 1, 42, 1.1f);
    state.counters["game_seconds"] = result.gameSeconds;
    state.counters["steps"] = result.gameSeconds / BaseGame::FIXED_TIMESTEP;
    state.counters["hits"] = result.hits;
    HundredBallsGame::setMapChoice(std::nullopt);
}
BENCHMARK(BM_HundredRound)->DenseRange(0, HundredMaps::COUNT - 1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
