/*
 * Checks where vertical and horizontal boxes put their children, given sizes, anchors, margins,
 * gravity, scale and visibility. Most tests add the children, force a layout and compare
 * bottom-left corners, so the expected places do not depend on a child's anchor. The last test
 * instead lets drawing the box trigger the layout.
 */
#include "engine/render/NullRenderer.hpp"
#include "engine/ui/HBox.hpp"
#include "engine/ui/VBox.hpp"

#include <gtest/gtest.h>

#include <vector>

using engine::Node;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;
using engine::ui::Gravity;
using engine::ui::HBox;
using engine::ui::Layout;
using engine::ui::Margin;
using engine::ui::VBox;

namespace {

/// A widget of `size` anchored at `anchor`, with `margin` and `gravity`.
RefPtr<Layout> item(Size size, Vec2 anchor, Margin margin = {}, Gravity gravity = Gravity::NONE) {
    RefPtr<Layout> widget = Layout::create();
    widget->setContentSize(size);
    widget->setAnchorPoint(anchor);
    widget->setLayoutMargin(margin);
    widget->setLayoutGravity(gravity);
    return widget;
}

/// The bottom-left corner of `node` in its parent.
Vec2 corner(const Node& node) { return node.getBoundingBox().origin; }

TEST(LinearLayoutTest, VBoxStacksFromTheTopWithMarginsAndGravity) {
    struct Case {
        const char* name;
        Margin margin;
        Gravity gravity;
        Vec2 anchor;
        Vec2 corner; // of the second item, whose first sibling is 50 high with no margins
    };
    // The first item covers y 250 to 300, so a 40 high item without a top margin lands at 300 - 50
    // - 40 = 210, and a top margin of 20 lowers it to 190. CENTER works in the width left by the
    // margins: 20 + (200 - 20 - 60) / 2 = 80.
    const std::vector<Case> cases = {
        {"left by default", {10, 20, 0, 0}, Gravity::NONE, {0, 0}, {10, 300 - 50 - 20 - 40}},
        {"anchor does not change the place", {10, 20, 0, 0}, Gravity::LEFT, {0.5f, 0.5f}, {10, 190}},
        {"right", {0, 0, 15, 0}, Gravity::RIGHT, {0.5f, 0.5f}, {200 - 15 - 60, 210}},
        {"centre, shifted by unequal margins", {20, 0, 0, 0}, Gravity::CENTER, {0, 1}, {80, 210}},
        {"a horizontal gravity means the default", {10, 0, 0, 0}, Gravity::BOTTOM, {0, 0}, {10, 210}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<VBox> box = VBox::create(Size(200, 300));
        box->addChild(item(Size(80, 50), Vec2(0.5f, 0.5f)));
        RefPtr<Layout> second = item(Size(60, 40), c.anchor, c.margin, c.gravity);
        box->addChild(second);
        box->forceDoLayout();
        // The first item is anchored at its middle, yet its corner still meets the left edge, with
        // its top at 300.
        EXPECT_EQ(corner(*box->getChildren()[0]), Vec2(0, 250));
        EXPECT_EQ(corner(*second), c.corner);
    }
}

TEST(LinearLayoutTest, HBoxRunsFromTheLeftWithMarginsAndGravity) {
    RefPtr<HBox> box = HBox::create(Size(400, 100));
    RefPtr<Layout> first = item(Size(50, 30), Vec2(0.5f, 0.5f), {5, 10, 20, 0});
    RefPtr<Layout> second = item(Size(60, 40), Vec2(0, 0), {0, 0, 0, 8}, Gravity::BOTTOM);
    RefPtr<Layout> third = item(Size(70, 20), Vec2(1, 1), {4, 0, 0, 0}, Gravity::CENTER);
    for (auto& widget : {first, second, third}) box->addChild(widget);
    box->forceDoLayout();
    EXPECT_EQ(corner(*first), Vec2(5, 100 - 10 - 30));
    // The first item's right margin of 20 separates the two. BOTTOM gravity measures from the
    // lower edge, so only the bottom margin of 8 counts vertically.
    EXPECT_EQ(corner(*second), Vec2(5 + 50 + 20, 8));
    // The second item ends at 75 + 60 = 135 and the left margin adds 4. CENTER gives (100 - 20) /
    // 2 = 40 vertically.
    EXPECT_EQ(corner(*third), Vec2(75 + 60 + 4, 40));
}

TEST(LinearLayoutTest, HiddenChildrenTakeNoRoomAndScaleCounts) {
    RefPtr<VBox> box = VBox::create(Size(100, 300));
    RefPtr<Layout> first = item(Size(100, 50), Vec2(0, 0));
    RefPtr<Layout> hidden = item(Size(100, 70), Vec2(0, 0), {0, 40, 0, 0});
    RefPtr<Layout> scaled = item(Size(100, 50), Vec2(0.5f, 0.5f));
    RefPtr<Node> plain = Node::create(); // no margins of its own
    plain->setContentSize(Size(10, 10));
    hidden->setVisible(false);
    scaled->setScale(2.0f);
    for (auto& node : std::vector<RefPtr<Node>>{first, hidden, scaled, plain}) box->addChild(node);
    box->forceDoLayout();
    // The hidden item's height of 70 and its top margin of 40 are both skipped, while the scaled
    // item takes 50 × 2 = 100.
    EXPECT_EQ(corner(*scaled), Vec2(0, 300 - 50 - 100));
    // A plain node is stacked too, directly below the scaled item: 150 - 10 = 140.
    EXPECT_EQ(corner(*plain), Vec2(0, 140));
}

TEST(LinearLayoutTest, ChildrenAreArrangedWhenTheBoxIsDrawn) {
    RefPtr<VBox> box = VBox::create(Size(100, 100));
    RefPtr<Layout> child = item(Size(20, 20), Vec2(0, 0));
    box->addChild(child);
    // Adding a child does not place it yet; it keeps its own position until the layout runs.
    EXPECT_EQ(corner(*child), Vec2(0, 0));
    engine::NullRenderer renderer;
    renderer.beginFrame(Size(720, 1280), engine::Color4F());
    box->visit(renderer, engine::AffineTransform::IDENTITY, true);
    renderer.endFrame();
    // The visit arranged the child at the top: 100 - 20 = 80.
    EXPECT_EQ(corner(*child), Vec2(0, 80));
}

} // namespace
