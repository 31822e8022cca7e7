/*
 * Shows a string as textured quads, with an optional shadow and outline. Changes to the text, font
 * size, box or effects lead to relayout, which picks the pixel size, builds up to three layouts of
 * the same text and sets the content size from the plain one. Drawing lays out nothing: it turns
 * the stored layouts into quads, shadow first, then outline, then text. The font face must be set
 * before the first relayout, as the factory does.
 */
#include "engine/scene/Label.hpp"

#include "engine/render/Renderer.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Largest shadow blur, as a fraction of the font size.
constexpr float MAX_BLUR_FRACTION = 0.1f;

// The width of the widest line of `layout`, design units.
float widestLine(const TextLayout& layout) {
    const std::vector<float>& widths = layout.getLineWidths();
    return widths.empty() ? 0.0f : *std::max_element(widths.begin(), widths.end());
}

// `a` tinted by `b` and `opacity`, premultiplied.
Color4B tinted(Color4B a, Color3B b, uint8_t opacity) {
    // Opacity goes into alpha first and alpha then scales the channels: alpha 200 at opacity 128
    // gives 100, and a channel of 255 tinted by 128 gives 128, then 50.
    const unsigned alpha = a.a * opacity / 255u;
    auto channel = [alpha](unsigned x, unsigned y) { return static_cast<uint8_t>(x * y / 255u * alpha / 255u); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), static_cast<uint8_t>(alpha)};
}

} // namespace

Label::Label() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Label::~Label() = default;

RefPtr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    RefPtr<FontFace> face = FontFace::get(fontFile);
    if (!face) return nullptr;
    RefPtr<Label> label(new Label());
    label->_face = std::move(face);
    label->_text = text;
    label->_fontSize = fontSize;
    label->_dimensions = dimensions;
    label->_hAlignment = hAlignment;
    label->_vAlignment = vAlignment;
    label->relayout();
    return label;
}

// Rounded to whole pixels and at least 1, so a zero or negative font size still gives a usable
// one.
int Label::pixelSize() const { return std::max(1, static_cast<int>(std::lround(_fontSize))); }

int Label::shadowBlurPixels() const {
    // A blur of 0.5 at 40 pixels gives 2, while 0.1 gives 0, meaning a sharp shadow. It reads
    // _shownPixelSize, which relayout therefore has to settle first.
    return static_cast<int>(std::lround(std::clamp(_shadowBlur, 0.0f, 1.0f) * MAX_BLUR_FRACTION * _shownPixelSize));
}

TextLayout Label::layAt(int pixelSize, int outline, int blur) const {
    // The box width doubles as the wrapping width; 0 means no wrapping.
    return TextLayout::make(*_face, pixelSize, _text, _dimensions.width, _dimensions, _hAlignment, _vAlignment, outline,
                            blur);
}

void Label::relayout() {
    // Starts again from the requested size each time, so a shorter text can grow back after an
    // earlier one was shrunk to fit.
    _shownPixelSize = pixelSize();
    _layout = layAt(_shownPixelSize, 0, 0);
    float width = widestLine(_layout);
    if (_fitWidth > 0.0f && width > _fitWidth) {
        // Widths grow about as the size: start from the proportional size, then step down until
        // the rounding of the glyphs lets it fit.
        _shownPixelSize = std::max(1, static_cast<int>(static_cast<float>(_shownPixelSize) * _fitWidth / width));
        // For example, 40 pixels giving a width of 300 with 200 allowed is tried at 26 first. Size
        // 1 is accepted even if it is still too wide.
        _layout = layAt(_shownPixelSize, 0, 0);
        while (_shownPixelSize > 1 && widestLine(_layout) > _fitWidth) _layout = layAt(--_shownPixelSize, 0, 0);
    }
    // The effect layouts use the final size. They stay empty when not needed, and a shadow without
    // blur is drawn from the plain layout.
    const int blur = _shadowEnabled ? shadowBlurPixels() : 0;
    _shadowLayout = blur > 0 ? layAt(_shownPixelSize, 0, blur) : TextLayout();
    _outlineLayout = _outlineSize > 0 ? layAt(_shownPixelSize, _outlineSize, 0) : TextLayout();
    setContentSize(_layout.getSize());
}

