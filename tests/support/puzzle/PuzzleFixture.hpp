#pragma once

// A Puzzle game screen on a fresh profile in a 720 × 1280 view, driven frame by frame at 1/60 s
// with a fixed random seed, playing stages written by the test: `useStages` writes them as a
// stage file in the writable folder and points the board at it; `open` builds a screen of one of
// them, as the stage select and the undo do.

#include "support/Frames.hpp"
#include "support/ProfileHarness.hpp"
#include "support/SentEvents.hpp"
#include "support/puzzle/StageText.hpp"

#include "board/Ball.hpp"
#include "board/BallItem.hpp"
#include "board/BallsManager.hpp"
#include "board/Brick.hpp"
#include "board/Laser.hpp"
#include "board/Square.hpp"
#include "board/Triangle.hpp"
#include "modes/puzzle/Map.hpp"
#include "modes/puzzle/PuzzleGame.hpp"
#include "modes/puzzle/PuzzleSave.hpp"
#include "modes/puzzle/StageFileWriter.hpp"
#include "platform/GameServicesHelper.hpp"
#include "ui/GamePlayScene.hpp"

#include "engine/base/Random.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/PlatformRegistry.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/io/FileUtils.hpp"
#include "engine/io/UserDefault.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

class PuzzleFixture : public ProfileHarness {
protected:
    static constexpr engine::Size VIEW{720.0f, 1280.0f};
    static constexpr const char* STAGE_FILE = "stages.bin";

    void SetUp() override {
        ProfileHarness::SetUp();
        recordSentEvents(&events);
        engine::PlatformRegistry::getInstance().registerMethod(
            GameServicesHelper::CLASS_PATH, "sSubmitScore", "(JLjava/lang/String;)V", [this](const engine::ValueVector& args) {
                scores.push_back({args.at(1).asString(), args.at(0).asInt64()});
                return engine::Value();
            });
        engine::Director::getInstance()->reset();
        engine::FileUtils::getInstance()->setResourceRoot(ORBOLO_TEST_ASSETS);
        engine::Director::getInstance()->setVisibleSize(VIEW);
        launch();
        engine::setRandomSeed(13);
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        tick();
    }

    void TearDown() override {
        board = nullptr;
        screen = nullptr;
        engine::Director::getInstance()->reset();
        scene = nullptr;
        orbix::Map::setStageFile("");
        ProfileHarness::TearDown();
    }

    static std::string writablePath(const std::string& name) {
        return engine::FileUtils::getInstance()->getWritablePath() + name;
    }

    /// Writes `stages` as the stage file the boards read.
    static void useStages(const std::vector<StageGrid>& stages) {
        std::optional<std::string> bytes = StageFileWriter::write(stages);
        ASSERT_TRUE(bytes);
        useStageBytes(*bytes);
    }
    static void useStageBytes(const std::string& bytes) {
        std::ofstream(writablePath(STAGE_FILE), std::ios::binary) << bytes;
        orbix::Map::setStageFile(writablePath(STAGE_FILE));
    }

    /// The tutorial has been played: stage 0 starts without it.
    static void skipTutorial() {
        engine::UserDefault::getInstance()->setBoolForKey(PuzzleGame::FIRST_TUTORIAL_KEY, false);
    }

    /// Builds a Puzzle screen of `stage` with `bonus` balls in place of the running one and runs a
    /// frame. Its board, or null when the screen cannot be made.
    PuzzleGame* open(int stage, int bonus = 0) {
        screen = GamePlayScene::createPuzzleScene(stage, bonus);
        board = screen ? static_cast<PuzzleGame*>(screen->GetGame()) : nullptr;
        if (!screen) return nullptr;
        engine::Director::getInstance()->replaceScene(screen);
        tick();
        return board.get();
    }
    /// `open`, then the board comes to rest.
    PuzzleGame* openSettled(int stage, int bonus = 0) {
        if (!open(stage, bonus) || !settle()) return nullptr;
        return board.get();
    }

    static void tick(int frames = 1) { testing_support::tickFrames(frames); }
    static bool runUntil(const std::function<bool()>& done, int limit = 40000) {
        return testing_support::tickUntil(done, limit);
    }
    /// Runs frames until the board aims, or is decided; true when it does.
    bool settle(int limit = 40000) {
        return runUntil([this] { return board->isSettled(); }, limit);
    }

    engine::Vec2 aimPoint(float degrees, float distance = 300.0f) const {
        float radians = degrees * engine::PI / 180.0f;
        return board->GetStartBall()->getPosition() + engine::Vec2(std::cos(radians), std::sin(radians)) * distance;
    }
    int countOf(const SentEvent& event) const { return static_cast<int>(std::count(events.begin(), events.end(), event)); }
    static engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
    void shoot(float degrees) {
        engine::Vec2 point = board->convertToWorldSpace(aimPoint(degrees));
        dispatcher()->dispatchTouchBegan(0, point);
        tick();
        dispatcher()->dispatchTouchEnded(0, point);
    }
    /// Shoots and plays the turn out; true when the board aims again or is decided.
    bool playTurn(float degrees) {
        shoot(degrees);
        tick();
        return settle();
    }

    /// Value of the square, triangle and brick of a cell together.
    int valueAt(int row, int col) const {
        return board->getSquare(row, col)->GetValue() + board->getTriangle(row, col)->GetValue() +
               board->getBrick(row, col)->GetValue();
    }
    int blocksLeft() const {
        int blocks = 0;
        for (int row = 0; row < PuzzleGame::ROWS; ++row) {
            for (int col = 0; col < PuzzleGame::COLUMNS; ++col) blocks += valueAt(row, col) > 0;
        }
        return blocks;
    }
    static int storeInt(const char* key) { return engine::UserDefault::getInstance()->getIntegerForKey(key, 0); }
    static engine::ValueMap saveFile() {
        return engine::FileUtils::getInstance()->getValueMapFromFile(PuzzleSave::path());
    }

    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<GamePlayScene> screen;
    engine::RefPtr<PuzzleGame> board;
    std::vector<SentEvent> events;
    std::vector<std::pair<std::string, int64_t>> scores;
};
