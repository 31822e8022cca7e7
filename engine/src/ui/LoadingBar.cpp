/*
 * Shows a picture of which a horizontal share is visible, driven by a percentage. Percent and
 * direction are stored first and passed on by applyToRenderer, so they can be set before a picture
 * exists. loadTexture creates the ProgressTimer when there is none yet and later only swaps its
 * sprite.
 */
#include "engine/ui/LoadingBar.hpp"

#include "Picture.hpp"
#include "engine/scene/ProgressTimer.hpp"

namespace engine::ui {

RefPtr<LoadingBar> LoadingBar::create(const std::string& name, TextureType type, float percent) {
    RefPtr<LoadingBar> bar(new LoadingBar());
    if (!bar->init() || !bar->loadTexture(name, type)) return nullptr;
    bar->setPercent(percent);
    return bar;
}

LoadingBar::LoadingBar() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

LoadingBar::~LoadingBar() = default;

bool LoadingBar::loadTexture(const std::string& name, TextureType type) {
    // Loading into a fresh sprite leaves the current picture in place when the name cannot be
    // found.
    RefPtr<Sprite> sprite = Sprite::create();
    if (!sprite || !loadPicture(*sprite, name, type)) return false;
    if (!_bar) {
        _bar = ProgressTimer::create(sprite);
        if (!_bar) return false;
        _bar->setType(ProgressTimer::Type::BAR);
        _bar->setBarChangeRate(Vec2(1.0f, 0.0f));
        addChild(_bar);
    } else {
        _bar->setSprite(sprite);
    }
    Size size = pictureSize(*sprite);
    setContentSize(size);
    _bar->setPosition(size.width * 0.5f, size.height * 0.5f);
    applyToRenderer();
    return true;
}

void LoadingBar::setPercent(float percent) {
    _percent = clampf(percent, 0.0f, 100.0f);
    applyToRenderer();
}

void LoadingBar::setDirection(Direction direction) {
    _direction = direction;
    applyToRenderer();
}

void LoadingBar::applyToRenderer() {
    if (!_bar) return;
    // LEFT fixes the filling at the left edge, so it grows to the right; otherwise it grows from
    // the right edge.
    _bar->setMidpoint(_direction == Direction::LEFT ? Vec2(0.0f, 0.5f) : Vec2(1.0f, 0.5f));
    _bar->setPercentage(_percent);
}

} // namespace engine::ui
