#pragma once

// A game screen over the test board, drawn every frame by a renderer the test chooses (the null
// one, or GL), with what the shockwave tests look at: the board's rectangle on screen, a touch
// target inside the board, and the board's own delay.

#include "support/ui/ScreenFixture.hpp"

#include "effects/PostEffectNode.hpp"

#include "engine/actions/CallFunc.hpp"
#include "engine/actions/DelayTime.hpp"
#include "engine/actions/Sequence.hpp"
#include "engine/core/Touch.hpp"
#include "engine/render/Renderer.hpp"

#include <cmath>
#include <optional>

class ShockwaveFixture : public ScreenFixture {
protected:
    /// The quake keeps the board busy this long, seconds; its end is a delay on the board.
    static constexpr float QUAKE_DELAY = 1.2f;
    /// Where the touch target sits on the board, design units (a cell of the Classic grid).
    static constexpr engine::Vec2 TARGET_AT{460.0f, 900.0f};

    void TearDown() override {
        engine::Director::getInstance()->setRenderer(nullptr);
        ScreenFixture::TearDown();
    }

    /// A game screen drawn by `renderer` (which must outlive the test), with a few blocks and the
    /// touch target on the board. Fails the test when it cannot be built.
    GamePlayScene* openDrawnScreen(engine::Renderer& renderer, GameMode mode = GameMode::CLASSIC) {
        engine::Director::getInstance()->setRenderer(&renderer);
        if (!openScreen(mode)) return nullptr;
        board->addSquare(3, 1, 12);
        board->addSquare(4, 3, 250);
        board->addSquare(6, 5, 3);
        addTouchTarget();
        tick();
        return screen.get();
    }

    /// The rectangle `node` covers on screen, points.
    static engine::Rect screenRect(const engine::Node* node) {
        return node->getNodeToWorldTransform().apply(engine::Rect(engine::Vec2(), node->getContentSize()));
    }

    static ::testing::AssertionResult sameRect(const engine::Rect& actual, const engine::Rect& expected) {
        auto near = [](float a, float b) { return std::abs(a - b) < 0.01f; };
        if (near(actual.getMinX(), expected.getMinX()) && near(actual.getMinY(), expected.getMinY()) &&
            near(actual.size.width, expected.size.width) && near(actual.size.height, expected.size.height)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "[" << actual.getMinX() << ", " << actual.getMinY() << ", "
                                             << actual.size.width << ", " << actual.size.height << "], expected ["
                                             << expected.getMinX() << ", " << expected.getMinY() << ", "
                                             << expected.size.width << ", " << expected.size.height << "]";
    }

    /// Taps the screen point `point`; the point of the touch target it reached (its own points),
    /// or nothing when the target did not get it.
    std::optional<engine::Vec2> tapTarget(engine::Vec2 point) {
        reached.reset();
        tap(point);
        return reached;
    }

    /// Starts a delay of `QUAKE_DELAY` on the board, as the quake does; `delayEnded` when it is over.
    void startBoardDelay() {
        board->runAction(engine::Sequence::create(engine::DelayTime::create(QUAKE_DELAY),
                                                  engine::CallFunc::create([this] { delayEnded = true; })));
    }

    /// Frames until the shockwave is over; at most two seconds of them.
    void runUntilTheEffectEnds() {
        testing_support::tickUntil([this] { return !screen->isEffectPlaying(); }, 120);
    }

    /// A child of the board that takes the touches on its own 120 × 120 rectangle.
    engine::Node* target = nullptr;
    std::optional<engine::Vec2> reached;
    bool delayEnded = false;

private:
    void addTouchTarget() {
        engine::RefPtr<engine::Node> node = engine::Node::create();
        node->setContentSize(engine::Size(120.0f, 120.0f));
        node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        node->setPosition(TARGET_AT);
        board->addChild(node);
        target = node.get();
        engine::RefPtr<engine::EventListenerTouchOneByOne> listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            engine::Vec2 local = target->convertToNodeSpace(touch->getLocation());
            if (!engine::Rect(engine::Vec2(), target->getContentSize()).containsPoint(local)) return false;
            reached = local;
            return true;
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, target);
    }
};
