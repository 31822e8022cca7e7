/*
 * Calls per-frame updates and keyed timers, and runs functions handed over from other threads.
 * update() scales the time, runs the updates in order of priority and then the timers. While it
 * runs, entries are only flagged as removed and new updates wait in a pending list, so the lists
 * being walked keep their positions; compact() then merges and erases. Pausing works per target,
 * on its update and its timers together. Only the function queue is locked; the rest is for a
 * single thread.
 */
#include "engine/core/Scheduler.hpp"

#include "engine/EngineConfig.hpp"

#include <algorithm>

namespace engine {

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// --- per-frame updates ---------------------------------------------------------------------

void Scheduler::scheduleUpdate(const void* target, int priority, bool paused, Callback callback) {
    // A target has at most one update; scheduling again replaces it.
    unscheduleUpdate(target);
    if (paused) _paused.insert(target);
    auto entry = std::make_unique<UpdateEntry>(UpdateEntry{target, priority, std::move(callback)});
    _updateByTarget[target] = entry.get();
    if (_updating) {
        _pendingUpdates.push_back(std::move(entry));
    } else {
        insertUpdate(std::move(entry));
    }
}

void Scheduler::insertUpdate(std::unique_ptr<UpdateEntry> entry) {
    // Lower priorities run first, and equal ones in the order they were scheduled.
    auto at = std::upper_bound(_updates.begin(), _updates.end(), entry->priority,
                               [](int priority, const auto& e) { return priority < e->priority; });
    _updates.insert(at, std::move(entry));
}

void Scheduler::unscheduleUpdate(const void* target) {
    auto found = _updateByTarget.find(target);
    if (found == _updateByTarget.end()) return;
    found->second->removed = true;
    // Forgotten at once, so the target can be scheduled again within the same frame while the
    // flagged entry waits for erasure.
    _updateByTarget.erase(found);
    _removedSome = true;
    if (!_updating) compact();
}

// --- timers --------------------------------------------------------------------------------

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    // Passing false doesn't resume a target that is already paused.
    if (paused) _paused.insert(target);
    interval = std::max(interval, 0.0f);
    delay = std::max(delay, 0.0f);
    if (Timer* timer = findTimer(key, target)) {
        // Restarts the existing timer in its place, with its count and elapsed time back at zero.
        timer->callback = std::move(callback);
        timer->interval = interval;
        timer->delay = delay;
        timer->repeat = repeat;
        timer->elapsed = 0.0;
        timer->waitingForDelay = delay > 0.0f;
        timer->timesExecuted = 0;
        return;
    }
    _timers.push_back(std::make_unique<Timer>(
        Timer{target, key, std::move(callback), interval, delay, repeat, 0.0, delay > 0.0f}));
}

void Scheduler::schedule(Callback callback, const void* target, float interval, bool paused, const std::string& key) {
    schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0.0f, paused, key);
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
    for (const auto& timer : _timers) {
        // A flagged timer counts as gone, so its key is free again.
        if (!timer->removed && timer->target == target && timer->key == key) return timer.get();
    }
    return nullptr;
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    Timer* timer = findTimer(key, target);
    if (!timer) return;
    timer->removed = true;
    _removedSome = true;
    if (!_updating) compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    unscheduleUpdate(target);
    for (auto& timer : _timers) {
        if (timer->target != target || timer->removed) continue;
        timer->removed = true;
        _removedSome = true;
    }
    // Forgets the pause too, so a later schedule for the same address can start unpaused.
    _paused.erase(target);
    if (!_updating) compact();
}

// --- pausing and time scale ----------------------------------------------------------------

void Scheduler::pauseTarget(const void* target) {
    _paused.insert(target);
}

void Scheduler::resumeTarget(const void* target) {
    _paused.erase(target);
}

bool Scheduler::isTargetPaused(const void* target) const {
    return _paused.count(target) != 0;
}

void Scheduler::setTimeScale(float timeScale) {
    // Negative scales become 0. Time then stands still, but updates and timers of interval 0 are
    // still called, with dt 0.
    _timeScale = std::max(timeScale, 0.0f);
}

// --- the frame -----------------------------------------------------------------------------

