#include "engine/render/Texture2D.hpp"

#include "engine/io/FileUtils.hpp"
#include "engine/render/Image.hpp"

#include <algorithm>
#include <cstring>

namespace engine {

Texture2D::Texture2D(int width, int height, std::vector<uint8_t> pixels, std::string path)
    : _width(width), _height(height), _pixels(std::move(pixels)), _path(std::move(path)) {}

Texture2D::~Texture2D() = default;

RefPtr<Texture2D> Texture2D::createWithFile(const std::string& filename) {
    auto bytes = FileUtils::getInstance()->getDataFromFile(filename);
    if (!bytes) return nullptr;
    auto image = Image::decode(*bytes);
    if (!image) return nullptr;
    RefPtr<Texture2D> texture = createWithImage(std::move(*image));
    if (texture) texture->_path = filename;
    return texture;
}

RefPtr<Texture2D> Texture2D::createWithImage(Image image) {
    if (image.empty() || image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) return nullptr;
    image.premultiplyAlpha();
    return RefPtr<Texture2D>(new Texture2D(image.width, image.height, std::move(image.pixels), {}));
}

RefPtr<Texture2D> Texture2D::createEmpty(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    return RefPtr<Texture2D>(new Texture2D(width, height, {}, {}));
}

Texture2D* Texture2D::getWhite() {
    static RefPtr<Texture2D> white(new Texture2D(1, 1, {255, 255, 255, 255}, {}));
    return white.get();
}

void Texture2D::updatePixels(int x, int y, int w, int h, const uint8_t* rgba) {
    if (_pixels.empty() || !rgba) return;
    const int left = std::max(x, 0), right = std::min(x + w, _width);
    const int top = std::max(y, 0), bottom = std::min(y + h, _height);
    if (left >= right || top >= bottom) return;
    const size_t rowBytes = static_cast<size_t>(right - left) * 4;
    for (int row = top; row < bottom; ++row) {
        const uint8_t* source = rgba + (static_cast<size_t>(row - y) * w + (left - x)) * 4;
        std::memcpy(_pixels.data() + (static_cast<size_t>(row) * _width + left) * 4, source, rowBytes);
    }
    ++_version;
}

} // namespace engine
