/*
 * Steps a scheduler by hand with fixed frame times and checks when its callbacks run. Per-frame
 * updates go by priority, timers by interval, delay and repeat count, and functions posted from
 * other threads wait in a queue that is drained separately. Callbacks belong to a target, an
 * address used as a key, and pausing or unscheduling a target affects its update and its timers
 * together. Further tests change the schedule from inside a callback.
 */
#include "engine/core/Scheduler.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using engine::Scheduler;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

void run(Scheduler& scheduler, int frames, float dt = FRAME) {
    for (int i = 0; i < frames; ++i) scheduler.update(dt);
}

// Distinct target addresses.
int targets[8];

} // namespace

TEST(Scheduler, UpdatesRunByPriorityThenOrderOfScheduling) {
    Scheduler scheduler;
    std::vector<std::string> order;
    // Priorities run from low to high, so -3 comes before 5, and equal ones keep their order of
    // scheduling. PRIORITY_SYSTEM comes ahead of them all.
    scheduler.scheduleUpdate(&targets[0], 5, false, [&](float) { order.push_back("p5"); });
    scheduler.scheduleUpdate(&targets[1], -3, false, [&](float) { order.push_back("p-3"); });
    scheduler.scheduleUpdate(&targets[2], 5, false, [&](float) { order.push_back("p5 later"); });
    scheduler.scheduleUpdate(&targets[3], Scheduler::PRIORITY_SYSTEM, false, [&](float) { order.push_back("system"); });
    scheduler.update(FRAME);
    EXPECT_EQ(order, (std::vector<std::string>{"system", "p-3", "p5", "p5 later"}));

    // Scheduling again replaces the target's callback and moves it to its new priority.
    order.clear();
    // A target has one update, so "p5" is gone rather than called as well.
    scheduler.scheduleUpdate(&targets[0], -10, false, [&](float) { order.push_back("p-10"); });
    scheduler.update(FRAME);
    EXPECT_EQ(order, (std::vector<std::string>{"system", "p-10", "p-3", "p5 later"}));
}

TEST(Scheduler, IntervalTimerFiresOnTheRightFrames) {
    struct Case {
        float interval, delay;
        unsigned repeat;
        int frames;
        // Frame numbers counted from 1, at 60 frames per second.
        std::vector<int> expectedFrames;
    };
    // In the third row the delay of 0.25 s ends on frame 15 and the interval of 1 s adds 60
    // frames, giving 75. The first row is long on purpose: 3600 additions of a rounded 1/60 must
    // still land on the exact frame.
    const Case cases[] = {
        {60.0f, 0.0f, Scheduler::REPEAT_FOREVER, 7300, {3600, 7200}},
        {0.5f, 0.0f, 2, 200, {30, 60, 90}},             // repeat 2: three calls in all
        {1.0f, 0.25f, 1, 200, {15, 75}},                // first after the delay, then every interval
        {0.0f, 0.0f, 2, 10, {1, 2, 3}},                 // interval 0: every frame
        {0.0f, 0.1f, 0, 30, {6}},                       // once after a delay
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "interval " << c.interval << " delay " << c.delay);
        Scheduler scheduler;
        std::vector<int> fired;
        int frame = 0;
        // The frame counter is captured by reference, so the callback records the value the loop
        // below has reached. The loop must therefore use this variable and not one of its own.
        scheduler.schedule([&](float) { fired.push_back(frame); }, &targets[0], c.interval, c.repeat, c.delay, false, "t");
        for (frame = 1; frame <= c.frames; ++frame) scheduler.update(FRAME);
        EXPECT_EQ(fired, c.expectedFrames);
        // A timer with a finite count takes itself off after its last call; one that repeats
        // forever stays.
        EXPECT_EQ(scheduler.isScheduled("t", &targets[0]), c.repeat == Scheduler::REPEAT_FOREVER);
    }
}

