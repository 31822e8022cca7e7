#pragma once

#include "engine/base/Math.hpp"
#include "engine/render/GlyphAtlas.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Horizontal placement of each line within the text's width.
enum class TextHAlignment { LEFT, CENTER, RIGHT };
/// Vertical placement of the text within a taller box.
enum class TextVAlignment { TOP, CENTER, BOTTOM };

/// Lines of UTF-8 text set in one font at one size: where each glyph goes and how large the
/// whole is. Lines break at "\n" and, with a line width, before words that would overflow it
/// (a word longer than the line breaks between letters). Measuring needs no GL context.
class TextLayout {
public:
    /// One glyph placed on its line.
    struct Placed {
        const AtlasGlyph* glyph; ///< the glyph in the atlas
        Vec2 pen;                ///< its pen position (baseline), text points from the bottom-left
    };

    /// Sets `text` in `face` at `pixelSize` pixels; `lineWidth` > 0 wraps, `boxSize` > 0 on an
    /// axis fixes the size of the box the text is placed in (else it is the text's own size).
    /// `outline` and `blur` (pixels) choose the atlas pictures, not the placement.
    static TextLayout make(FontFace& face, int pixelSize, std::string_view text, float lineWidth, const Size& boxSize,
                           TextHAlignment hAlignment, TextVAlignment vAlignment, int outline = 0, int blur = 0);

    /// The glyphs with a picture, in reading order.
    const std::vector<Placed>& getGlyphs() const { return _glyphs; }
    /// The box size: the text's width and height (lines × line height) unless fixed.
    const Size& getSize() const { return _size; }
    /// Number of lines (an empty text has none).
    int getLineCount() const { return _lineCount; }
    /// Width of each line, points.
    const std::vector<float>& getLineWidths() const { return _lineWidths; }

    /// The code points of a UTF-8 text; broken sequences read as U+FFFD.
    static std::u32string decodeUtf8(std::string_view text);

private:
    std::vector<Placed> _glyphs;
    std::vector<float> _lineWidths;
    Size _size;
    int _lineCount = 0;
};

} // namespace engine
