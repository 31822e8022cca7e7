#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A picture in memory: RGBA, 8 bits per channel, rows from the top. Whether the colours
/// are premultiplied by alpha is the holder's business (decoded files are straight).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; ///< width × height × 4 bytes

    /// True when the image holds no pixels.
    bool empty() const { return width <= 0 || height <= 0; }
    /// The RGBA bytes of pixel (x, y), y from the top; both must be inside.
    const uint8_t* pixelAt(int x, int y) const { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }

    /// Decodes a PNG (or any picture format the image library reads) from `bytes`;
    /// nothing when they are not a picture.
    static std::optional<Image> decode(std::string_view bytes);
    /// Writes the image as a PNG file at `path`; false when it cannot be written.
    bool savePNG(const std::string& path) const;
    /// Multiplies every colour by its alpha, in place.
    void premultiplyAlpha();
    /// Divides every colour by its alpha, in place (the inverse of `premultiplyAlpha`).
    void unpremultiplyAlpha();
    /// Turns the image upside down, in place.
    void flipVertically();
};

} // namespace engine
