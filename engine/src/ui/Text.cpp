/*
 * Shows a string through one child Label and keeps the widget's content size equal to that
 * label's. Setters and getters forward to the label, so an object is usable only after
 * initWithFont has succeeded; create returns null otherwise. Setters that can change the label's
 * extent run fitToLabel again, while colour and shadow do not.
 */
#include "engine/ui/Text.hpp"

#include "engine/scene/Label.hpp"

namespace engine::ui {

RefPtr<Text> Text::create(const std::string& text, const std::string& fontFile, float fontSize) {
    RefPtr<Text> widget(new Text());
    return widget->init() && widget->initWithFont(text, fontFile, fontSize) ? widget : nullptr;
}

Text::Text() = default;
Text::~Text() = default;

bool Text::initWithFont(const std::string& text, const std::string& fontFile, float fontSize) {
    _label = Label::createWithTTF(text, fontFile, fontSize);
    if (!_label) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // The child draws the text, so the widget's own opacity and colour must cascade to reach it.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    addChild(_label);
    fitToLabel();
    return true;
}

// Must follow each change of the label's extent, or the widget keeps the old size. A 200 by 40
// label is centred at (100, 20) and so fills the widget exactly.
void Text::fitToLabel() {
    const Size& size = _label->getContentSize();
    setContentSize(size);
    _label->setAnchorPoint(Vec2(0.5f, 0.5f));
    _label->setPosition(size.width * 0.5f, size.height * 0.5f);
}

void Text::setString(const std::string& text) {
    _label->setString(text);
    fitToLabel();
}

const std::string& Text::getString() const { return _label->getString(); }

void Text::setFontSize(float size) {
    _label->setFontSize(size);
    fitToLabel();
}

float Text::getFontSize() const { return _label->getFontSize(); }

void Text::setTextColor(const Color4B& color) { _label->setTextColor(color); }

const Color4B& Text::getTextColor() const { return _label->getTextColor(); }

void Text::setTextAreaSize(const Size& size) {
    _label->setDimensions(size.width, size.height);
    fitToLabel();
}


void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
    _label->setHorizontalAlignment(alignment);
    fitToLabel();
}

void Text::setTextVerticalAlignment(TextVAlignment alignment) {
    _label->setVerticalAlignment(alignment);
    fitToLabel();
}

void Text::enableShadow(const Color4B& color, const Size& offset, float blur) {
    _label->enableShadow(color, offset, blur);
}

} // namespace engine::ui
