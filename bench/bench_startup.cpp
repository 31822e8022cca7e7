// Start-up as a player waits for it: the whole program set up (files, profile, sprite sheets,
// sounds, fonts, the menu) up to its first drawn menu frame, headless and with GL (SDL's offscreen
// driver). Each run starts cold in a process forked for it, so that no cache of an earlier run
// helps; the time is taken inside it, the peak resident size of the process is reported too.
//
// Run with SDL_VIDEODRIVER=offscreen; the GL benchmark is skipped without a GL 3.3 context.

#include "support/TempFolder.hpp"

#include "CommandLine.hpp"
#include "Host.hpp"

#include "engine/core/Director.hpp"
#include "engine/render/Renderer.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

/// What one start in a child process measured.
struct StartRun {
    double seconds = 0;      ///< from before the host is made to the first frame drawn and finished
    double peakMiB = 0;      ///< the child's peak resident size
    bool ok = false;
};

/// Starts the game as `display` in a child process, up to its first drawn frame.
StartRun startOnce(HostOptions::Display display) {
    TempFolder folder;
    std::ofstream(folder.file("script.txt")) << "# the first frame is enough\n";
    HostOptions options;
    options.display = display;
    options.assetsDir = ORBOLO_BENCH_ASSETS;
    options.dataDir = folder.file("data");
    options.scriptPath = folder.file("script.txt");

    int channel[2];
    if (pipe(channel) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const auto start = std::chrono::steady_clock::now();
        std::ostringstream errors;
        int code = EXIT_FAILURE;
        {
            Host host(options);
            code = host.run(errors);
            // Waits for the frame to be drawn (the GL back end may still be at it).
            if (engine::Renderer* renderer = engine::Director::getInstance()->getRenderer()) renderer->readPixels();
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (write(channel[1], &seconds, sizeof seconds) != sizeof seconds) code = EXIT_FAILURE;
        }
        _exit(code);
    }
    close(channel[1]);
    StartRun run;
    const bool read = child > 0 && ::read(channel[0], &run.seconds, sizeof run.seconds) == sizeof run.seconds;
    close(channel[0]);
    int status = 0;
    rusage usage{};
    if (child <= 0 || wait4(child, &status, 0, &usage) != child) return {};
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes
    run.ok = read && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

void startToFirstFrame(benchmark::State& state, HostOptions::Display display) {
    double peak = 0;
    for (auto _ : state) {
        StartRun run = startOnce(display);
        if (!run.ok) {
            state.SkipWithError("the game did not start (for GL, run with SDL_VIDEODRIVER=offscreen)");
            return;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakMiB);
    }
    state.counters["peak_rss_mib"] = peak;
}

void BM_StartToFirstFrameHeadless(benchmark::State& state) { startToFirstFrame(state, HostOptions::Display::HEADLESS); }
BENCHMARK(BM_StartToFirstFrameHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_StartToFirstFrameGL(benchmark::State& state) {
    // A machine without a sound card still preloads every sound, as a player's does.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    startToFirstFrame(state, HostOptions::Display::OFFSCREEN);
}
BENCHMARK(BM_StartToFirstFrameGL)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
