/*
 * Checks the actions that are built from others: sequences, spawns, repeats and speed changes. The
 * main concern is time: parts must end on the frame their durations add up to, and time left over
 * from one part must reach the next. Most tests run a composite on the fixture's node, step frames
 * of a sixtieth of a second and look at positions, opacity or callbacks; `framesUntil` counts the
 * frames until a callback sets a flag.
 */
#include "engine/actions/Actions.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/scene/Node.hpp"
#include "support/EngineFixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using testing_support::EngineFixture;

namespace {

class CompositeActionTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = runScene();
        node = Node::create();
        scene->addChild(node);
    }
    /// Frames ticked until `done` becomes true, at most `limit`.
    int framesUntil(const bool& done, int limit = 10000) {
        // `done` is a reference read again after each tick, so it must be the very variable that
        // the callback sets. The count starts at 1 because the flag is looked at after the frame.
        for (int frame = 1; frame <= limit; ++frame) {
            tick();
            if (done) return frame;
        }
        // Matches no expected frame, so running out of frames fails the comparison instead of
        // hanging the test.
        return -1;
    }
    RefPtr<Scene> scene;
    RefPtr<Node> node;
};

RefPtr<FiniteTimeAction> delay(float seconds) {
    return DelayTime::create(seconds);
}

} // namespace

TEST_F(CompositeActionTest, SequenceEndsOnTheFrameItsDurationsAddUpTo) {
    struct Case {
        std::vector<float> durations;
        int expectedFrame;
    };
    // The expected frame is the sum times 60: 2.5 and 0.7 make 3.2 s, frame 192. Tenths and thirds
    // are not exact as floats, yet their rounding must not move the end by a frame, and a part of
    // zero length must not cost one.
    const Case cases[] = {
        {{1.0f}, 60},
        {{0.5f, 0.5f}, 60},
        {{0.1f, 0.2f, 0.3f, 0.4f}, 60},
        {{1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f}, 60},
        {{0.25f, 0.0f, 0.25f}, 30},
        {{2.5f, 0.7f}, 192},
        {{10.0f}, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.durations.size() << " parts, frame " << c.expectedFrame);
        bool done = false;
        std::vector<RefPtr<FiniteTimeAction>> parts;
        for (float d : c.durations) parts.push_back(delay(d));
        parts.push_back(CallFunc::create([&] { done = true; }));
        node->runAction(Sequence::create(parts));
        EXPECT_EQ(framesUntil(done), c.expectedFrame);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(CompositeActionTest, SequenceHandsLeftOverTimeToTheNextAction) {
    node->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), MoveBy::create(0.2f, Vec2(0, 20))));
    tick(1, 0.15f);  // 0.1 s of the first move, 0.05 s of the second
    EXPECT_NEAR(node->getPositionX(), 10, 1e-4);
    // 0.05 s is a quarter of the second move's 0.2 s, hence 5 of its 20 points.
    EXPECT_NEAR(node->getPositionY(), 5, 1e-4);
    // Far longer than what is left, to show that the move stops at its end and does not overshoot.
    tick(1, 1.0f);
    EXPECT_NEAR(node->getPositionY(), 20, 1e-4);
}