TEST(Scheduler, LongFramesFireATimerSeveralTimesAndCarryTheRest) {
    Scheduler scheduler;
    int calls = 0;
    float received = 0.0f;
    scheduler.schedule([&](float dt) { ++calls; received += dt; }, &targets[0], 0.1f, false, "t");
    // 0.35 s holds three intervals of 0.1 s and leaves 0.05 s. Each call receives its interval and
    // not the frame time, so the sum is 0.3.
    scheduler.update(0.35f);
    EXPECT_EQ(calls, 3);
    EXPECT_NEAR(received, 0.3f, 1e-5f);
    scheduler.update(0.05f);  // 0.05 carried + 0.05 = one more interval
    EXPECT_EQ(calls, 4);
}

TEST(Scheduler, TimeScaleMultipliesEveryUpdateAndTimer) {
    Scheduler scheduler;
    float updateTime = 0.0f;
    int timerCalls = 0;
    scheduler.scheduleUpdate(&targets[0], 0, false, [&](float dt) { updateTime += dt; });
    scheduler.schedule([&](float) { ++timerCalls; }, &targets[1], 1.0f, false, "t");
    scheduler.setTimeScale(3.0f);
    // 60 frames at three times the speed make 3 s: three calls of the one-second timer.
    run(scheduler, 60);
    EXPECT_NEAR(updateTime, 3.0f, 1e-4f);
    EXPECT_EQ(timerCalls, 3);
    // A negative scale becomes 0, which stops time, so the next 60 frames add no call.
    scheduler.setTimeScale(-1.0f);
    EXPECT_EQ(scheduler.getTimeScale(), 0.0f);
    run(scheduler, 60);
    EXPECT_EQ(timerCalls, 3);
}

TEST(Scheduler, PausedTargetsSkipUpdatesAndTimersUntilResumed) {
    Scheduler scheduler;
    int updates = 0, timer = 0, other = 0;
    scheduler.scheduleUpdate(&targets[0], 0, true, [&](float) { ++updates; });
    // Scheduled as not paused, but on a target that already is, and the pause of the target wins.
    scheduler.schedule([&](float) { ++timer; }, &targets[0], 0.0f, false, "t");
    scheduler.scheduleUpdate(&targets[1], 0, false, [&](float) { ++other; });
    run(scheduler, 3);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(timer, 0) << "the pause covers timers scheduled later";
    EXPECT_EQ(other, 3);
    // One call resumes the update and the timer. The three frames missed are not made up for: both
    // counters go to 2 with the next two frames.
    scheduler.resumeTarget(&targets[0]);
    run(scheduler, 2);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(timer, 2);
}

TEST(Scheduler, CallbacksMayScheduleAndUnscheduleDuringAFrame) {
    Scheduler scheduler;
    std::vector<std::string> calls;
    scheduler.scheduleUpdate(&targets[0], 0, false, [&](float) {
        calls.push_back("a");
        scheduler.unscheduleUpdate(&targets[1]);  // a later one: not called this frame
        scheduler.unscheduleUpdate(&targets[0]);  // itself
        // Priority -1 would place this before the running callback, but anything scheduled during
        // a frame starts with the next one.
        scheduler.scheduleUpdate(&targets[2], -1, false, [&](float) { calls.push_back("new"); });
        scheduler.schedule([&](float) { calls.push_back("timer"); }, &targets[3], 0.0f, false, "t");
    });
    scheduler.scheduleUpdate(&targets[1], 1, false, [&](float) { calls.push_back("b"); });
    scheduler.update(FRAME);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    scheduler.update(FRAME);
    // "a" took itself off in the first frame. Updates run before timers, so "new" precedes
    // "timer".
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "new", "timer"}));
}

