/*
 * Loads, measures and adds the pictures that the widgets show. loadPicture takes a name either
 * from the sprite frame cache or through the texture cache, and changes the sprite only after the
 * lookup has succeeded, so a failed load keeps the old picture.
 */
#include "Picture.hpp"

#include "engine/render/TextureCache.hpp"
#include "engine/scene/SpriteFrameCache.hpp"

namespace engine::ui {

namespace {
/// Local z-order of a widget's own pictures: behind the children it is given.
constexpr int PICTURE_Z_ORDER = -1;
} // namespace

bool loadPicture(Sprite& sprite, const std::string& name, Widget::TextureType type) {
    // An empty name fails before either cache is asked.
    if (name.empty()) return false;
    if (type == Widget::TextureType::FRAME) {
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        if (!frame) return false;
        sprite.setSpriteFrame(frame);
        return true;
    }
    RefPtr<Texture2D> texture = TextureCache::getInstance()->addImage(name);
    if (!texture) return false;
    sprite.setTexture(texture.get());
    return true;
}

Size pictureSize(const Sprite& sprite) {
    return sprite.getTexture() ? sprite.getTextureRect().size : Size();
}

RefPtr<Sprite> addPictureSprite(Node& owner) {
    RefPtr<Sprite> sprite = Sprite::create();
    owner.addChild(sprite, PICTURE_Z_ORDER);
    return sprite;
}

} // namespace engine::ui
