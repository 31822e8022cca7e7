#pragma once

#include "engine/render/BlendFunc.hpp"
#include "engine/render/FontFace.hpp"
#include "engine/render/TextLayout.hpp"
#include "engine/render/Vertex.hpp"
#include "engine/scene/Node.hpp"

#include <string>
#include <vector>

namespace engine {

/// A node that shows text in a TrueType font. Glyphs come from the shared glyph atlas, so a
/// change of text only lays the glyphs out again (no rasterising of whole strings) and many
/// labels draw in one call. The content size is the text's size, or the dimensions when set
/// (the text is then wrapped to their width and aligned inside them); it is measured without
/// any GL context. Sizes are design units (one per font pixel); anchored at its centre.
/// Drawn in its text colour tinted by its displayed colour and opacity.
class Label : public Node {
public:
    /// A label of `text` (UTF-8) in the font file `fontFile` (resource-relative or absolute) at
    /// `fontSize`; with non-zero `dimensions` the text wraps to their width and is aligned inside
    /// them. Null when the font cannot be loaded.
    static RefPtr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                       const Size& dimensions = Size(),
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);

    /// Sets the text (UTF-8); copies it. Setting the same text again costs nothing.
    void setString(const std::string& text);
    /// The text.
    const std::string& getString() const { return _text; }
    /// Sets the font size, design units.
    void setFontSize(float fontSize);
    /// The font size, design units.
    float getFontSize() const { return _fontSize; }
    /// The distance between baselines, design units.
    float getLineHeight() const;
    /// Number of lines as laid out now.
    int getStringNumLines() const { return _layout.getLineCount(); }

    /// Sets the colour of the text (tinted further by the node's displayed colour and opacity).
    void setTextColor(const Color4B& color) { _textColor = color; }
    /// The colour of the text.
    const Color4B& getTextColor() const { return _textColor; }
    /// Sets the alignment of the lines.
    void setHorizontalAlignment(TextHAlignment alignment);
    /// The alignment of the lines.
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    /// Sets the alignment of the text in a taller box.
    void setVerticalAlignment(TextVAlignment alignment);
    /// The vertical alignment.
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }
    /// Sets both alignments.
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    /// Sets the box the text is wrapped to (width) and placed in (height); 0 on an axis: the text's own size.
    void setDimensions(float width, float height);
    /// The box set with `setDimensions` (0 × 0 when none).
    const Size& getDimensions() const { return _dimensions; }
    /// Wraps the text to `width` (0: no wrapping) without fixing the height.
    void setMaxLineWidth(float width) { setDimensions(width, _dimensions.height); }
    /// Shrinks the text to fit `width` design units (0: never shrinks): when its widest line is
    /// wider, it is set at the largest smaller font size that fits. `getFontSize` stays the size
    /// asked for; a shorter text takes it up again.
    void setFitWidth(float width);
    /// The width set with `setFitWidth` (0 when none).
    float getFitWidth() const { return _fitWidth; }
    /// The font size the text is set at now: the font size, or less when shrunk to fit.
    float getShownFontSize() const { return static_cast<float>(_shownPixelSize); }

    /// Draws a shadow of the text in `color`, moved by `offset` (design units, y up), blurred by
    /// `blur` (0 sharp, 1 soft: up to a tenth of the font size).
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 128), const Size& offset = Size(2, -2), float blur = 0.0f);
    /// Draws an outline of `size` design units around the glyphs in `color` (0 removes it).
    void enableOutline(const Color4B& color, int size);
    /// Removes shadow and outline.
    void disableEffect();
    /// True while a shadow is drawn.
    bool isShadowEnabled() const { return _shadowEnabled; }

    /// Sets how the text is combined with what is behind it.
    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    /// The blend function.
    const BlendFunc& getBlendFunc() const { return _blend; }

    /// Draws shadow, outline and text.
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Label();
    ~Label() override;

private:
    /// Lays the text out again and updates the content size.
    void relayout();
    /// The text set at `pixelSize` with `outline` and `blur` (pixels).
    TextLayout layAt(int pixelSize, int outline, int blur) const;
    /// The font size asked for, in whole pixels.
    int pixelSize() const;
    int shadowBlurPixels() const;
    /// Submits the glyphs of `layout` moved by `offset` in `color` (premultiplied).
    void drawGlyphs(Renderer& renderer, const AffineTransform& nodeToWorld, const TextLayout& layout, Vec2 offset,
                    Color4B color);

    RefPtr<FontFace> _face;
    std::string _text;
    float _fontSize = 12.0f;
    Size _dimensions;
    float _fitWidth = 0.0f;
    int _shownPixelSize = 12;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
    Color4B _textColor{255, 255, 255, 255};
    BlendFunc _blend = BlendFunc::ALPHA_PREMULTIPLIED;

    bool _shadowEnabled = false;
    Color4B _shadowColor{0, 0, 0, 128};
    Size _shadowOffset{2, -2};
    float _shadowBlur = 0.0f;
    int _outlineSize = 0;
    Color4B _outlineColor{0, 0, 0, 255};

    TextLayout _layout;
    TextLayout _shadowLayout;  // the glyphs of the blurred shadow, when blurred
    TextLayout _outlineLayout; // the outline glyphs, when outlined
    std::vector<Quad> _quads;  // scratch of one draw
};

} // namespace engine