void Label::setFitWidth(float width) {
    // A negative width becomes 0, which turns fitting off.
    width = std::max(width, 0.0f);
    if (width == _fitWidth) return;
    _fitWidth = width;
    relayout();
}

void Label::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    relayout();
}

void Label::setFontSize(float fontSize) {
    if (fontSize == _fontSize) return;
    _fontSize = fontSize;
    relayout();
}

// Follows the size really shown, which the fit width may have made smaller than the font size.
float Label::getLineHeight() const { return _face->getMetrics(_shownPixelSize).lineHeight; }

void Label::setHorizontalAlignment(TextHAlignment alignment) { setAlignment(alignment, _vAlignment); }

void Label::setVerticalAlignment(TextVAlignment alignment) { setAlignment(_hAlignment, alignment); }

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (hAlignment == _hAlignment && vAlignment == _vAlignment) return;
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    relayout();
}

void Label::setDimensions(float width, float height) {
    const Size dimensions(std::max(width, 0.0f), std::max(height, 0.0f));
    if (dimensions == _dimensions) return;
    _dimensions = dimensions;
    relayout();
}

void Label::enableShadow(const Color4B& color, const Size& offset, float blur) {
    _shadowEnabled = true;
    _shadowColor = color;
    _shadowOffset = offset;
    _shadowBlur = blur;
    relayout();
}

void Label::enableOutline(const Color4B& color, int size) {
    _outlineColor = color;
    _outlineSize = std::max(size, 0);
    relayout();
}

void Label::disableEffect() {
    _shadowEnabled = false;
    _outlineSize = 0;
    relayout();
}

void Label::drawGlyphs(Renderer& renderer, const AffineTransform& nodeToWorld, const TextLayout& layout, Vec2 offset,
                       Color4B color) {
    const auto& glyphs = layout.getGlyphs();
    size_t i = 0;
    while (i < glyphs.size()) {
        // Glyphs of one page go out together; nearly always there is one page.
        Texture2D* page = glyphs[i].glyph->texture;
        // The buffer is reused for the next page and the next pass, so drawQuads must not rely on
        // it after returning.
        _quads.clear();
        for (; i < glyphs.size() && glyphs[i].glyph->texture == page; ++i) {
            const AtlasGlyph& g = *glyphs[i].glyph;
            // left and top are measured from the pen on the baseline, with y up: a pen at y 20
            // with top 12 and height 15 spans 32 down to 17.
            const Vec2 topLeft = glyphs[i].pen + offset + Vec2(g.left, g.top);
            const Vec2 bottomRight = topLeft + Vec2(g.width, -g.height);
            Quad& q = _quads.emplace_back();
            q.bl = {nodeToWorld.apply(Vec2(topLeft.x, bottomRight.y)), {g.u0, g.v1}, color};
            q.br = {nodeToWorld.apply(bottomRight), {g.u1, g.v1}, color};
            q.tl = {nodeToWorld.apply(topLeft), {g.u0, g.v0}, color};
            q.tr = {nodeToWorld.apply(Vec2(bottomRight.x, topLeft.y)), {g.u1, g.v0}, color};
        }
        // Reached with at least one quad, since the glyph that chose the page always matches it.
        renderer.drawQuads({page, _blend, nullptr}, _quads.data(), _quads.size());
    }
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0 || _layout.getGlyphs().empty()) return;
    const Color3B tint = getDisplayedColor();
    if (_shadowEnabled) {
        // The same test as in relayout, on the same fields, so _shadowLayout is picked only when
        // it was built.
        const TextLayout& shadow = shadowBlurPixels() > 0 ? _shadowLayout : _layout;
        const Vec2 offset(_shadowOffset.width, _shadowOffset.height);
        // White as the tint keeps the label's own colour out of the shadow, which still fades with
        // the opacity.
        drawGlyphs(renderer, nodeToWorld, shadow, offset, tinted(_shadowColor, Color3B::WHITE, opacity));
    }
    if (_outlineSize > 0) drawGlyphs(renderer, nodeToWorld, _outlineLayout, Vec2(), tinted(_outlineColor, tint, opacity));
    drawGlyphs(renderer, nodeToWorld, _layout, Vec2(), tinted(_textColor, tint, opacity));
}

} // namespace engine
