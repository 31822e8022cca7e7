#pragma once

#include <string>

namespace engine {
class Renderer;
}

/// Writes the screen as `renderer` last drew it (before the frame was shown) to `path` as a PNG,
/// opaque, one pixel per drawable pixel. Returns an empty text, or why it could not.
std::string saveScreenshot(engine::Renderer& renderer, const std::string& path);
