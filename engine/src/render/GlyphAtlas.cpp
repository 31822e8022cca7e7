/*
 * Turns glyphs into pictures packed on shared texture pages and remembers where each one lies. A
 * lookup in getGlyph that misses has the face render the glyph, blurs it if asked, reserves a spot
 * through place and uploads the pixels there. Pages fill in shelves from left to right and top
 * down, and just the newest page is tried for room. Failed and empty glyphs are remembered too, so
 * they are not rendered again.
 */
#include "engine/render/GlyphAtlas.hpp"

#include <algorithm>

namespace engine {

namespace {

// Free pixels around every picture, so linear sampling never bleeds into a neighbour.
constexpr int PADDING = 1;

// One pass of a box blur of `radius` along rows (`step` 1) or columns (`step` = width).
void boxBlurPass(std::vector<uint8_t>& pixels, int width, int height, int radius, bool alongRows) {
    // A copy is needed because the running sum still subtracts values at positions already
    // overwritten with blurred ones.
    std::vector<uint8_t> source = pixels;
    const int lines = alongRows ? height : width;
    const int length = alongRows ? width : height;
    const int window = 2 * radius + 1;
    for (int line = 0; line < lines; ++line) {
        auto at = [&](int i) -> size_t {
            return alongRows ? static_cast<size_t>(line) * width + i : static_cast<size_t>(i) * width + line;
        };
        int sum = 0;
        // Positions beyond the line count as zero but the divisor stays the full window, so
        // coverage fades out at the borders. With radius 1, a lone 255 becomes 85, 85, 85.
        for (int i = -radius; i <= radius; ++i) sum += (i >= 0 && i < length) ? source[at(i)] : 0;
        for (int i = 0; i < length; ++i) {
            pixels[at(i)] = static_cast<uint8_t>(sum / window);
            const int leaving = i - radius, entering = i + radius + 1;
            if (leaving >= 0) sum -= source[at(leaving)];
            if (entering < length) sum += source[at(entering)];
        }
    }
}

// Spreads the coverage over about `radius` pixels: three box passes approximate a gaussian,
// and the picture grows on every side by as far as they reach.
void blur(FontFace::GlyphBitmap& bitmap, int radius) {
    // The radius is rounded to a multiple of three, at least 3: 7 gives passes of 2 and a growth
    // of 6, while 1 gives passes of 1 and a growth of 3.
    const int passRadius = std::max(1, radius / 3);
    radius = 3 * passRadius;
    const int width = bitmap.width + 2 * radius, height = bitmap.height + 2 * radius;
    std::vector<uint8_t> grown(static_cast<size_t>(width) * height, 0);
    for (int y = 0; y < bitmap.height; ++y) {
        std::copy_n(bitmap.coverage.begin() + static_cast<size_t>(y) * bitmap.width, bitmap.width,
                    grown.begin() + static_cast<size_t>(y + radius) * width + radius);
    }
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurPass(grown, width, height, passRadius, true);
        boxBlurPass(grown, width, height, passRadius, false);
    }
    bitmap.coverage = std::move(grown);
    bitmap.width = width;
    bitmap.height = height;
    // The origin moves out with the added border, so the glyph's core stays where it was relative
    // to the pen.
    bitmap.left -= radius;
    bitmap.top += radius;
}

} // namespace

size_t GlyphAtlas::KeyHash::operator()(const Key& key) const {
    size_t hash = std::hash<const void*>()(key.face);
    for (size_t part : {size_t(key.pixelSize), size_t(key.codepoint), size_t(key.outline), size_t(key.blur)}) {
        hash ^= part + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    }
    return hash;
}

GlyphAtlas* GlyphAtlas::getInstance() {
    static GlyphAtlas atlas;
    return &atlas;
}

// Reserves w by h pixels and returns their corner in x and y. Neither may exceed PAGE_SIZE, since
// a fresh page is used without a check.
GlyphAtlas::Page& GlyphAtlas::place(int w, int h, int& x, int& y) {
    if (!_pages.empty()) {
        Page& page = _pages.back();
        if (page.shelfX + w > PAGE_SIZE) { // open a new shelf below the current one
            page.shelfY += page.shelfHeight;
            page.shelfX = 0;
            page.shelfHeight = 0;
        }
        if (page.shelfY + h <= PAGE_SIZE) {
            x = page.shelfX;
            y = page.shelfY;
            page.shelfX += w;
            // The shelf may still grow taller here, as nothing lies below it yet.
            page.shelfHeight = std::max(page.shelfHeight, h);
            return page;
        }
    }
    _pages.push_back({Texture2D::createBlank(PAGE_SIZE, PAGE_SIZE)});
    Page& page = _pages.back();
    x = y = 0;
    page.shelfX = w;
    page.shelfHeight = h;
    return page;
}

const AtlasGlyph& GlyphAtlas::getGlyph(FontFace& face, int pixelSize, char32_t codepoint, int outline, int blurRadius) {
    // Clamping comes before the key is built, so an outline of -2 and one of 0 share one entry.
    outline = std::max(outline, 0);
    blurRadius = std::clamp(blurRadius, 0, MAX_BLUR);
    const Key key{&face, pixelSize, codepoint, outline, blurRadius};
    if (auto found = _glyphs.find(key); found != _glyphs.end()) return found->second;

    // The entry is stored before rendering; the early returns below leave it without a texture,
    // which for a blank such as a space still carries its advance.
    AtlasGlyph& glyph = _glyphs[key];
    FontFace::GlyphBitmap bitmap;
    if (!face.renderGlyph(pixelSize, codepoint, outline, bitmap)) return glyph;
    glyph.advance = bitmap.advance;
    if (bitmap.width == 0 || bitmap.height == 0) return glyph;
    if (blurRadius > 0) blur(bitmap, blurRadius);
    // An oversized picture is cropped at its right and bottom, so rows below are read with the
    // stride bitmap.width, not w.
    const int w = std::min(bitmap.width, PAGE_SIZE - 2 * PADDING), h = std::min(bitmap.height, PAGE_SIZE - 2 * PADDING);

    int x = 0, y = 0;
    Page& page = place(w + 2 * PADDING, h + 2 * PADDING, x, y);
    x += PADDING;
    y += PADDING;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            const uint8_t c = bitmap.coverage[static_cast<size_t>(row) * bitmap.width + col];
            // Coverage goes into all four channels, which is white premultiplied by alpha: 128
            // becomes 128, 128, 128, 128.
            std::fill_n(rgba.begin() + (static_cast<size_t>(row) * w + col) * 4, 4, c);
        }
    }
    page.texture->updatePixels(x, y, w, h, rgba.data());

    const auto size = static_cast<float>(PAGE_SIZE);
    glyph.texture = page.texture.get();
    // The coordinates leave the padding out: the first glyph of a page starts at pixel 1, so u0 is
    // 1 / PAGE_SIZE.
    glyph.u0 = x / size;
    glyph.v0 = y / size;
    glyph.u1 = (x + w) / size;
    glyph.v1 = (y + h) / size;
    glyph.width = static_cast<float>(w);
    glyph.height = static_cast<float>(h);
    glyph.left = static_cast<float>(bitmap.left);
    glyph.top = static_cast<float>(bitmap.top);
    return glyph;
}

} // namespace engine
