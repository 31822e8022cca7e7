#pragma once

// Hundred-balls rounds on a game screen, headless, on a fresh install: the screen fixture's set-up
// (assets, 720 × 1280, seeded random, frames of 1/60 s, recorded events) with the leaderboard
// recorded too. A round is opened as the bet popup opens it: the bet, the screen, then the stake.

#include "support/ui/ScreenFixture.hpp"

#include "board/Ball.hpp"
#include "board/BallsManager.hpp"
#include "board/Square.hpp"
#include "economy/QuestCounters.hpp"
#include "modes/hundred/HundredBallsGame.hpp"
#include "modes/hundred/HundredRound.hpp"
#include "platform/GameServicesHelper.hpp"
#include "ui/HundredBallsBetPopup.hpp"
#include "ui/HundredBallsOverPopup.hpp"

#include "engine/core/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"

#include <cmath>
#include <utility>
#include <vector>

class HundredFixture : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        engine::PlatformRegistry::getInstance().registerMethod(
            GameServicesHelper::CLASS_PATH, "sSubmitScore", "(JLjava/lang/String;)V", [this](const engine::ValueVector& args) {
                scores.emplace_back(args.at(1).asString(), args.at(0).asInt64());
                return engine::Value();
            });
        HundredBallsGame::setMapChoice(std::nullopt);
    }

    void TearDown() override {
        HundredBallsGame::setMapChoice(std::nullopt);
        ScreenFixture::TearDown();
    }

    /// A plain screen on show, as the menu would be.
    void runPlainScreen() {
        plain = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(plain);
        tick();
    }

    /// With `coins` coins, a round at `bet` on map `map` opened as the bet popup does, its board on
    /// show (one frame ticked); null when it did not open.
    HundredBallsGame* openRound(int bet, int map = 9, int64_t coins = 1000) {
        setCoins(coins);
        HundredBallsGame::setMapChoice(map);
        if (!engine::Director::getInstance()->getRunningScene()) runPlainScreen();
        if (!HundredBallsBetPopup::startRound(bet)) return nullptr;
        tick();
        return game();
    }

    /// The Hundred-balls board on show, or null.
    static HundredBallsGame* game() {
        auto* board = dynamic_cast<HundredBallsGame*>(BaseGame::current());
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        return board && board->getScene() == running ? board : nullptr;
    }

    /// Runs frames until `board` waits for the aim.
    static bool waitForAim(HundredBallsGame* board) {
        return testing_support::tickUntil([board] { return board->getState() == AIMING; }, 600);
    }

    /// A press and release `degrees` from the launcher of `board`.
    static void shoot(HundredBallsGame* board, float degrees) {
        float radians = degrees * engine::PI / 180.0f;
        engine::Vec2 point = board->GetStartBall()->getPosition() + engine::Vec2(std::cos(radians), std::sin(radians)) * 300.0f;
        engine::Vec2 world = board->convertToWorldSpace(point);
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        dispatcher->dispatchTouchBegan(0, world);
        tick();
        dispatcher->dispatchTouchEnded(0, world);
    }

    /// Runs frames until the volley of `board` is over (at most `limit` frames).
    static bool finishVolley(HundredBallsGame* board, int limit = 60 * 600) {
        return testing_support::tickUntil([board] { return board->getState() == FINISHED; }, limit);
    }

    /// The balance as the next launch reads it.
    static int64_t storedBalance() {
        return std::strtoll(deciphered(GameParams::TOTAL_COIN_KEY).c_str(), nullptr, 10);
    }

    engine::RefPtr<engine::Scene> plain;
    std::vector<std::pair<std::string, int64_t>> scores;
};
