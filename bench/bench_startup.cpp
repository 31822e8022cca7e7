// Start-up as a player waits for it: the whole program set up (files, profile, sprite sheets,
// sounds, fonts, the menu) up to its first drawn menu frame, headless and with GL (SDL's offscreen
// driver). Each run starts cold in a process forked for it, so that no cache of an earlier run
// helps; the time is taken inside it. The peak resident size of the process is reported too, and
// the size it stays at once the first frame is drawn (what the game holds from then on).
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
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

/// The resident size of this process now, MiB (0 when /proc cannot tell).
double residentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0; // kilobytes
    }
    return 0;
}

/// What one start in a child process measured.
struct StartRun {
    double seconds = 0;      ///< from before the host is made to the first frame drawn and finished
    double peakMiB = 0;      ///< the child's peak resident size
    double afterMiB = 0;     ///< its resident size once the first frame is drawn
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
            const double measured[2] = {
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), residentMiB()};
            if (write(channel[1], measured, sizeof measured) != sizeof measured) code = EXIT_FAILURE;
        }
        _exit(code);
    }
    close(channel[1]);
    StartRun run;
    double measured[2] = {};
    const bool read = child > 0 && ::read(channel[0], measured, sizeof measured) == sizeof measured;
    close(channel[0]);
    run.seconds = measured[0];
    run.afterMiB = measured[1];
    int status = 0;
    rusage usage{};
    if (child <= 0 || wait4(child, &status, 0, &usage) != child) return {};
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes
    run.ok = read && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

void startToFirstFrame(benchmark::State& state, HostOptions::Display display) {
    double peak = 0;
    double after = 0;
    for (auto _ : state) {
        StartRun run = startOnce(display);
        if (!run.ok) {
            state.SkipWithError("the game did not start (for GL, run with SDL_VIDEODRIVER=offscreen)");
            return;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakMiB);
        after = std::max(after, run.afterMiB);
    }
    state.counters["peak_rss_mib"] = peak;
    state.counters["rss_after_first_frame_mib"] = after;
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
