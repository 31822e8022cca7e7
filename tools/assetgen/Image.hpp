#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// A picture in memory: premultiplied ARGB32 pixels (cairo's layout), rows packed without padding.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    Image() = default;
    // Allocates a transparent picture of the given size in pixels.
    Image(int w, int h);

    // Pixel at (x, y); the caller keeps x and y inside the picture.
    uint32_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

    // Writes the picture as a straight-alpha RGBA PNG; false when the file cannot be written.
    bool writePng(const std::string& path) const;
    // Scales the picture by averaging boxes of factor × factor pixels (factor ≥ 1).
    Image downsampled(int factor) const;
    // Scales the picture to fit inside maxW × maxH, keeping its shape (never enlarges).
    Image fitted(int maxW, int maxH) const;
};

} // namespace assetgen
