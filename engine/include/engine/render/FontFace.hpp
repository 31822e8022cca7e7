#pragma once

#include "engine/base/Ref.hpp"
#include "engine/base/RefPtr.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// One TrueType or OpenType font file, read once and kept open: metrics, kerning and glyph
/// pictures at any pixel size. Needs no GL context. Sizes are pixels, one pixel per design unit.
class FontFace : public Ref {
public:
    /// Vertical metrics at one size, pixels.
    struct Metrics {
        float ascender = 0;   ///< height of the tallest glyphs above the baseline
        float descender = 0;  ///< depth below the baseline, negative
        float lineHeight = 0; ///< baseline-to-baseline distance
    };

    /// The coverage picture of one glyph and where it goes relative to the pen.
    struct GlyphBitmap {
        int width = 0;                 ///< pixels
        int height = 0;                ///< pixels
        int left = 0;                  ///< from the pen to the picture's left edge, pixels
        int top = 0;                   ///< from the baseline up to the picture's top edge, pixels
        float advance = 0;             ///< how far the pen moves after the glyph, pixels
        std::vector<uint8_t> coverage; ///< width × height bytes, rows from the top
    };

    /// The font of `fontFile` (resource-relative or absolute), shared by every caller and kept
    /// for the process's life; null when the file is missing or not a font.
    static RefPtr<FontFace> get(const std::string& fontFile);

    /// The file name the font was loaded by.
    const std::string& getFile() const { return _file; }
    /// Vertical metrics at `pixelSize`.
    Metrics getMetrics(int pixelSize);
    /// Extra pen movement between `left` and `right` at `pixelSize` (usually ≤ 0), pixels.
    float getKerning(int pixelSize, char32_t left, char32_t right);
    /// The picture of `codepoint` at `pixelSize`, with an `outline` of that many pixels around
    /// it when positive (the picture is then the glyph and its outline together). A code point
    /// the font lacks draws the font's missing-glyph box. False only when FreeType fails.
    bool renderGlyph(int pixelSize, char32_t codepoint, int outline, GlyphBitmap& out);

private:
    struct Impl;
    FontFace(std::string file, std::unique_ptr<Impl> impl);
    ~FontFace() override;
    void selectSize(int pixelSize);

    std::string _file;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
