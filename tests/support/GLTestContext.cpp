/*
 * Gives each GL test its own hidden context and renderer, the renderer sized from the context's
 * real drawable size.
 */
#include "GLTestContext.hpp"

namespace test {

void GLTestContext::SetUp() {
    engine::GLContext::Options options;
    options.title = "gl test";
    options.width = WIDTH;
    options.height = HEIGHT;
    options.hidden = true;
    options.vsync = false;
    _context = engine::GLContext::create(options);
    ASSERT_TRUE(_context) << engine::GLContext::getLastError();
    _renderer = engine::GLRenderer::create();
    ASSERT_TRUE(_renderer) << "no GL 3.3 core context";
    int width = 0, height = 0;
    _context->getDrawableSize(width, height);
    _renderer->setDrawableSize(width, height);
}

// The renderer goes first, while the context it was created under still exists.
void GLTestContext::TearDown() {
    _renderer.reset();
    _context.reset();
}

} // namespace test
