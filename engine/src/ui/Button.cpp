/*
 * Shows one of three pictures for the normal, pressed and disabled looks, with an optional title,
 * and can zoom while pressed. onLookChanged picks the visible sprite and starts a timer; stepZoom
 * moves _zoom towards its target, and visit applies it while drawing, without touching the node's
 * own scale. Loading a picture or setting a size goes through layoutRenderers, where _customSize
 * decides whether the sprites take the button's size or their picture's.
 */
#include "engine/ui/Button.hpp"

#include "Picture.hpp"
#include "engine/scene/Label.hpp"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
/// Key of the timer that grows and shrinks a pressed button.
constexpr const char* ZOOM_TIMER = "button.zoom";
} // namespace

RefPtr<Button> Button::create() {
    RefPtr<Button> button(new Button());
    return button->init() ? button : nullptr;
}

RefPtr<Button> Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                              TextureType type) {
    RefPtr<Button> button = create();
    if (!button || !button->loadTextures(normal, pressed, disabled, type)) return nullptr;
    return button;
}

Button::Button() = default;
Button::~Button() = default;

bool Button::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    setTouchEnabled(true);
    _normal = addPictureSprite(*this);
    _pressed = addPictureSprite(*this);
    _disabled = addPictureSprite(*this);
    onLookChanged();
    return _normal && _pressed && _disabled;
}

// An empty name drops the picture by clearing present and leaves the sprite alone, while a name
// that cannot be loaded returns false and keeps what was there.
bool Button::loadPicture(Sprite* sprite, bool& present, const std::string& name, TextureType type) {
    if (name.empty()) {
        present = false;
    } else if (ui::loadPicture(*sprite, name, type)) {
        present = true;
    } else {
        return false;
    }
    // Widget::setContentSize is called directly because the override would set _customSize and
    // stop the button from following its normal picture.
    if (sprite == _normal.get() && !_customSize) Widget::setContentSize(present ? pictureSize(*sprite) : Size());
    layoutRenderers();
    onLookChanged();
    return true;
}

bool Button::loadTextureNormal(const std::string& name, TextureType type) {
    return !name.empty() && loadPicture(_normal.get(), _hasNormal, name, type);
}

bool Button::loadTexturePressed(const std::string& name, TextureType type) {
    return loadPicture(_pressed.get(), _hasPressed, name, type);
}

bool Button::loadTextureDisabled(const std::string& name, TextureType type) {
    return loadPicture(_disabled.get(), _hasDisabled, name, type);
}

bool Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureType type) {
    bool ok = loadPicture(_normal.get(), _hasNormal, normal, type);
    // The load stands before ok in the expression so that an earlier failure does not skip it.
    ok = loadTexturePressed(pressed, type) && ok;
    return loadTextureDisabled(disabled, type) && ok;
}

void Button::setContentSize(const Size& size) {
    _customSize = true;
    Widget::setContentSize(size);
    layoutRenderers();
}

void Button::layoutRenderers() {
    const Size& size = getContentSize();
    Vec2 centre(size.width * 0.5f, size.height * 0.5f);
    for (Sprite* sprite : {_normal.get(), _pressed.get(), _disabled.get()}) {
        if (!sprite) continue;
        sprite->setPosition(centre);
        sprite->setContentSize(_customSize ? size : pictureSize(*sprite));
    }
    if (!_title) return;
    _title->setPosition(centre);
    _title->setFitWidth(size.width * TITLE_WIDTH_SHARE);
}

Sprite* Button::getShownRenderer() const {
    if (showsDisabledLook()) return _hasDisabled ? _disabled.get() : _normal.get();
    if (isHighlighted() && _hasPressed) return _pressed.get();
    return _normal.get();
}

void Button::onLookChanged() {
    if (!_normal) return; // not set up yet
    Sprite* shown = getShownRenderer();
    // The normal sprite is also the fallback for a missing pressed or disabled picture, so only
    // here must the picture's presence be checked.
    _normal->setVisible(shown == _normal.get() && _hasNormal);
    _pressed->setVisible(shown == _pressed.get());
    _disabled->setVisible(shown == _disabled.get());
    startZoom();
}

void Button::setTitleText(const std::string& text) {
    _titleText = text;
    if (_title) _title->setString(text);
}

bool Button::setTitleFontName(const std::string& fontFile) {
    // The new label is made before the old one goes, so a failed creation leaves the title as it
    // was. Text, size and colour set earlier are kept in fields and take effect here.
    RefPtr<Label> label = Label::createWithTTF(_titleText, fontFile, _titleFontSize);
    if (!label) return false;
    if (_title) _title->removeFromParent();
    _title = label;
    _titleFont = fontFile;
    _title->setTextColor(Color4B(_titleColor));
    addChild(_title);
    layoutRenderers();
    return true;
}

void Button::setTitleFontSize(float size) {
    _titleFontSize = size;
    if (_title) _title->setFontSize(size);
}

void Button::setTitleColor(const Color3B& color) {
    _titleColor = color;
    if (_title) _title->setTextColor(Color4B(color));
}

void Button::setPressedActionEnabled(bool enabled) {
    _pressedActionEnabled = enabled;
    startZoom();
}

void Button::startZoom() {
    if (isScheduled(ZOOM_TIMER)) return;
    schedule([this](float dt) { stepZoom(dt); }, 0.0f, ZOOM_TIMER);
}

void Button::stepZoom(float dt) {
    bool pushed = _pressedActionEnabled && isHighlighted() && !showsDisabledLook();
    float target = pushed ? 1.0f + _zoomScale : 1.0f;
    // Covers the full zoom in ZOOM_DURATION whatever its size; the floor keeps the rate above
    // zero, so a zoom scale set to 0 still lets the button return to 1. For a scale of 0.1 and a
    // duration of 0.05 the rate is 2, and a dt of 0.016 steps through 1.032, 1.064 and 1.096, then
    // lands on 1.1.
    float rate = std::max(std::abs(_zoomScale), 1e-3f) / ZOOM_DURATION; // zoom per second
    float stepSize = rate * dt;
    _zoom = std::abs(target - _zoom) <= stepSize ? target : _zoom + (target > _zoom ? stepSize : -stepSize);
    _zoomChanged = true;
    if (_zoom == target) unschedule(ZOOM_TIMER);
}

void Button::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) {
    // _zoomChanged forces one more full visit after _zoom is back at 1; otherwise the children
    // could keep their last zoomed transform.
    if (_zoom == 1.0f && !_zoomChanged) {
        Widget::visit(renderer, parentToWorld, parentDirty);
        return;
    }
    const Size& size = getContentSize();
    // The zoom is centred on the button's middle in parent space: with the middle at (100, 50) and
    // a zoom of 1.1, a point at (110, 50) moves to (111, 50).
    Vec2 c = getNodeToParentTransform().apply(Vec2(size.width * 0.5f, size.height * 0.5f));
    AffineTransform zoom = AffineTransform::translation(c.x, c.y)
                               .concat(AffineTransform::scaling(_zoom, _zoom))
                               .concat(AffineTransform::translation(-c.x, -c.y));
    _zoomChanged = false;
    Widget::visit(renderer, parentToWorld.concat(zoom), true);
}

} // namespace engine::ui