TEST(Scheduler, TimerMayRescheduleItsOwnKeyFromItsLastCall) {
    Scheduler scheduler;
    int first = 0, second = 0;
    scheduler.schedule(
        [&](float) {
            ++first;
            // Uses the key of the timer that is just making its last call. When the old timer is
            // then taken off, it must not take the new one with it.
            scheduler.schedule([&](float) { ++second; }, &targets[0], 0.0f, 0, 0.5f, false, "k");
        },
        &targets[0], 0.0f, 0, 0.5f, false, "k");
    // 30 frames are 0.5 s, so each timer takes one run of 30. The second counts its delay from the
    // first one's call and not from the beginning.
    run(scheduler, 30);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    run(scheduler, 30);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(scheduler.isScheduled("k", &targets[0]));
}

TEST(Scheduler, UnscheduleAllForTargetLeavesOthers) {
    Scheduler scheduler;
    int mine = 0, theirs = 0;
    scheduler.scheduleUpdate(&targets[0], 0, false, [&](float) { ++mine; });
    scheduler.schedule([&](float) { ++mine; }, &targets[0], 0.0f, false, "a");
    // Same key as above but another target: keys count per target, so this timer must survive.
    scheduler.schedule([&](float) { ++theirs; }, &targets[1], 0.0f, false, "a");
    scheduler.pauseTarget(&targets[0]);
    scheduler.unscheduleAllForTarget(&targets[0]);
    // Unscheduling also lifts the pause, so a later use of the same address does not start out
    // paused.
    EXPECT_FALSE(scheduler.isTargetPaused(&targets[0]));
    run(scheduler, 2);
    EXPECT_EQ(mine, 0);
    EXPECT_EQ(theirs, 2);
}

TEST(Scheduler, FunctionsFromOtherThreadsRunInOrderOnTheMainThread) {
    Scheduler scheduler;
    std::vector<int> seen;
    std::atomic<int> posted{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&scheduler, &seen, &posted, t] {
            for (int i = 0; i < 100; ++i) {
                // Each number tells its thread and its place: thread 2's sixth is 2005.
                scheduler.performFunctionInMainThread([&seen, t, i] { seen.push_back(t * 1000 + i); });
                ++posted;
            }
        });
    }
    // After the joins all 400 functions are queued. The list itself needs no lock, because just
    // the draining thread writes to it.
    for (std::thread& thread : threads) thread.join();
    EXPECT_TRUE(seen.empty()) << "nothing runs until the main thread drains the queue";
    scheduler.runFunctionsFromOtherThreads();
    ASSERT_EQ(seen.size(), 400u);
    // Each thread's functions keep their order.
    for (int t = 0; t < 4; ++t) {
        // How the threads interleave is not fixed, so the check follows one thread at a time and
        // wants its numbers to rise.
        int last = -1;
        for (int value : seen) {
            if (value / 1000 != t) continue;
            EXPECT_GT(value % 1000, last);
            last = value % 1000;
        }
    }
    // A queued function may queue another: it runs at the next drain.
    scheduler.performFunctionInMainThread([&] { scheduler.performFunctionInMainThread([&] { seen.push_back(-1); }); });
    // This drain runs what was queued when it began. If it also took on new entries, a function
    // that queues itself again would keep it going forever.
    scheduler.runFunctionsFromOtherThreads();
    EXPECT_EQ(seen.size(), 400u);
    scheduler.runFunctionsFromOtherThreads();
    EXPECT_EQ(seen.back(), -1);
}

TEST(Scheduler, ResetDropsEverything) {
    Scheduler scheduler;
    int calls = 0;
    scheduler.scheduleUpdate(&targets[0], 0, false, [&](float) { ++calls; });
    scheduler.schedule([&](float) { ++calls; }, &targets[0], 0.0f, false, "a");
    scheduler.performFunctionInMainThread([&] { ++calls; });
    scheduler.setTimeScale(2.0f);
    scheduler.pauseTarget(&targets[1]);
    scheduler.reset();
    // Gives the function queued before the reset its chance to run, so a count of 0 shows that the
    // queue was emptied too.
    scheduler.runFunctionsFromOtherThreads();
    run(scheduler, 2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(scheduler.getTimeScale(), 1.0f);
    EXPECT_FALSE(scheduler.isTargetPaused(&targets[1]));
}