TEST_F(CompositeActionTest, InstantActionsRunInTheirPlaceInTheOrder) {
    std::vector<std::string> calls;
    node->runAction(Sequence::create(CallFunc::create([&] { calls.push_back("first"); }), delay(0.5f),
                                     CallFunc::create([&] { calls.push_back("second"); }),
                                     CallFunc::create([&] { calls.push_back("third"); })));
    tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    // Frame 30 completes the half second, and both callbacks behind the delay run in that same
    // frame.
    tick(29);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(CompositeActionTest, SpawnRunsTogetherForTheLongestDuration) {
    bool done = false;
    node->runAction(Sequence::create(Spawn::create(MoveBy::create(0.5f, Vec2(10, 0)), RotateBy::create(1, 90), FadeOut::create(0.25f)),
                                     CallFunc::create([&] { done = true; })));
    // At 0.25 s the fade is complete and the half-second move is halfway.
    tick(15);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_NEAR(node->getPositionX(), 5, 1e-3);
    // The rotation is the longest part, so the spawn ends at frame 60, 45 after the 15 already
    // run.
    EXPECT_EQ(framesUntil(done), 45);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    EXPECT_NEAR(node->getRotation(), 90, 1e-3);
}

TEST_F(CompositeActionTest, RepeatRunsTheGivenNumberOfRounds) {
    int rounds = 0;
    bool done = false;
    // Three rounds of 0.25 s take 45 frames. Each round moves on from where the one before ended,
    // which adds up to 3 points.
    node->runAction(Sequence::create(Repeat::create(Sequence::create(MoveBy::create(0.25f, Vec2(1, 0)), CallFunc::create([&] { ++rounds; })), 3),
                                     CallFunc::create([&] { done = true; })));
    EXPECT_EQ(framesUntil(done), 45);
    EXPECT_EQ(rounds, 3);
    EXPECT_NEAR(node->getPositionX(), 3, 1e-4);
    EXPECT_EQ(Repeat::create(delay(1), 0), nullptr);
}

TEST_F(CompositeActionTest, RepeatForeverCarriesTimeAcrossRounds) {
    std::vector<uint64_t> roundFrames;
    // Numbered from 1: the frame being run when the round ends.
    uint64_t start = director().getTotalFrames();
    node->runAction(RepeatForever::create(Sequence::create(
        delay(0.1f), CallFunc::create([&] { roundFrames.push_back(director().getTotalFrames() - start + 1); }))));
    tick(60);
    // A round lasts exactly 6 frames. Dropping the remainder at the end of a round would let the
    // later numbers drift.
    EXPECT_EQ(roundFrames, (std::vector<uint64_t>{6, 12, 18, 24, 30, 36, 42, 48, 54, 60}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    // A long frame runs several rounds.
    roundFrames.clear();
    // 0.35 s holds three whole rounds of 0.1 s and part of a fourth, which has not reached its
    // callback.
    tick(1, 0.35f);
    EXPECT_EQ(roundFrames.size(), 3u);
}

TEST_F(CompositeActionTest, RepeatForeverOfAnInstantActionRunsOncePerFrame) {
    int calls = 0;
    // An instant action uses up no time, so repeating it until the frame's time is spent would
    // never finish; one round per frame is the limit.
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    tick(5);
    EXPECT_EQ(calls, 5);
}

TEST_F(CompositeActionTest, RepeatForeverPulseAlternatesFades) {
    node->runAction(RepeatForever::create(Sequence::create(FadeOut::create(1), FadeIn::create(1))));
    tick(60);
    EXPECT_EQ(node->getOpacity(), 0);
    tick(60);
    EXPECT_EQ(node->getOpacity(), 255);
    tick(15);
    // A quarter of the way into the next fade out, 255 × 0.75 is 191.25; the tolerance covers
    // rounding to a whole opacity.
    EXPECT_NEAR(node->getOpacity(), 191, 1);
}

TEST_F(CompositeActionTest, SpeedScalesTheTimeOfItsAction) {
    node->runAction(Speed::create(MoveBy::create(1, Vec2(60, 0)), 2));
    // 15 frames are 0.25 s, counted double as 0.5 s: half of the 60 points.
    tick(15);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    tick(15);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionTest, GlobalTimeScaleRunsActionsFaster) {
    bool done = false;
    node->runAction(Sequence::create(MoveBy::create(1, Vec2(90, 0)), CallFunc::create([&] { done = true; })));
    // At three times the speed, 10 frames count as half a second, so the move is at 45 of 90 and
    // needs 10 more.
    director().getScheduler()->setTimeScale(3.0f);
    tick(10);
    EXPECT_NEAR(node->getPositionX(), 45, 1e-3);
    EXPECT_EQ(framesUntil(done), 10);
}

TEST_F(CompositeActionTest, FactoriesRefuseEmptyOrNullParts) {
    // A missing or null part gives a null action, and `runAction` passes null back in the same
    // way.
    EXPECT_EQ(Sequence::create(std::vector<RefPtr<FiniteTimeAction>>{}), nullptr);
    EXPECT_EQ(Sequence::create(delay(1), RefPtr<FiniteTimeAction>()), nullptr);
    EXPECT_EQ(Spawn::create(std::vector<RefPtr<FiniteTimeAction>>{}), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(Speed::create(nullptr, 1), nullptr);
    EXPECT_EQ(node->runAction(nullptr), nullptr);
    // The same two delays add up in a sequence, while a spawn takes the longer one.
    EXPECT_FLOAT_EQ(Sequence::create(delay(1), delay(2))->getDuration(), 3.0f);
    EXPECT_FLOAT_EQ(Spawn::create(delay(1), delay(2))->getDuration(), 2.0f);
}
