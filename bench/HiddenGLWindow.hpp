#pragma once

#include "engine/base/Math.hpp"
#include "engine/render/GLContext.hpp"
#include "engine/render/GLRenderer.hpp"

#include <benchmark/benchmark.h>

#include <memory>

// A hidden window of the view's size without vsync, with a GL 3.3 core context and a GL renderer
// drawing into it, for the benchmarks of the GL back end.
struct HiddenGLWindow {
    std::unique_ptr<engine::GLContext> context;
    std::unique_ptr<engine::GLRenderer> renderer;  // null when there is no GL 3.3 core context

    explicit HiddenGLWindow(engine::Size view) {
        engine::GLContext::Options options;
        options.width = static_cast<int>(view.width);
        options.height = static_cast<int>(view.height);
        options.hidden = true;
        options.vsync = false;
        context = engine::GLContext::create(options);
        if (!context) return;
        renderer = engine::GLRenderer::create();
        if (!renderer) return;
        int width = 0, height = 0;
        context->getDrawableSize(width, height);
        renderer->setDrawableSize(width, height);
    }

    // True with a renderer; otherwise the benchmark is skipped with the reason.
    bool ready(benchmark::State& state) const {
        if (renderer) return true;
        state.SkipWithError("no GL 3.3 context (run with SDL_VIDEODRIVER=offscreen)");
        return false;
    }
};
