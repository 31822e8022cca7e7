/*
 * Shows a background picture with a cross over it that is visible while the box is selected. A
 * click goes through onClicked, which flips the state and reports it; setSelected alone changes
 * the cross without calling back. Both sprites are centred, and take the box's size once one has
 * been set explicitly, or else their own picture's.
 */
#include "engine/ui/CheckBox.hpp"

#include "Picture.hpp"

namespace engine::ui {

RefPtr<CheckBox> CheckBox::create() {
    RefPtr<CheckBox> box(new CheckBox());
    return box->init() ? box : nullptr;
}

RefPtr<CheckBox> CheckBox::create(const std::string& background, const std::string& cross, TextureType type) {
    RefPtr<CheckBox> box = create();
    if (!box || !box->loadTextureBackground(background, type) || !box->loadTextureFrontCross(cross, type))
        return nullptr;
    return box;
}

CheckBox::CheckBox() = default;
CheckBox::~CheckBox() = default;

bool CheckBox::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    setTouchEnabled(true);
    _background = addPictureSprite(*this);
    _cross = addPictureSprite(*this);
    _cross->setVisible(false);
    return _background && _cross;
}

bool CheckBox::loadTextureBackground(const std::string& name, TextureType type) {
    if (!loadPicture(*_background, name, type)) return false;
    // The unqualified call would set _customSize, and later backgrounds would no longer size the
    // box.
    if (!_customSize) Widget::setContentSize(pictureSize(*_background));
    layoutRenderers();
    return true;
}

bool CheckBox::loadTextureFrontCross(const std::string& name, TextureType type) {
    if (!loadPicture(*_cross, name, type)) return false;
    layoutRenderers();
    return true;
}

void CheckBox::setContentSize(const Size& size) {
    _customSize = true;
    Widget::setContentSize(size);
    layoutRenderers();
}

void CheckBox::layoutRenderers() {
    const Size& size = getContentSize();
    for (Sprite* sprite : {_background.get(), _cross.get()}) {
        sprite->setPosition(size.width * 0.5f, size.height * 0.5f);
        sprite->setContentSize(_customSize ? size : pictureSize(*sprite));
    }
}

void CheckBox::setSelected(bool selected) {
    _selected = selected;
    _cross->setVisible(selected);
}

void CheckBox::onClicked() {
    setSelected(!_selected);
    // The callback runs after the switch, so it receives the new state, and before
    // Widget::onClicked.
    if (_selectedCallback) _selectedCallback(this, _selected ? EventType::SELECTED : EventType::UNSELECTED);
    Widget::onClicked();
}

} // namespace engine::ui
