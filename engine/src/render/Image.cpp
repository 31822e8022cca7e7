/*
 * Reads pictures from memory into tightly packed RGBA rows, saves them as PNG and converts their
 * pixels in place. Plain PNGs go to PngReader and everything else to SDL_image, whose result is
 * converted to the same layout. The premultiplied flag travels with the pixels, and the two alpha
 * conversions keep it in step with them.
 */
#include "engine/render/Image.hpp"

#include "PngReader.hpp"
#include "engine/render/PictureFormat.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace engine {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

} // namespace

// For a PNG the size comes from its chunks without decoding pixels; another format is decoded in
// full just to learn it. The problem pointer may be null.
std::optional<ImageInfo> Image::probe(std::string_view bytes, std::string* problem) {
    std::string why;
    if (PngReader::isPng(bytes)) {
        std::optional<PngReader::Layout> layout = PngReader::inspect(bytes, why);
        if (!layout && problem) *problem = why;
        if (!layout) return std::nullopt;
        return ImageInfo{layout->width, layout->height, layout->premultiplied};
    }
    std::optional<Image> image = decodeWithLibrary(bytes);
    if (!image && problem) *problem = "not a picture";
    if (!image) return std::nullopt;
    return ImageInfo{image->width, image->height, false};
}

std::optional<Image> Image::decode(std::string_view bytes) {
    if (PngReader::isPlain(bytes)) return PngReader::decode(bytes);
    if (!PngReader::isPng(bytes)) return decodeWithLibrary(bytes);
    // A PNG of another kind (palette, 16 bits, interlaced...): the general library reads it.
    std::optional<Image> image = decodeWithLibrary(bytes);
    std::string problem;
    std::optional<PngReader::Layout> layout = PngReader::inspect(bytes, problem);
    // SDL_image does not report the premultiplied mark, so it is taken from the chunks. If inspect
    // rejects the file, the picture is still returned with its flag untouched.
    if (image && layout) image->premultiplied = layout->premultiplied;
    return image;
}

std::optional<Image> Image::decodeWithLibrary(std::string_view bytes) {
    if (bytes.empty()) return std::nullopt;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) return std::nullopt;
    // The 1 hands the stream over: SDL_image closes it even when loading fails, so it must not be
    // closed here.
    SurfacePtr loaded(IMG_Load_RW(stream, 1));
    if (!loaded) return std::nullopt;
    // RGBA32 is the byte order R, G, B, A on every machine.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || rgba->w <= 0 || rgba->h <= 0) return std::nullopt;

    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    image.pixels.resize(rowBytes * image.height);
    const auto* source = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < image.height; ++y) {
        // Rows are copied one by one because a surface may pad them: pitch can exceed the width *
        // 4 bytes kept here.
        std::memcpy(image.pixels.data() + y * rowBytes, source + static_cast<size_t>(y) * rgba->pitch, rowBytes);
    }
    return image;
}

bool Image::savePNG(const std::string& path) const {
    if (empty() || pixels.size() < static_cast<size_t>(width) * height * 4) return false;
    // The surface borrows the pixels, so freeing it leaves them alone. SDL wants a mutable
    // pointer, hence the cast.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.data()), width, height, 32,
                                                          width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return false;
    return IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

// The flag is not consulted, so a second call would darken the colours again.
void Image::premultiplyAlpha() {
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const unsigned a = pixels[i + 3];
        for (size_t c = 0; c < 3; ++c) pixels[i + c] = PictureFormat::premultiply(pixels[i + c], a);
    }
    premultiplied = true;
}

void Image::unpremultiplyAlpha() {
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const unsigned a = pixels[i + 3];
        // Zero alpha would divide by zero, and full alpha changes nothing.
        if (a == 0 || a == 255) continue;
        for (size_t c = 0; c < 3; ++c) {
            // Half of a is added to round to nearest: colour 64 at alpha 128 gives 16384 / 128 =
            // 128. The cap handles a colour above its alpha, such as 200 at 100, which would give
            // 510.
            pixels[i + c] = static_cast<uint8_t>(std::min(255u, (pixels[i + c] * 255u + a / 2) / a));
        }
    }
    premultiplied = false;
}

void Image::flipVertically() {
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    // Rows are swapped from both ends inwards; of five rows the middle one stays, and an empty
    // picture never enters the loop.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(pixels.begin() + top * rowBytes, pixels.begin() + (top + 1) * rowBytes,
                         pixels.begin() + bottom * rowBytes);
    }
}

} // namespace engine
