#pragma once

#include "engine/render/GLContext.hpp"
#include "engine/render/GLRenderer.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace test {

// Fixture of GL tests: a hidden window of WIDTH × HEIGHT pixels with a GL 3.3 core context
// (an EGL context on Mesa under SDL_VIDEODRIVER=offscreen) and a GL renderer drawing into it.
class GLTestContext : public ::testing::Test {
protected:
    static constexpr int WIDTH = 128;
    static constexpr int HEIGHT = 128;

    void SetUp() override;
    void TearDown() override;

    // The renderer; valid between SetUp and TearDown.
    engine::GLRenderer& renderer() { return *_renderer; }

private:
    std::unique_ptr<engine::GLContext> _context;
    std::unique_ptr<engine::GLRenderer> _renderer;
};

} // namespace test
