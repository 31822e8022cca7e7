/*
 * Shows a single picture through a child sprite. The view takes the picture's size on each load
 * until setContentSize has been called; from then on the picture is stretched to the set size,
 * also after another load.
 */
#include "engine/ui/ImageView.hpp"

#include "Picture.hpp"

namespace engine::ui {

RefPtr<ImageView> ImageView::create() {
    RefPtr<ImageView> view(new ImageView());
    return view->init() ? view : nullptr;
}

RefPtr<ImageView> ImageView::create(const std::string& name, TextureType type) {
    RefPtr<ImageView> view = create();
    if (!view || !view->loadTexture(name, type)) return nullptr;
    return view;
}

ImageView::ImageView() = default;
ImageView::~ImageView() = default;

bool ImageView::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    _sprite = addPictureSprite(*this);
    return _sprite != nullptr;
}

bool ImageView::loadTexture(const std::string& name, TextureType type) {
    if (!loadPicture(*_sprite, name, type)) return false;
    // Goes to Widget directly, since the override would mark the size as custom.
    if (!_customSize) Widget::setContentSize(pictureSize(*_sprite));
    layoutRenderer();
    return true;
}

void ImageView::setContentSize(const Size& size) {
    _customSize = true;
    Widget::setContentSize(size);
    layoutRenderer();
}

void ImageView::layoutRenderer() {
    // Guards against a size being set before init has made the sprite.
    if (!_sprite) return;
    const Size& size = getContentSize();
    _sprite->setPosition(size.width * 0.5f, size.height * 0.5f);
    _sprite->setContentSize(_customSize ? size : pictureSize(*_sprite));
}

} // namespace engine::ui
