#pragma once

#include "engine/base/Math.hpp"
#include "engine/render/Image.hpp"

#include <string>

namespace test {

// A `width` × `height` picture of one straight-alpha colour.
engine::Image solidImage(int width, int height, engine::Color4B color);
// Writes a `width` × `height` PNG of one colour at `path`; false when it cannot be written.
bool writeSolidPNG(const std::string& path, int width, int height, engine::Color4B color);

} // namespace test
