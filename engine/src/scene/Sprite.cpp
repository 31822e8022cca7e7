/*
 * Shows a texture, or a rectangle of one, as a single quad. Names are looked up among the sprite
 * frames first and only then loaded as image files. Whichever way a picture is set, it ends in
 * setTextureRect(), which resets the content size to the rectangle. makeQuad() takes the corners
 * from the content size and the texture coordinates from the rectangle, so a later change of size
 * stretches the picture.
 */
#include "engine/scene/Sprite.hpp"

#include "engine/render/Renderer.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/scene/SpriteFrameCache.hpp"

#include <utility>

namespace engine {

namespace {

// A premultiplied vertex colour of `color` at `opacity`.
Color4B premultiplied(Color3B color, uint8_t opacity) {
    // Adding 127 rounds to nearest instead of down: 3 at opacity 128 gives 511 / 255 = 2, where
    // plain division would give 1.
    auto scale = [opacity](uint8_t c) { return static_cast<uint8_t>((c * opacity + 127) / 255); };
    return {scale(color.r), scale(color.g), scale(color.b), opacity};
}

} // namespace

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite::~Sprite() = default;

RefPtr<Sprite> Sprite::create() { return RefPtr<Sprite>(new Sprite()); }

RefPtr<Sprite> Sprite::create(const std::string& filename) {
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(filename)) {
        return createWithSpriteFrame(frame);
    }
    return createWithTexture(TextureCache::getInstance()->addImage(filename));
}

RefPtr<Sprite> Sprite::create(const std::string& filename, const Rect& rect) {
    return createWithTexture(TextureCache::getInstance()->addImage(filename), rect);
}

RefPtr<Sprite> Sprite::createWithTexture(RefPtr<Texture2D> texture) {
    if (!texture) return nullptr;
    // The size is read in a statement of its own because the next call moves the texture away, and
    // the order in which arguments are evaluated is not fixed.
    const Rect whole(Vec2(), texture->getContentSize());
    return createWithTexture(std::move(texture), whole);
}

RefPtr<Sprite> Sprite::createWithTexture(RefPtr<Texture2D> texture, const Rect& rect) {
    if (!texture) return nullptr;
    RefPtr<Sprite> sprite = create();
    sprite->_texture = std::move(texture);
    sprite->setTextureRect(rect);
    return sprite;
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(RefPtr<SpriteFrame> frame) {
    if (!frame) return nullptr;
    RefPtr<Sprite> sprite = create();
    sprite->setSpriteFrame(frame.get());
    return sprite;
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name) {
    // An unknown name yields a null frame, which createWithSpriteFrame() turns into a null sprite.
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

void Sprite::setTexture(const std::string& filename) {
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(filename)) {
        setSpriteFrame(frame);
        return;
    }
    // A picture that fails to load leaves the current one in place, whereas passing a null pointer
    // to the other overload empties the sprite.
    if (RefPtr<Texture2D> texture = TextureCache::getInstance()->addImage(filename)) setTexture(texture.get());
}

void Sprite::setTexture(Texture2D* texture) {
    // The frame is dropped because the texture set here does not come from it.
    _frame = nullptr;
    _texture = texture;
    setTextureRect(texture ? Rect(Vec2(), texture->getContentSize()) : Rect());
}

void Sprite::setTextureRect(const Rect& rect) {
    _rect = rect;
    setContentSize(rect.size);
}

// A null frame clears the texture and the rectangle, after which draw() returns early.
void Sprite::setSpriteFrame(SpriteFrame* frame) {
    _frame = frame;
    _texture = frame ? frame->getTexture() : nullptr;
    setTextureRect(frame ? frame->getRect() : Rect());
}

void Sprite::setSpriteFrame(const std::string& name) {
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) setSpriteFrame(frame);
}

Quad Sprite::makeQuad(const AffineTransform& nodeToWorld) const {
    const Size size = getContentSize();
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (_texture) {
        const Size texture = _texture->getContentSize();
        // Pixels become fractions of the texture: a rectangle at x = 32, 64 wide, in a texture 256
        // wide gives u from 0.125 to 0.375. Without a texture the full 0 to 1 range stays.
        u0 = _rect.getMinX() / texture.width;
        u1 = _rect.getMaxX() / texture.width;
        v0 = _rect.getMinY() / texture.height; // top of the picture
        v1 = _rect.getMaxY() / texture.height;
    }
    // Flipping swaps texture coordinates and leaves the corners alone, so position and size do not
    // change.
    if (_flippedX) std::swap(u0, u1);
    if (_flippedY) std::swap(v0, v1);
    const Color4B color = premultiplied(getDisplayedColor(), getDisplayedOpacity());
    Quad quad;
    // The bottom corners take v1 because v grows down the picture while node points grow upwards.
    quad.bl = {nodeToWorld.apply(Vec2(0, 0)), {u0, v1}, color};
    quad.br = {nodeToWorld.apply(Vec2(size.width, 0)), {u1, v1}, color};
    quad.tl = {nodeToWorld.apply(Vec2(0, size.height)), {u0, v0}, color};
    quad.tr = {nodeToWorld.apply(Vec2(size.width, size.height)), {u1, v0}, color};
    return quad;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!_texture || getDisplayedOpacity() == 0) return;
    const Size size = getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    const Quad quad = makeQuad(nodeToWorld);
    renderer.drawQuads({_texture.get(), _blend, _programState.get()}, &quad, 1);
}

} // namespace engine
