/*
 * Creates sprite frames whose rectangle is first cut to the bounds of their texture.
 */
#include "engine/scene/SpriteFrame.hpp"

#include "engine/render/TextureCache.hpp"

#include <algorithm>

namespace engine {

RefPtr<SpriteFrame> SpriteFrame::createWithTexture(RefPtr<Texture2D> texture, const Rect& rect) {
    if (!texture) return nullptr;
    const Size size = texture->getContentSize();
    // In a texture 100 wide, a rectangle at x = -10 with width 30 is cut to 0 to 20.
    const float left = std::clamp(rect.getMinX(), 0.0f, size.width), right = std::clamp(rect.getMaxX(), 0.0f, size.width);
    const float top = std::clamp(rect.getMinY(), 0.0f, size.height), bottom = std::clamp(rect.getMaxY(), 0.0f, size.height);
    // A rectangle wholly outside the texture collapses to nothing here, as does one with no width
    // or height, and gives no frame.
    if (right <= left || bottom <= top) return nullptr;
    return RefPtr<SpriteFrame>(new SpriteFrame(std::move(texture), Rect(left, top, right - left, bottom - top)));
}

RefPtr<SpriteFrame> SpriteFrame::create(const std::string& filename, const Rect& rect) {
    return createWithTexture(TextureCache::getInstance()->addImage(filename), rect);
}

} // namespace engine
