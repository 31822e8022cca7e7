/*
 * Keeps the size of a texture, its RGBA bytes and a version that rises when they are written. A
 * texture from a file begins with its size only; the first request for pixels decodes it, and the
 * bytes can be dropped and decoded again while _source is set. Writing pixels clears _source,
 * because the file then no longer stands for the content. Colour is stored premultiplied when it
 * comes from an image.
 */
#include "engine/render/Texture2D.hpp"

#include "engine/io/FileUtils.hpp"
#include "engine/io/LoadFailures.hpp"
#include "engine/render/Image.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

Texture2D::Texture2D(int width, int height, std::vector<uint8_t> pixels, std::string path)
    : _width(width), _height(height), _pixels(std::move(pixels)), _path(std::move(path)) {}

Texture2D::~Texture2D() = default;

RefPtr<Texture2D> Texture2D::createWithFile(const std::string& filename, std::string* problem) {
    FileUtils::FileRead read = FileUtils::getInstance()->readFile(filename);
    std::string why = read.failure();
    std::optional<ImageInfo> info =
        read.status == FileUtils::ReadStatus::READ ? Image::probe(read.data, &why) : std::nullopt;
    if (!info) {
        // The failure is recorded under the resolved path, while the caller gets the reason
        // through the optional pointer.
        LoadFailures::record(FileUtils::getInstance()->fullPathForFilename(filename), why);
        if (problem) *problem = why;
        return nullptr;
    }
    RefPtr<Texture2D> texture(new Texture2D(info->width, info->height, {}, filename));
    // Decoded later from the file found now, whatever the resource root is by then.
    texture->_source = FileUtils::getInstance()->fullPathForFilename(filename);
    return texture;
}

RefPtr<Texture2D> Texture2D::createWithImage(Image image) {
    // Exactly four bytes per pixel are required; the cast makes the product a size_t before it can
    // overflow an int.
    if (image.empty() || image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) return nullptr;
    if (!image.premultiplied) image.premultiplyAlpha();
    return RefPtr<Texture2D>(new Texture2D(image.width, image.height, std::move(image.pixels), {}));
}

RefPtr<Texture2D> Texture2D::createEmpty(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    return RefPtr<Texture2D>(new Texture2D(width, height, {}, {}));
}

RefPtr<Texture2D> Texture2D::createBlank(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    RefPtr<Texture2D> texture(new Texture2D(width, height, {}, {}));
    // Lets updatePixels allocate rows as they are first written, so a blank texture starts without
    // any bytes.
    texture->_blank = true;
    return texture;
}

Texture2D* Texture2D::getWhite() {
    static RefPtr<Texture2D> white(new Texture2D(1, 1, {255, 255, 255, 255}, {}));
    return white.get();
}

// The result is the live buffer, not a copy: releasePixels empties it and updatePixels writes into
// it. It is empty for a texture that has neither bytes nor a source.
const std::vector<uint8_t>& Texture2D::getPixels() {
    if (_pixels.empty() && !_source.empty()) decodeFile();
    return _pixels;
}

void Texture2D::releasePixels() {
    // Without a source the bytes are the only copy and must stay.
    if (_source.empty() || _pixels.empty()) return;
    _pixels.clear();
    _pixels.shrink_to_fit();
#if defined(__GLIBC__)
    // A sheet's pixels may have come from the heap rather than a mapping of their own (the C
    // library decides by the sizes freed before); the pages they leave are given back now, not
    // kept for the rest of the run.
    malloc_trim(0);
#endif
}

void Texture2D::decodeFile() {
    auto bytes = FileUtils::getInstance()->getDataFromFile(_source);
    std::optional<Image> image = bytes ? Image::decode(*bytes) : std::nullopt;
    // The size was fixed at creation and is used to index the bytes, so a picture of another size
    // is refused as well.
    if (!image || image->width != _width || image->height != _height) {
        std::fprintf(stderr, "picture \"%s\" no longer decodes; it is drawn transparent\n", _source.c_str());
        _pixels.assign(static_cast<size_t>(_width) * _height * 4, 0);
        // Ends further attempts to decode and makes releasePixels keep the transparent bytes.
        _source.clear();
        return;
    }
    if (!image->premultiplied) image->premultiplyAlpha();
    _pixels = std::move(image->pixels);
}

void Texture2D::updatePixels(int x, int y, int w, int h, const uint8_t* rgba) {
    if (!rgba) return;
    // Brings in the file's picture first, so that the area outside the rectangle keeps its
    // content.
    getPixels();
    const int left = std::max(x, 0), right = std::min(x + w, _width);
    const int top = std::max(y, 0), bottom = std::min(y + h, _height);
    if (_blank && left < right && top < bottom && bottom > getRowsHeld()) {
        // Grows just to the lowest row touched: 64 wide, y 10 and h 20 gives 30 rows, or 7680
        // bytes. New bytes are zero, thus transparent.
        _pixels.resize(static_cast<size_t>(bottom) * _width * 4, 0);
    }
    if (_pixels.empty()) return;
    _source.clear();
    if (left >= right || top >= bottom) return;
    const size_t rowBytes = static_cast<size_t>(right - left) * 4;
    for (int row = top; row < bottom; ++row) {
        // The source rows keep their full width w even when clipped. With x at -2, left is 0 and
        // the first two pixels of each row are skipped.
        const uint8_t* source = rgba + (static_cast<size_t>(row - y) * w + (left - x)) * 4;
        std::memcpy(_pixels.data() + (static_cast<size_t>(row) * _width + left) * 4, source, rowBytes);
    }
    ++_version;
}

} // namespace engine
