#pragma once

// A Classic game screen on a fresh profile in a 720 × 1280 view, driven frame by frame at
// 1/60 s with a fixed random seed. The screen is made by `createBoard`, so a test can write save
// files first; making another one replaces the running screen, as undo does.

#include "support/Frames.hpp"
#include "support/ProfileHarness.hpp"
#include "support/ProfileTestAccess.hpp"
#include "support/SentEvents.hpp"

#include "board/Ball.hpp"
#include "board/BallItem.hpp"
#include "board/BallsManager.hpp"
#include "board/BoardPhysics.hpp"
#include "board/CoinItem.hpp"
#include "board/GuideLine.hpp"
#include "board/Ring.hpp"
#include "board/Square.hpp"
#include "modes/classic/ClassicGame.hpp"
#include "modes/classic/ClassicSave.hpp"
#include "platform/GameServicesHelper.hpp"
#include "ui/GamePlayScene.hpp"

#include "engine/base/Random.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/PlatformRegistry.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/io/FileUtils.hpp"
#include "engine/io/UserDefault.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

class ClassicFixture : public ProfileHarness {
protected:
    static constexpr float FRAME = testing_support::FRAME;
    static constexpr engine::Size VIEW{720.0f, 1280.0f};
    static constexpr const char* CURRENT = GameParams::CLASSIC_SAVED_CURRENT_FILE_NAME;
    static constexpr const char* CHECKPOINT = GameParams::CLASSIC_SAVED_CHECK_POINT_FILE_NAME;

    void SetUp() override {
        ProfileHarness::SetUp();
        recordPlatformCalls();
        engine::Director::getInstance()->reset();
        engine::FileUtils::getInstance()->setResourceRoot(ORBOLO_TEST_ASSETS);
        engine::Director::getInstance()->setVisibleSize(VIEW);
        launch();
        engine::setRandomSeed(seed());
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        tick();
    }

    void TearDown() override {
        board = nullptr;
        screen = nullptr;
        engine::Director::getInstance()->reset();
        scene = nullptr;
        ProfileHarness::TearDown();
    }

    /// The random seed of the test.
    virtual uint64_t seed() const { return 11; }

    /// Makes a Classic game screen of `startBonus` (or the tutorial), runs it in place of the
    /// running screen and runs one frame. Its board, or null when the screen cannot be made.
    ClassicGame* createBoard(int startBonus = 0, bool tutorial = false) {
        screen = tutorial ? GamePlayScene::createTutorialScene() : GamePlayScene::createClassicScene(startBonus);
        if (!screen) return nullptr;
        board = static_cast<ClassicGame*>(screen->GetGame());
        engine::Director::getInstance()->replaceScene(screen);
        tick();
        return board.get();
    }

    /// Makes a board as `createBoard()` does, lets it come to rest and clears it but for one block
    /// of `value` at (`row`, 0), which keeps the board from counting as cleared. False when the
    /// board cannot be made or does not come to rest.
    bool createQuietBoard(int row, int value) {
        if (!createBoard() || !settle()) return false;
        clearBoard();
        board->getSquare(row, 0)->InitialValue(value);
        return true;
    }

    /// The board owns `balls` balls and fires that many (twice that while the double ring runs).
    void setBalls(int balls) {
        board->setBaseBallCount(balls);
        board->ActiveDouble(board->getRing()->isDouble());
    }

    /// Runs `frames` frames of 1/60 s.
    static void tick(int frames = 1) { testing_support::tickFrames(frames); }

    /// Runs frames until `done` holds or `limit` frames have run; true when it held.
    static bool runUntil(const std::function<bool()>& done, int limit = 20000) {
        return testing_support::tickUntil(done, limit);
    }

    /// Runs frames until the board waits for an aim, or has stopped with its rows at rest; true
    /// when it does.
    bool settle(int limit = 20000) {
        return runUntil(
            [this] {
                int state = board->getState();
                return state == AIMING ||
                       (state == STOPPED && board->GetBlocksLayer()->getNumberOfRunningActions() == 0);
            },
            limit);
    }

    static float timeScale() { return engine::Director::getInstance()->getScheduler()->getTimeScale(); }

    /// The board point `distance` design units from the launcher in direction `degrees`.
    engine::Vec2 aimPoint(float degrees, float distance = 400.0f) const {
        float radians = degrees * engine::PI / 180.0f;
        return board->GetStartBall()->getPosition() + engine::Vec2(std::cos(radians), std::sin(radians)) * distance;
    }

    void touchDown(engine::Vec2 boardPoint) { dispatcher()->dispatchTouchBegan(0, board->convertToWorldSpace(boardPoint)); }
    void touchMove(engine::Vec2 boardPoint) { dispatcher()->dispatchTouchMoved(0, board->convertToWorldSpace(boardPoint)); }
    void touchUp(engine::Vec2 boardPoint) { dispatcher()->dispatchTouchEnded(0, board->convertToWorldSpace(boardPoint)); }

