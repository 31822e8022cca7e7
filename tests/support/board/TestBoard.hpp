#pragma once

// A small board for tests and benchmarks: the Classic grid (cells of 180 from (100, 180)),
// a volley fired along a given direction, the Classic landing rule and the idle time-out,
// and counters of what the board was told. Blocks and pickups are added by hand.

#include "board/Ball.hpp"
#include "board/BallItem.hpp"
#include "board/BallsManager.hpp"
#include "board/BaseGame.hpp"
#include "board/BoardPhysics.hpp"
#include "board/BoardTag.hpp"
#include "board/CoinItem.hpp"
#include "board/Square.hpp"
#include "profile/GameParams.hpp"

#include "engine/scene/Label.hpp"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

class TestBoard : public BaseGame {
public:
    enum class Phase { AIMING, SHOOTING, DONE };

    static engine::RefPtr<TestBoard> create() {
        engine::RefPtr<TestBoard> board(new TestBoard());
        if (!board->initBoard()) return nullptr;
        board->scheduleUpdate();
        return board;
    }

    /// Fires a volley of the volley size along `direction` (normalised here) when the aim is
    /// valid; false (nothing fired) otherwise.
    bool shoot(engine::Vec2 direction) {
        if (!isAimAngleValid(direction)) return false;
        startVolley(direction.getNormalized());
        phase = Phase::SHOOTING;
        return true;
    }

    /// Fires one ball at once from `position` along `direction` (counted as not yet returned).
    Ball* launch(engine::Vec2 position, engine::Vec2 direction) {
        Ball* ball = BallsManager::getInstance()->getAvailableBall(1.0f);
        if (!ball) return nullptr;
        ++_ballsNotReturned;
        phase = Phase::SHOOTING;
        ball->Shoot(position, direction.getNormalized(), 0);
        return ball;
    }

    /// A block of the kind `T` (a square, a brick) of `value` at (row, col) with its label in the
    /// labels layer; null when it cannot be made.
    template <typename T>
    T* addBlock(int row, int col, int value, engine::Size size) {
        auto label = engine::Label::createWithTTF("0", GameParams::NUMBER_FONT_NAME, 60.0f);
        auto block = T::create(this, size, label.get());
        if (!block) return nullptr;
        if (label) GetLabelsLayer()->addChild(label);
        block->MoveAndShowAtCell(row, col);
        block->InitialValue(value);
        GetBlocksLayer()->addChild(block);
        return block.get();
    }
    /// A square of `value` at (row, col) with its label in the labels layer.
    Square* addSquare(int row, int col, int value, engine::Size size = {160.0f, 160.0f}) {
        return addBlock<Square>(row, col, value, size);
    }

    void ReduceBall() override {
        ++ballsHome;
        if (_ballsNotReturned-- != 1) return;
        phase = Phase::DONE;
        ++volleysEnded;
    }
    void Pause() override { ++pauses; }
    void Resume() override { ++resumes; }
    void Replay() override { ++replays; }
    void fixedUpdate() override {
        ++fixedSteps;
        if (phase != Phase::SHOOTING) return;
        fireDueBall();
        stepWorld();
        if (countIdleStep()) {
            ++idleEnds;
            _ballsNotReturned = 1;
            ReduceBall();
        }
    }
    void onHit() override { ++hits; }
    void onShoot() override {
        ++shots;
        shootNextBall(1.0f);
    }
    engine::Vec2 CellToPixel(int row, int col) override { return {100.0f + 180.0f * col, 180.0f + 180.0f * row}; }
    engine::Vec2 PixelToCell(engine::Vec2 p) override {
        return {static_cast<float>(static_cast<int>((p.y - 180.0f + 90.0f) / 180.0f)),
                static_cast<float>(static_cast<int>((p.x - 100.0f + 90.0f) / 180.0f))};
    }
    void ballContact(Ball* ball, engine::Node* other) override {
        ++contacts;
        lastContact = {ball, other};
        lastContactCentre = ball->getCentre();
        if (other->getTag() == TAG_FLOOR && ball->getVelocity().y < 0.0f && _ballsNotReturned == _volleySize) {
            showEndBall(ball->getCentre().x * BoardPhysics::PTM_RATIO);
            ++markerPlacements;
        }
        switch (other->getTag()) {
        case TAG_COIN: {
            auto* coin = static_cast<CoinItem*>(other);
            if (!coin->IsActive()) return;
            ++coins;
            coin->Destroy();
            return;
        }
        case TAG_BALL_ITEM: {
            auto* item = static_cast<BallItem*>(other);
            if (!item->IsActive()) return;
            ++ballsGained;
            item->Drop();
            return;
        }
        default:
            ball->BeginContact(other);
        }
    }

    // The test board ends its volleys itself (`ReduceBall`) and has no rows.
    void onVolleyEnded() override {}
    int lastRow() const override { return -1; }

    void AddPowerUpsNumber() override { ++powerUpsReleased; }
    void BomActive(int row, int col) override { bombs.push_back({row, col}); }
    void ActiveDouble(bool active) override { doubleStates.push_back(active); }
    void ActiveTrajectory(bool active) override { trajectoryStates.push_back(active); }

    void setBallsNotReturned(int n) { _ballsNotReturned = n; }

    Phase phase = Phase::AIMING;
    int fixedSteps = 0;
    int shots = 0;
    int hits = 0;
    int ballsHome = 0;
    int volleysEnded = 0;
    int idleEnds = 0;
    int contacts = 0;
    /// The ball and the piece of the last contact heard.
    std::pair<Ball*, engine::Node*> lastContact{nullptr, nullptr};
    /// Where that ball's centre was when it touched, metres.
    b2Vec2 lastContactCentre{0.0f, 0.0f};
    int markerPlacements = 0;
    int coins = 0;
    int ballsGained = 0;
    int pauses = 0;
    int resumes = 0;
    int replays = 0;
    int powerUpsReleased = 0;
    std::vector<std::pair<int, int>> bombs;
    std::vector<bool> doubleStates;
    std::vector<bool> trajectoryStates;

private:
    TestBoard() = default;
};
