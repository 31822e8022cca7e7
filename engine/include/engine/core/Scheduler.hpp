#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

/// Runs per-frame updates and timed callbacks for targets (any object address; nodes use
/// themselves). Every time it hands out is the frame time multiplied by the global time scale.
/// Targets can be paused and resumed as a whole. Scheduling and unscheduling from inside a
/// callback is safe: a callback unscheduled during a frame is not called again, and one scheduled
/// during a frame first runs in the next. `performFunctionInMainThread` is the only thread-safe
/// entry; everything else belongs to the main thread.
class Scheduler {
public:
    /// A per-frame or timed callback; receives the elapsed time, seconds (already scaled).
    using Callback = std::function<void(float dt)>;

    /// `repeat` value for a timer that never stops.
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX;
    /// Priority of the engine's own per-frame work (the actions), run before every other update.
    static constexpr int PRIORITY_SYSTEM = INT_MIN;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Calls `callback` every frame for `target`, lower `priority` first (equal ones in order of
    /// scheduling). Replaces the target's previous per-frame callback. With `paused`, the target is
    /// paused (it stays paused if it already was).
    void scheduleUpdate(const void* target, int priority, bool paused, Callback callback);
    /// Stops the per-frame callback of `target`.
    void unscheduleUpdate(const void* target);
    /// Calls `callback` for `target` after `delay` seconds and then every `interval` seconds
    /// (every frame when 0), `repeat` + 1 times in all (`REPEAT_FOREVER` for ever). A timer with the
    /// same target and key is updated in place. Time left over after a call is carried over, so a
    /// timer fires on the right frame at any frame time, several times in one long frame if due.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    /// Calls `callback` for `target` every `interval` seconds for ever (every frame when 0).
    void schedule(Callback callback, const void* target, float interval, bool paused, const std::string& key);
    /// Stops the timer of `target` called `key`.
    void unschedule(const std::string& key, const void* target);
    /// True when `target` has a live timer called `key`.
    bool isScheduled(const std::string& key, const void* target) const;
    /// Stops the per-frame callback and every timer of `target`, and forgets its pause.
    void unscheduleAllForTarget(const void* target);

    /// Pauses the updates and timers of `target` (also the ones scheduled later).
    void pauseTarget(const void* target);
    /// Resumes the updates and timers of `target`.
    void resumeTarget(const void* target);
    /// True while `target` is paused.
    bool isTargetPaused(const void* target) const;

    /// Sets the global time scale (1 normal, 3 three times as fast; negative values count as 0).
    void setTimeScale(float timeScale);
    /// The global time scale.
    float getTimeScale() const { return _timeScale; }

    /// Runs one frame of `dt` seconds (unscaled): the per-frame updates by priority, then the timers.
    void update(float dt);

    /// Queues `function` to run on the main thread at the start of the next frame. Thread-safe.
    void performFunctionInMainThread(std::function<void()> function);
    /// Runs the queued functions, in the order they were queued (the director calls it each frame).
    void runFunctionsFromOtherThreads();

    /// Drops every update, timer, pause and queued function and sets the time scale back to 1.
    void reset();

private:
    struct UpdateEntry {
        const void* target;
        int priority;
        Callback callback;
        bool removed = false;
    };
    struct Timer {
        const void* target;
        std::string key;
        Callback callback;
        float interval;
        float delay;
        unsigned repeat;
        double elapsed = 0.0;
        bool waitingForDelay;
        unsigned timesExecuted = 0;
        bool removed = false;
    };

    void insertUpdate(std::unique_ptr<UpdateEntry> entry);
    void runUpdates(float dt);
    void runTimers(float dt, size_t count);
    void advanceTimer(Timer& timer, float dt);
    bool fireTimer(Timer& timer, float dt);
    Timer* findTimer(const std::string& key, const void* target) const;
    void compact();

    std::vector<std::unique_ptr<UpdateEntry>> _updates;  // sorted by priority, stable
    std::vector<std::unique_ptr<UpdateEntry>> _pendingUpdates;
    std::unordered_map<const void*, UpdateEntry*> _updateByTarget;
    std::vector<std::unique_ptr<Timer>> _timers;  // in order of scheduling
    std::unordered_set<const void*> _paused;
    float _timeScale = 1.0f;
    bool _updating = false;
    bool _removedSome = false;  // entries flagged but not yet erased

    std::mutex _queueMutex;
    std::vector<std::function<void()>> _queue;
};

} // namespace engine
