#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/render/FontFace.hpp"
#include "engine/render/Texture2D.hpp"

#include <unordered_map>
#include <vector>

namespace engine {

/// A glyph as it is kept in the atlas: where its picture is and how it sits on the pen.
struct AtlasGlyph {
    Texture2D* texture = nullptr; ///< the page holding the picture; null for blank glyphs (space)
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0; ///< texture coordinates of the picture, v0 at its top
    float width = 0;   ///< picture width, pixels
    float height = 0;  ///< picture height, pixels
    float left = 0;    ///< from the pen to the picture's left edge, pixels
    float top = 0;     ///< from the baseline up to the picture's top edge, pixels
    float advance = 0; ///< pen movement after the glyph, pixels
};

/// The process-wide atlas of rasterised glyphs: every font, size and effect shares pages of
/// 1024 × 1024 pixels, so the text of many labels draws in one call. A glyph is rasterised the
/// first time it is asked for and kept; changing a label's text only looks glyphs up.
/// Glyph pictures are white with premultiplied coverage, tinted by the vertex colour.
class GlyphAtlas {
public:
    /// Side of a page, pixels.
    static constexpr int PAGE_SIZE = 1024;
    /// Largest blur radius, pixels.
    static constexpr int MAX_BLUR = 32;

    /// The process-wide atlas.
    static GlyphAtlas* getInstance();

    /// The glyph of `codepoint` in `face` at `pixelSize`, drawn with an outline of `outline`
    /// pixels (0: none) and blurred over `blur` pixels (0: sharp). The reference stays valid
    /// for the process's life.
    const AtlasGlyph& getGlyph(FontFace& face, int pixelSize, char32_t codepoint, int outline = 0, int blur = 0);
    /// Number of pages in use.
    size_t getPageCount() const { return _pages.size(); }

private:
    struct Key {
        const FontFace* face;
        int pixelSize;
        char32_t codepoint;
        int outline;
        int blur;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Page {
        RefPtr<Texture2D> texture;
        int shelfX = 0;      // next free column on the open shelf
        int shelfY = 0;      // top of the open shelf
        int shelfHeight = 0; // height of the open shelf
    };

    GlyphAtlas() = default;
    /// Finds room for a `w` × `h` picture, opening a shelf or a page when needed.
    Page& place(int w, int h, int& x, int& y);

    std::unordered_map<Key, AtlasGlyph, KeyHash> _glyphs;
    std::vector<Page> _pages;
};

} // namespace engine
