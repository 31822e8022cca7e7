#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// What a picture file holds, known without decoding its pixels.
struct ImageInfo {
    int width = 0;              ///< pixels
    int height = 0;             ///< pixels
    bool premultiplied = false; ///< its colours are stored premultiplied by alpha
};

/// A picture in memory: RGBA, 8 bits per channel, rows from the top, with colours straight or
/// premultiplied by alpha as `premultiplied` says (decoded files are straight unless the content
/// build marked them premultiplied).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; ///< width × height × 4 bytes
    bool premultiplied = false;  ///< the colours are premultiplied by alpha

    /// True when the image holds no pixels.
    bool empty() const { return width <= 0 || height <= 0; }
    /// The RGBA bytes of pixel (x, y), y from the top; both must be inside.
    const uint8_t* pixelAt(int x, int y) const { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }

    /// Reads what the picture file in `bytes` holds without decoding its pixels. A PNG is checked
    /// whole (every chunk complete and undamaged); another format the image library reads is
    /// decoded to learn its size. Nothing when `bytes` are not a sound picture; why in `problem`
    /// when given.
    static std::optional<ImageInfo> probe(std::string_view bytes, std::string* problem = nullptr);
    /// Decodes a PNG (or any picture format the image library reads) from `bytes`;
    /// nothing when they are not a picture.
    static std::optional<Image> decode(std::string_view bytes);
    /// Writes the image as a PNG file at `path`; false when it cannot be written.
    bool savePNG(const std::string& path) const;
    /// Multiplies every colour by its alpha, in place; marks the image premultiplied.
    void premultiplyAlpha();
    /// Divides every colour by its alpha, in place (the inverse of `premultiplyAlpha`); marks the
    /// image straight.
    void unpremultiplyAlpha();
    /// Turns the image upside down, in place.
    void flipVertically();

private:
    static std::optional<Image> decodeWithLibrary(std::string_view bytes);
};

} // namespace engine