void Scheduler::update(float dt) {
    dt *= _timeScale;
    _updating = true;
    // Timers scheduled by this frame's updates wait for the next frame too.
    size_t timers = _timers.size();
    runUpdates(dt);
    runTimers(dt, timers);
    _updating = false;
    compact();
}

void Scheduler::runUpdates(float dt) {
    // Entries are stable in memory (unique_ptr) and only flagged while updating, so a callback
    // may schedule or unschedule anything, itself included.
    for (size_t i = 0, count = _updates.size(); i < count; ++i) {
        UpdateEntry& entry = *_updates[i];
        if (entry.removed || isTargetPaused(entry.target)) continue;
        entry.callback(dt);
    }
}

void Scheduler::runTimers(float dt, size_t count) {
    // Timers added during the frame sit beyond `count` and first run in the next one.
    for (size_t i = 0; i < count; ++i) {
        // The timer stays where it is in memory even if a callback adds timers and the vector
        // grows.
        Timer& timer = *_timers[i];
        if (timer.removed || isTargetPaused(timer.target)) continue;
        advanceTimer(timer, dt);
    }
}

// Adds the frame's time and fires once for each period that has passed, keeping the remainder.
// With interval 0.5 and dt 1.2 it fires twice, each time with 0.5, and carries 0.2 over. With a
// delay of 1, the first call comes after 1 second and receives 1.
void Scheduler::advanceTimer(Timer& timer, float dt) {
    if (timer.interval <= 0.0f && !timer.waitingForDelay) {
        fireTimer(timer, dt);
        return;
    }
    timer.elapsed += dt;
    while (!timer.removed) {
        double due = timer.waitingForDelay ? timer.delay : timer.interval;
        // The tolerance lets a timer fire when rounding leaves the sum a hair short of the due
        // time; the remainder, then negative, is raised to 0.
        if (timer.elapsed + EngineConfig::TIME_EPSILON < due) return;
        timer.elapsed = std::max(0.0, timer.elapsed - due);
        timer.waitingForDelay = false;
        if (!fireTimer(timer, static_cast<float>(due))) return;
        // A timer of interval 0 fires once per frame after its delay.
        if (timer.interval <= 0.0f) return;
    }
}

bool Scheduler::fireTimer(Timer& timer, float dt) {
    // repeat counts the calls after the first: 0 fires once, 2 fires three times.
    bool last = timer.repeat != REPEAT_FOREVER && timer.timesExecuted >= timer.repeat;
    ++timer.timesExecuted;
    // Marked before the call, so the callback may schedule a new timer under the same key.
    if (last) {
        timer.removed = true;
        _removedSome = true;
    }
    unsigned generation = timer.timesExecuted;
    timer.callback(dt);
    // A callback that rescheduled this timer in place restarted its count; stop this round.
    return !last && timer.timesExecuted == generation;
}

void Scheduler::compact() {
    for (auto& entry : _pendingUpdates) {
        // An entry may have been scheduled and unscheduled within the same frame.
        if (!entry->removed) insertUpdate(std::move(entry));
    }
    _pendingUpdates.clear();
    // Skipped unless something was flagged: nodes unschedule themselves on every destruction.
    if (!_removedSome) return;
    std::erase_if(_updates, [](const auto& e) { return e->removed; });
    std::erase_if(_timers, [](const auto& t) { return t->removed; });
    _removedSome = false;
}

// --- other threads -------------------------------------------------------------------------

void Scheduler::performFunctionInMainThread(std::function<void()> function) {
    std::lock_guard<std::mutex> lock(_queueMutex);
    _queue.push_back(std::move(function));
}

void Scheduler::runFunctionsFromOtherThreads() {
    std::vector<std::function<void()>> functions;
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        // Swapped out under the lock and run outside it, so a function may queue another one
        // without a deadlock; that one runs on the next call.
        functions.swap(_queue);
    }
    for (auto& function : functions) {
        if (function) function();
    }
}

void Scheduler::reset() {
    // Clears the lists outright instead of flagging, so it must not be called from a callback
    // during update().
    _updates.clear();
    _pendingUpdates.clear();
    _updateByTarget.clear();
    _timers.clear();
    _paused.clear();
    _removedSome = false;
    _timeScale = 1.0f;
    std::lock_guard<std::mutex> lock(_queueMutex);
    _queue.clear();
}

} // namespace engine
