/*
 * Checks labels without a screen: how text, font size, dimensions and fit width decide the content
 * size, and how many quads and draw calls a label costs. Sizes are read straight after a setter,
 * with no drawing in between. The drawing tests pass a node to one helper, which visits it with a
 * renderer without pixels and returns the counts of that frame. Glyph pictures come from an atlas
 * shared by the process, which is what lets many labels go out in one call.
 */
#include "engine/render/GlyphAtlas.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/scene/Label.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::AffineTransform;
using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;

namespace {

constexpr const char* FONT = "/usr/share/fonts/truetype/lato/Lato-Regular.ttf";

// Uses a new renderer and a single frame for each call, so the counts cover this node and its
// children and nothing drawn earlier.
engine::FrameStats drawn(engine::Node& node) {
    engine::NullRenderer renderer;
    renderer.beginFrame(Size(720, 1280), engine::Color4F());
    node.visit(renderer, AffineTransform::IDENTITY, true);
    renderer.endFrame();
    return renderer.getFrameStats();
}

TEST(LabelTest, MissingFontGivesNull) { EXPECT_FALSE(Label::createWithTTF("12", "fonts/absent.ttf", 60)); }

TEST(LabelTest, ContentSizeIsMeasuredHeadless) {
    auto label = Label::createWithTTF("12", FONT, 60);
    ASSERT_TRUE(label);
    // Kept by value, because the label itself changes size below.
    const Size two = label->getContentSize();
    EXPECT_GT(two.width, 30);
    EXPECT_FLOAT_EQ(two.height, label->getLineHeight());
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));

    label->setString("1234");
    // Twice as many digits should be about twice as wide; 1.8 leaves room for spacing and
    // rounding.
    EXPECT_GT(label->getContentSize().width, two.width * 1.8f);
    label->setFontSize(120);
    EXPECT_GT(label->getContentSize().height, two.height * 1.8f);
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
}

TEST(LabelTest, DimensionsWrapAndFixTheSize) {
    // A height of 0 leaves the height open: text wraps at 300 and the label grows by one line
    // height per line.
    auto label = Label::createWithTTF("Watch a video to get free coins now", FONT, 40, Size(300, 0),
                                      TextHAlignment::CENTER, TextVAlignment::TOP);
    ASSERT_TRUE(label);
    EXPECT_GE(label->getStringNumLines(), 2);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 300);
    EXPECT_FLOAT_EQ(label->getContentSize().height, label->getStringNumLines() * label->getLineHeight());

    label->setDimensions(300, 400);
    EXPECT_EQ(label->getContentSize(), Size(300, 400));
    // Zero for both lifts the wrapping, so the text is back on one line.
    label->setDimensions(0, 0);
    EXPECT_EQ(label->getStringNumLines(), 1);
}

TEST(LabelTest, AFitWidthShrinksTextThatIsTooWideAndOnlyThat) {
    auto label = Label::createWithTTF("12", FONT, 74);
    ASSERT_TRUE(label);
    const Size two = label->getContentSize();
    label->setFitWidth(two.width * 3.0f);
    EXPECT_EQ(label->getContentSize(), two);
    EXPECT_FLOAT_EQ(label->getShownFontSize(), 74);

    label->setString("9,223,372,036,854,775,807");
    EXPECT_LE(label->getContentSize().width, two.width * 3.0f);
    // The lower bound matters as much as the upper one: the text must fit into 3 widths but not
    // shrink much further than needed.
    EXPECT_GT(label->getContentSize().width, two.width * 2.5f);
    EXPECT_LT(label->getShownFontSize(), 74);
    // Shrinking changes only the shown size. The size asked for stays, so a shorter text can
    // return to it.
    EXPECT_FLOAT_EQ(label->getFontSize(), 74);
    EXPECT_FLOAT_EQ(label->getContentSize().height, label->getLineHeight());
    EXPECT_LT(label->getLineHeight(), two.height);

    // A shorter text, or no fit width, takes the full size again.
    label->setString("12");
    EXPECT_EQ(label->getContentSize(), two);
    label->setString("9,223,372,036,854,775,807");
    label->setFitWidth(0);
    EXPECT_FLOAT_EQ(label->getShownFontSize(), 74);
    EXPECT_GT(label->getContentSize().width, two.width * 5.0f);
}

TEST(LabelTest, ChangingTextToKnownGlyphsRasterisesNothing) {
    auto label = Label::createWithTTF("0123456789", FONT, 60);
    ASSERT_TRUE(label);
    // Asks for a digit the label has already used, to get hold of the atlas page it was drawn on.
    const auto& page = *engine::GlyphAtlas::getInstance()->getGlyph(*engine::FontFace::get(FONT), 60, U'5').texture;
    const uint64_t version = page.getVersion();
    // Values 0 to 499 consist of digits the label has already shown, so the page's version must
    // not move.
    for (int value = 0; value < 500; ++value) label->setString(std::to_string(value));
    EXPECT_EQ(page.getVersion(), version);
}

TEST(LabelTest, HundredsOfLabelsDrawInOneCall) {
    auto parent = engine::Node::create();
    size_t glyphs = 0;
    for (int i = 0; i < 300; ++i) {
        auto label = Label::createWithTTF(std::to_string(i + 1), FONT, 60);
        label->setPosition(float(i % 7) * 180, float(i / 7) * 180);
        // Every digit is one quad. The numbers 1 to 300 have 9 + 180 + 603 = 792 digits.
        glyphs += label->getString().size();
        parent->addChild(label);
    }
    engine::FrameStats plain = drawn(*parent);
    EXPECT_EQ(plain.drawCalls, 1u);
    EXPECT_EQ(plain.quads, glyphs);

    for (const auto& child : parent->getChildren()) {
        // The cast holds because only labels were added to parent. Each shadow repeats its glyphs,
        // so the quads double to 1584.
        static_cast<Label*>(child.get())->enableShadow(engine::Color4B(0, 0, 0, 128), Size(2, -3), 0);
    }
    engine::FrameStats shadowed = drawn(*parent);
    EXPECT_EQ(shadowed.drawCalls, 1u) << "shadows come from the same atlas page";
    EXPECT_EQ(shadowed.quads, 2 * glyphs);
}

TEST(LabelTest, EffectsAddGlyphQuadsAndDisableRemovesThem) {
    auto label = Label::createWithTTF("Hi", FONT, 50);
    ASSERT_TRUE(label);
    EXPECT_EQ(drawn(*label).quads, 2u);
    label->enableShadow(engine::Color4B(0, 0, 0, 128), Size(2, -2), 1.0f);
    EXPECT_TRUE(label->isShadowEnabled());
    // Two letters give 2 quads, the shadow adds 2 and the outline another 2. disableEffect takes
    // both effects away at once.
    EXPECT_EQ(drawn(*label).quads, 4u);
    label->enableOutline(engine::Color4B(0, 0, 0, 255), 3);
    EXPECT_EQ(drawn(*label).quads, 6u);
    label->disableEffect();
    EXPECT_EQ(drawn(*label).quads, 2u);
    label->setOpacity(0);
    // A fully transparent label submits nothing, rather than quads that cannot be seen.
    EXPECT_EQ(drawn(*label).quads, 0u);
}

} // namespace
