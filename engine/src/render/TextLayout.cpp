/*
 * Turns UTF-8 text into positioned glyphs for one font size. The text is decoded, its glyphs are
 * placed on lines from a pen position that starts at zero, and a line that grows too wide is
 * broken at its last space or, failing that, before the current glyph. Only when the lines are
 * complete are their widths known, so alignment inside the box is worked out in a second pass. The
 * y axis points up: the first line has the highest baseline.
 */
#include "engine/render/TextLayout.hpp"

#include <algorithm>

namespace engine {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// A glyph on a line being built: its x from the line's start.
struct Item {
    char32_t codepoint;
    const AtlasGlyph* glyph;
    float x;
};

struct Line {
    std::vector<Item> items;
    float penX = 0; // where the next glyph goes
};

// Width of a line without its trailing spaces.
float visibleWidth(const Line& line) {
    for (auto it = line.items.rbegin(); it != line.items.rend(); ++it) {
        if (!isSpace(it->codepoint)) return it->x + it->glyph->advance;
    }
    return 0.0f;
}

// Moves the items after the last space of `line` onto a new line; false when there is no
// space to break at (other than leading ones).
bool breakAtLastSpace(Line& line, Line& next) {
    // The search runs backwards, so base() of the found iterator points one past the space. The
    // space itself stays at the end of the old line, where visibleWidth leaves it out.
    auto space = std::find_if(line.items.rbegin(), line.items.rend(), [](const Item& i) { return isSpace(i.codepoint); });
    if (space == line.items.rend()) return false;
    auto firstMoved = space.base(); // the item just after the space
    if (std::none_of(line.items.begin(), firstMoved - 1, [](const Item& i) { return !isSpace(i.codepoint); })) {
        return false;
    }
    // With glyphs 10 wide, "ab c" has c at 30 and the pen at 40; c moves to 0 on the new line and
    // the pen to 10. If nothing follows the space, the shift is the pen itself and the new line
    // starts at 0.
    const float shift = firstMoved == line.items.end() ? line.penX : firstMoved->x;
    for (auto it = firstMoved; it != line.items.end(); ++it) next.items.push_back({it->codepoint, it->glyph, it->x - shift});
    next.penX = line.penX - shift;
    line.items.erase(firstMoved, line.items.end());
    return true;
}

} // namespace

std::u32string TextLayout::decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the sequence length; 0 marks a byte that cannot
        // start a character.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte. E2 82 AC starts as 0x2, becomes 0x82 and then
        // 0x20AC.
        char32_t codepoint = length == 1 ? lead : lead & (0xFF >> (length + 1));
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = valid && (next & 0xC0) == 0x80;
            codepoint = (codepoint << 6) | (next & 0x3F);
        }
        out.push_back(valid ? codepoint : REPLACEMENT);
        // After a bad sequence only the lead byte is skipped, so C3 41 gives a replacement and
        // then "A".
        i += valid ? length : 1;
    }
    return out;
}

TextLayout TextLayout::make(FontFace& face, int pixelSize, std::string_view text, float lineWidth,
                            const Size& boxSize, TextHAlignment hAlignment, TextVAlignment vAlignment, int outline,
                            int blur) {
    GlyphAtlas* atlas = GlyphAtlas::getInstance();
    const FontFace::Metrics metrics = face.getMetrics(pixelSize);

    std::vector<Line> lines;
    // Empty text has no lines at all, while a text ending in a newline has an empty last line.
    if (!text.empty()) lines.emplace_back();
    char32_t previous = 0;
    for (char32_t c : decodeUtf8(text)) {
        if (c == U'\n') {
            lines.emplace_back();
            previous = 0;
            continue;
        }
        if (c == U'\r') continue;
        // Items keep the address of this glyph, and so does the finished layout: the atlas entry
        // has to stay in place as long as the layout is in use.
        const AtlasGlyph& glyph = atlas->getGlyph(face, pixelSize, c, outline, blur);
        Line* line = &lines.back();
        float x = line->penX + (previous ? face.getKerning(pixelSize, previous, c) : 0.0f);
        // Spaces may run past the limit, and an empty line accepts a glyph of any width, so one
        // that is wider than the limit still gets placed.
        const bool overflows = lineWidth > 0 && !isSpace(c) && !line->items.empty() && x + glyph.advance > lineWidth;
        if (overflows) {
            Line next;
            if (!breakAtLastSpace(*line, next)) next = {};
            lines.push_back(std::move(next));
            // The push may have moved the lines in memory, so the pointer has to be taken again.
            line = &lines.back();
            x = line->penX;
        }
        line->items.push_back({c, &glyph, x});
        line->penX = x + glyph.advance;
        previous = c;
    }

    TextLayout layout;
    layout._lineCount = static_cast<int>(lines.size());
    float widest = 0;
    for (const Line& line : lines) {
        layout._lineWidths.push_back(visibleWidth(line));
        widest = std::max(widest, layout._lineWidths.back());
    }
    const float blockHeight = metrics.lineHeight * static_cast<float>(lines.size());
    layout._size.width = boxSize.width > 0 ? boxSize.width : widest;
    layout._size.height = boxSize.height > 0 ? boxSize.height : blockHeight;

    const float free = layout._size.height - blockHeight;
    // With a box 100 high and two lines of 20, the block starts at 100 for TOP, 70 for CENTER and
    // 40 otherwise.
    const float blockTop = vAlignment == TextVAlignment::TOP      ? layout._size.height
                           : vAlignment == TextVAlignment::CENTER ? layout._size.height - free / 2
                                                                  : blockHeight;
    for (size_t i = 0; i < lines.size(); ++i) {
        const float spare = layout._size.width - layout._lineWidths[i];
        const float offset = hAlignment == TextHAlignment::LEFT ? 0.0f : hAlignment == TextHAlignment::CENTER ? spare / 2 : spare;
        const float baseline = blockTop - metrics.ascender - metrics.lineHeight * static_cast<float>(i);
        for (const Item& item : lines[i].items) {
            // Glyphs without a texture have already moved the pen and need no quad.
            if (item.glyph->texture) layout._glyphs.push_back({item.glyph, {offset + item.x, baseline}});
        }
    }
    return layout;
}

} // namespace engine
