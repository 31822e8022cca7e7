/*
 * Follows text from UTF-8 bytes to code points, to lines with pen positions, and to glyph pictures
 * in a shared atlas. Expected widths and heights are mostly measured from other layouts of the
 * same face, so the tests do not depend on the font's exact numbers. The fixture loads that face
 * before each of its tests, and the helpers lay text out with it at one fixed size.
 */
#include "engine/render/FontFace.hpp"
#include "engine/render/GlyphAtlas.hpp"
#include "engine/render/TextLayout.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

using engine::FontFace;
using engine::GlyphAtlas;
using engine::Size;
using engine::TextHAlignment;
using engine::TextLayout;
using engine::TextVAlignment;

namespace {

// A free font of the Debian package fonts-lato (installed with the build's dependencies).
constexpr const char* FONT = "/usr/share/fonts/truetype/lato/Lato-Regular.ttf";
constexpr int SIZE = 40;

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        _face = FontFace::get(FONT);
        // A fatal failure in SetUp keeps the test body from running, so the helpers below can
        // dereference _face without a check.
        ASSERT_TRUE(_face) << FONT;
    }

    // With the defaults, a line width of 0 does not wrap and an empty box lets the size follow the
    // text.
    TextLayout lay(const std::string& text, float lineWidth = 0, Size box = Size(),
                   TextHAlignment h = TextHAlignment::LEFT, TextVAlignment v = TextVAlignment::TOP) {
        return TextLayout::make(*_face, SIZE, text, lineWidth, box, h, v);
    }
    float width(const std::string& text) { return lay(text).getSize().width; }
    float lineHeight() { return _face->getMetrics(SIZE).lineHeight; }

    engine::RefPtr<FontFace> _face;
};

TEST_F(TextLayoutTest, MeasuresWidthAndLines) {
    EXPECT_GT(width("Hello"), SIZE);
    EXPECT_GT(width("Hello World"), width("Hello"));
    EXPECT_FLOAT_EQ(lay("Hello").getSize().height, lineHeight());
    EXPECT_GT(lineHeight(), SIZE * 0.9f);

    TextLayout empty = lay("");
    // Empty text has no line at all, not one empty line, so its height is 0 too.
    EXPECT_EQ(empty.getLineCount(), 0);
    EXPECT_EQ(empty.getSize(), Size(0, 0));
    EXPECT_TRUE(empty.getGlyphs().empty());

    TextLayout two = lay("Hello\nWorld!");
    EXPECT_EQ(two.getLineCount(), 2);
    EXPECT_FLOAT_EQ(two.getSize().height, 2 * lineHeight());
    // The block is as wide as its widest line, here the second.
    EXPECT_FLOAT_EQ(two.getSize().width, width("World!"));
    EXPECT_EQ(two.getGlyphs().size(), 11u) << "line breaks and spaces have no picture";
    EXPECT_FLOAT_EQ(width("ab  "), width("ab")) << "trailing spaces do not count";
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndInsideLongWords) {
    // One unit more than the first two words need: they fit, and the third has to move to the next
    // line.
    const float limit = width("tap to") + 1;
    TextLayout wrapped = lay("tap to shoot", limit);
    ASSERT_EQ(wrapped.getLineCount(), 2);
    EXPECT_FLOAT_EQ(wrapped.getLineWidths()[0], width("tap to"));
    // The line is exactly as wide as the word alone, so the space at the break counts on neither
    // line.
    EXPECT_FLOAT_EQ(wrapped.getLineWidths()[1], width("shoot"));
    EXPECT_FLOAT_EQ(wrapped.getSize().width, width("tap to")) << "without a box, as wide as the widest line";

    const float narrow = width("abc") + 1;
    TextLayout broken = lay("abcdefghijkl", narrow);
    // There is no space to break at, and about three letters fit on a line, so 12 letters need at
    // least 4 lines. Wider letters may need more.
    EXPECT_GE(broken.getLineCount(), 4);
    for (float w : broken.getLineWidths()) EXPECT_LE(w, narrow);
    EXPECT_EQ(broken.getGlyphs().size(), 12u) << "no letter is lost at a break";
}

