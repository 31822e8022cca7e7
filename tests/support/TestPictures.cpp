/*
 * Builds one-colour pictures in memory, row length times height pixels of four bytes in red,
 * green, blue, alpha order (2 × 3 takes 24 bytes), and saves them as PNG.
 */
#include "TestPictures.hpp"

namespace test {

engine::Image solidImage(int width, int height, engine::Color4B color) {
    engine::Image image;
    image.width = width;
    image.height = height;
    image.pixels.reserve(static_cast<size_t>(width) * height * 4);
    for (int i = 0; i < width * height; ++i) image.pixels.insert(image.pixels.end(), {color.r, color.g, color.b, color.a});
    return image;
}

bool writeSolidPNG(const std::string& path, int width, int height, engine::Color4B color) {
    return solidImage(width, height, color).savePNG(path);
}

} // namespace test
