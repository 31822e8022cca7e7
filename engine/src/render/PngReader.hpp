#pragma once

#include "engine/render/Image.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The engine's own reader of the PNG files the content build writes (8-bit RGB or RGBA, not
/// interlaced): their layout without inflating a pixel, and their pixels inflated by libdeflate.
/// Other PNGs are still checked here and left to the general image library to decode.
class PngReader {
public:
    /// What a PNG file's chunks say.
    struct Layout {
        int width = 0;              ///< pixels
        int height = 0;             ///< pixels
        bool premultiplied = false; ///< it carries the mark of colours premultiplied by alpha
        bool plain = false;         ///< 8-bit RGB or RGBA, not interlaced: `decode` reads it
    };

    /// True when `bytes` begin with the PNG signature.
    static bool isPng(std::string_view bytes);
    /// True when `bytes` begin with the signature and the header of a plain PNG (8-bit RGB or
    /// RGBA, not interlaced), the kind `decode` reads.
    static bool isPlain(std::string_view bytes);
    /// The layout of the PNG file in `bytes`, after checking every chunk: whole, with a right
    /// checksum, the header first, image data, the end last. Nothing, and why in `problem`,
    /// when any of that is wrong.
    static std::optional<Layout> inspect(std::string_view bytes, std::string& problem);
    /// The pixels of a plain PNG as RGBA rows from the top (flagged premultiplied when marked);
    /// nothing when it is not plain or its image data is broken. Checksums of the chunks are
    /// left to `inspect`; the image data's own checksum is checked.
    static std::optional<Image> decode(std::string_view bytes);
    /// Size limit of either side, pixels: larger pictures are refused as damaged.
    static constexpr int MAX_SIDE = 16384;
};

} // namespace engine