TEST_F(TextLayoutTest, AlignsLinesInsideTheBox) {
    const float w = width("Stage");
    const Size box(300, 200);
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float left;     // x of the first pen
        float baseline; // y of the first pen
    };
    // The y axis points up from the bottom of the box, so a line at the top has its baseline at
    // 200 minus the ascender. Centred text first moves down by half the free height: a line height
    // of 48 would give (200 - 48) / 2 = 76.
    const float ascender = _face->getMetrics(SIZE).ascender;
    const Case cases[] = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, 0, 200 - ascender},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, (300 - w) / 2, 200 - (200 - lineHeight()) / 2 - ascender},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, 300 - w, lineHeight() - ascender},
    };
    for (const Case& c : cases) {
        TextLayout layout = lay("Stage", 0, box, c.h, c.v);
        EXPECT_EQ(layout.getSize(), box);
        ASSERT_FALSE(layout.getGlyphs().empty());
        EXPECT_NEAR(layout.getGlyphs().front().pen.x, c.left, 0.01f) << int(c.h);
        EXPECT_NEAR(layout.getGlyphs().front().pen.y, c.baseline, 0.01f) << int(c.v);
    }
}

TEST(Utf8Test, DecodesCodePointsAndReplacesBrokenBytes) {
    struct Case {
        std::string text;
        std::u32string expected;
    };
    // A bad byte becomes U+FFFD and decoding goes on with the very next byte. In E2 28 A1, 28 does
    // not continue E2, so E2 is replaced, 28 stays as a bracket, and A1, which now stands alone,
    // is replaced as well.
    const Case cases[] = {
        {"Ab", U"Ab"},
        {"caf\xC3\xA9", U"caf\u00E9"},
        {"\xE2\x82\xAC", U"\u20AC"},
        {"\xF0\x9F\x8E\xB1", U"\U0001F3B1"},
        {"a\xFFz", U"a\uFFFDz"},
        {"\xC3", U"\uFFFD"},          // cut short at the end
        {"\xE2\x28\xA1", U"\uFFFD(\uFFFD"}, // a bad continuation byte
    };
    for (const Case& c : cases) EXPECT_EQ(TextLayout::decodeUtf8(c.text), c.expected) << c.text;
}

TEST_F(TextLayoutTest, AtlasRasterisesEachGlyphOnce) {
    GlyphAtlas* atlas = GlyphAtlas::getInstance();
    const engine::AtlasGlyph& first = atlas->getGlyph(*_face, SIZE, U'7');
    ASSERT_TRUE(first.texture);
    const uint64_t version = first.texture->getVersion();
    const engine::AtlasGlyph& again = atlas->getGlyph(*_face, SIZE, U'7');
    // Compares addresses, not contents. The reference is also used after further glyphs are added
    // below, so the atlas must not move its entries.
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(first.texture->getVersion(), version) << "a known glyph is not drawn again";

    // Outline and blur belong to a glyph's identity and get entries of their own. Their pictures
    // are wider, but the advance stays, so an outline does not shift the letters after it.
    const engine::AtlasGlyph& outlined = atlas->getGlyph(*_face, SIZE, U'7', 3);
    const engine::AtlasGlyph& blurred = atlas->getGlyph(*_face, SIZE, U'7', 0, 4);
    EXPECT_NE(&outlined, &first);
    EXPECT_GT(outlined.width, first.width);
    EXPECT_GT(blurred.width, first.width);
    EXPECT_FLOAT_EQ(outlined.advance, first.advance);

    const engine::AtlasGlyph& space = atlas->getGlyph(*_face, SIZE, U' ');
    // A space has no texture yet still moves the pen, so users of a glyph must check the texture
    // before drawing.
    EXPECT_FALSE(space.texture);
    EXPECT_GT(space.advance, 0);
}

TEST(FontFaceTest, MissingOrBrokenFontsGiveNull) {
    EXPECT_FALSE(FontFace::get("/nonexistent/font.ttf"));
    const std::string notAFont = ::testing::TempDir() + "orbolo-not-a-font.ttf";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read.
    std::ofstream(notAFont) << "plain words, no glyphs";
    EXPECT_FALSE(FontFace::get(notAFont));
    std::remove(notAFont.c_str());
}

} // namespace