    /// Drags from the launcher towards `degrees` and lets go there.
    void shoot(float degrees) {
        engine::Vec2 point = aimPoint(degrees);
        touchDown(point);
        tick();
        touchUp(point);
    }

    /// Shoots towards `degrees` and plays the turn out; true when the board aims again.
    bool playTurn(float degrees) {
        shoot(degrees);
        return settle() && board->getState() == AIMING;
    }

    /// Empties the grid and takes every pickup and icon off the board.
    void clearBoard() {
        for (int row = 0; row < ClassicGame::ROWS; ++row) {
            for (int col = 0; col < ClassicGame::COLUMNS; ++col) board->getSquare(row, col)->ResetValue();
        }
        for (engine::Node* layer : {board->getBallItemLayer(), board->getCoinLayer()}) layer->removeAllChildren();
        for (int row = 0; row < ClassicGame::ROWS; ++row) {
            for (int col = 0; col < ClassicGame::COLUMNS; ++col) board->getSquare(row, col)->SetItem(nullptr);
        }
        board->getDoubleIcon()->setVisible(false);
        board->getTrajectoryIcon()->setVisible(false);
    }

    /// The values of the grid, row 0 first.
    std::vector<std::vector<int>> gridValues() const {
        std::vector<std::vector<int>> grid(ClassicGame::ROWS, std::vector<int>(ClassicGame::COLUMNS));
        for (int row = 0; row < ClassicGame::ROWS; ++row) {
            for (int col = 0; col < ClassicGame::COLUMNS; ++col) grid[row][col] = board->getSquare(row, col)->GetValue();
        }
        return grid;
    }

    /// Number of blocks in `row`.
    int blocksInRow(int row) const {
        int count = 0;
        for (int col = 0; col < ClassicGame::COLUMNS; ++col) count += board->getSquare(row, col)->GetValue() > 0;
        return count;
    }

    /// The cells of the active pickups of `layer`.
    static std::vector<ClassicSave::Cell> pickupCells(engine::Node* layer) {
        std::vector<ClassicSave::Cell> cells;
        for (const auto& node : layer->getChildren()) {
            auto* item = static_cast<Item*>(node.get());
            if (item->IsActive()) cells.push_back({item->GetRow(), item->GetCol()});
        }
        return cells;
    }

    /// The square holding `icon`, or nothing.
    std::optional<ClassicSave::Cell> cellHolding(engine::Node* icon) const {
        for (int row = 0; row < ClassicGame::ROWS; ++row) {
            for (int col = 0; col < ClassicGame::COLUMNS; ++col) {
                if (board->getSquare(row, col)->GetItem() == icon) return ClassicSave::Cell{row, col};
            }
        }
        return std::nullopt;
    }

    /// A save at `level` with `balls` balls, the launcher at 640 and the blocks `values`
    /// ((row, col) → value); everything else empty.
    static ClassicSave makeSave(int level, int balls, const std::map<std::pair<int, int>, int>& values = {}) {
        ClassicSave save;
        save.startBallX = 640.0f;
        save.level = level;
        save.ball = balls;
        for (int row = 0; row < ClassicSave::ROWS; ++row) {
            for (int col = 0; col < ClassicSave::COLUMNS; ++col) {
                auto it = values.find({row, col});
                int value = it == values.end() ? 0 : it->second;
                save.squares.push_back({{"val", value}, {"init", value}, {"type", 1}});
            }
        }
        return save;
    }

    static int storeInt(const char* key) { return engine::UserDefault::getInstance()->getIntegerForKey(key, 0); }
    static engine::ValueMap readFile(const char* name) {
        return engine::FileUtils::getInstance()->getValueMapFromFile(ClassicSave::pathOf(name));
    }

    /// Records the analytics events and leaderboard scores the game sends.
    void recordPlatformCalls() {
        recordSentEvents(&events);
        engine::PlatformRegistry::getInstance().registerMethod(
            GameServicesHelper::CLASS_PATH, "sSubmitScore", "(JLjava/lang/String;)V", [this](const engine::ValueVector& args) {
                scores.push_back({args.at(1).asString(), args.at(0).asInt64()});
                return engine::Value();
            });
    }

    /// How many times `event` was sent.
    int countOf(const SentEvent& event) const { return static_cast<int>(std::count(events.begin(), events.end(), event)); }

    static engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<GamePlayScene> screen;
    engine::RefPtr<ClassicGame> board;
    std::vector<SentEvent> events;
    std::vector<std::pair<std::string, int64_t>> scores;
};
