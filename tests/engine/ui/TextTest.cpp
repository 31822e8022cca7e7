/*
 * Checks that a text widget is sized by its label until an area is set, then by that area, and
 * that a missing font yields null.
 */
#include "engine/scene/Label.hpp"
#include "engine/ui/Text.hpp"
#include "support/UiFixture.hpp"

using engine::RefPtr;
using engine::Size;
using engine::ui::Text;

namespace {

class TextTest : public UiFixture {};

TEST_F(TextTest, SizeFollowsTheTextOrItsArea) {
    RefPtr<Text> text = Text::create("12", FONT, 40);
    ASSERT_TRUE(text);
    Size two = text->getContentSize();
    EXPECT_GT(two.width, 0.0f);
    EXPECT_EQ(two, text->getLabel()->getContentSize());
    text->setString("1234");
    EXPECT_EQ(text->getString(), "1234");
    // Doubling the digits need not exactly double the width, so 1.8 leaves slack: a width of 40
    // must grow past 72.
    EXPECT_GT(text->getContentSize().width, two.width * 1.8f);
    // The label must be re-centred after the string widens the box.
    EXPECT_EQ(text->getLabel()->getPosition(),
              engine::Vec2(text->getContentSize().width / 2, text->getContentSize().height / 2));

    text->setTextAreaSize(Size(300, 120));
    EXPECT_EQ(text->getContentSize(), Size(300, 120));
    text->setTextColor(engine::Color4B(1, 2, 3, 4));
    EXPECT_EQ(text->getTextColor(), engine::Color4B(1, 2, 3, 4));
}

TEST_F(TextTest, MissingFontGivesNull) { EXPECT_FALSE(Text::create("12", "fonts/absent.ttf", 40)); }

} // namespace
