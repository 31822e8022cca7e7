/*
 * Runs the game against a steady clock: each round handles events, ticks by the measured time,
 * presents, and sleeps when presenting does not keep the pace.
 */
#include "FrameLoop.hpp"

#include "Window.hpp"
#include "WindowEvents.hpp"

#include "engine/core/Director.hpp"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

std::chrono::duration<double> seconds(double value) { return std::chrono::duration<double>(value); }

} // namespace

void FrameLoop::runLive(Window& window, WindowEvents& events, std::optional<float> interval) {
    engine::Director* director = engine::Director::getInstance();
    auto frameInterval = [&] { return interval.value_or(director->getAnimationInterval()); };
    // Set one interval back, so the first frame gets about a normal frame time instead of nearly
    // 0.
    Clock::time_point previous = Clock::now() - std::chrono::duration_cast<Clock::duration>(seconds(frameInterval()));

    while (!director->isEnding()) {
        bool stopped = !director->isAnimating();
        if (!events.pump(stopped)) break;
        if (stopped) {
            // Time in the background is not game time.
            previous = Clock::now();
            continue;
        }
        Clock::time_point start = Clock::now();
        float dt = std::chrono::duration<float>(start - previous).count();
        previous = start;
        director->tick(std::clamp(dt, 0.0f, MAX_FRAME_TIME));
        window.present();

        // Read after the tick, so an interval changed during it already counts for this frame.
        float target = frameInterval();
        if (!window.swapKeepsPace(target) || window.isMinimized()) {
            // The deadline runs from the frame's start: 5 ms of work in a 16 ms frame leaves 11 ms
            // of sleep.
            std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(seconds(target)));
        }
    }
}
