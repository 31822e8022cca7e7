/*
 * Tests a vertical scroll view: its starting place, dragging, bounce, gliding after a flick,
 * scrolling by code, and how it shares touches with buttons in its content. The fixture gives the
 * content a scroll range of 600 points and counts how often scrolling comes to rest. Tests send
 * touches in scene coordinates, advance frames with ticks and then compare the offset, the rest
 * count and the clicks. A drag that keeps the finger down must be followed by a release.
 */
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ScrollView.hpp"
#include "support/UiFixture.hpp"
#include "support/RecordingRenderer.hpp"

#include <vector>

using engine::RefPtr;
using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::ScrollView;
using engine::ui::Widget;

namespace {

// A vertical view of 300 × 400 with its bottom-left corner at (100, 100), over content
// 1000 high: the offset (the content's y) runs from -600 (top shown, the start) to 0 (bottom).
class ScrollViewTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        view = ScrollView::create();
        view->setPosition(100, 100);
        view->setContentSize(Size(300, 400));
        view->setInnerContainerSize(Size(300, 1000));
        view->setScrollCallback([this](ScrollView*, ScrollView::EventType type) {
            // Other scroll events are ignored, so the counter holds only the times the content
            // came to rest.
            if (type == ScrollView::EventType::SCROLLING_ENDED) ++rests;
        });
        scene->addChild(view);
    }

    float offset() const { return view->getInnerContainerPosition().y; }

    /// A button in the content at (x, y) of the content, counting its clicks in `clicks`.
    Button* addButton(float x, float y) {
        RefPtr<Button> button = Button::create("pictures/button.png");
        button->setPosition(x, y);
        button->setClickCallback([this](Widget*) { ++clicks; });
        view->getInnerContainer()->addChild(button);
        // The content keeps the button alive after the local reference is gone, so the plain
        // pointer stays usable while the button remains a child.
        return button.get();
    }

    RefPtr<ScrollView> view;
    int clicks = 0;
    int rests = 0;
};

TEST_F(ScrollViewTest, StartsAtTheTopAndKeepsTheTopWhenTheContentGrows) {
    EXPECT_FLOAT_EQ(offset(), -600.0f);
    // Half of the 600 point range below the top: -600 + 300 = -300.
    view->jumpToPercentVertical(50);
    EXPECT_FLOAT_EQ(offset(), -300.0f);
    view->setInnerContainerSize(Size(300, 1200));
    // The content's top is at -500 + 1200 = 700, and the view is 400 high. Before the change it
    // was -300 + 1000 = 700 as well.
    EXPECT_FLOAT_EQ(offset(), -500.0f) << "the content's top edge stays 300 above the view's";
    // A content size below the view's is raised to it, which leaves no range to scroll and puts
    // the offset at 0.
    view->setInnerContainerSize(Size(100, 100));
    EXPECT_EQ(view->getInnerContainerSize(), Size(300, 400)) << "never smaller than the view";
    EXPECT_FLOAT_EQ(offset(), 0.0f);
}

TEST_F(ScrollViewTest, ContentFollowsTheFingerOnceTheDragStarts) {
    view->setInertiaScrollEnabled(false);
    drag(Vec2(250, 200), Vec2(250, 205), 1, false);
    EXPECT_FLOAT_EQ(offset(), -600.0f) << "5 points is not yet a drag";
    EXPECT_FALSE(view->isDragging());
    move(Vec2(250, 300));
    EXPECT_TRUE(view->isDragging());
    // The full distance from the touch's start counts, including the first 5 points: -600 + (300 -
    // 200) = -500.
    EXPECT_FLOAT_EQ(offset(), -500.0f) << "the content stays under the finger";
    move(Vec2(250, 250));
    EXPECT_FLOAT_EQ(offset(), -550.0f);
    up(Vec2(250, 250));
    tick(30);
    EXPECT_FLOAT_EQ(offset(), -550.0f);
    // With inertia off, the release itself ends the scrolling, and it is reported once.
    EXPECT_EQ(rests, 1);
}

TEST_F(ScrollViewTest, WithoutBounceTheContentNeverLeavesItsBounds) {
    struct Case {
        const char* name;
        float fromY, toY;
        float expected;
    };
    // The first case pulls 250 points past the top and must not move at all; the second stays
    // within the range and ends at -230.
    const std::vector<Case> cases = {
        {"pulled down past the top", 400, 150, -600},
        {"pushed up by 370", 110, 480, -600 + 370},
    };
    view->setInertiaScrollEnabled(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->jumpToTop();
        drag(Vec2(250, c.fromY), Vec2(250, c.toY), 10);
        EXPECT_FLOAT_EQ(offset(), c.expected);
    }
    // The opposite end: from offset 0 a push upwards has no range left.
    view->jumpToBottom();
    drag(Vec2(250, 110), Vec2(250, 480), 10);
    EXPECT_FLOAT_EQ(offset(), 0.0f);
}

TEST_F(ScrollViewTest, BounceLetsTheContentBePulledPastAnEndAndSpringsBack) {
    view->setBounceEnabled(true);
    // Pulls 200 points down from the top with the finger kept on, so the overshoot can be measured
    // before the content springs back.
    drag(Vec2(250, 400), Vec2(250, 200), 10, false);
    float pulled = offset();
    EXPECT_LT(pulled, -600.0f);
    EXPECT_GT(pulled, -600.0f - 200.0f) << "the pull is resisted";
    // The overshoot is also limited to a share of the view's height, here 400.
    EXPECT_GE(pulled, -600.0f - ScrollView::MAX_OVERSHOOT * 400.0f);
    up(Vec2(250, 200));
    EXPECT_TRUE(view->isAutoScrolling());
    // The spring back takes a fixed time; the extra frame covers the fraction lost in the cast.
    tick(static_cast<int>(ScrollView::BOUNCE_BACK_DURATION * 60) + 1);
    EXPECT_FLOAT_EQ(offset(), -600.0f);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_EQ(rests, 1);
}

TEST_F(ScrollViewTest, AFlickGlidesOnAndComesToRestWithinBounds) {
    struct Case {
        const char* name;
        bool bounce;
    };
    for (const Case& c : std::vector<Case>{{"no bounce", false}, {"bounce", true}}) {
        SCOPED_TRACE(c.name);
        view->setBounceEnabled(c.bounce);
        view->jumpToTop();
        // Cleared for each case, so that the count below belongs to this flick alone.
        rests = 0;
        drag(Vec2(250, 150), Vec2(250, 390), 4); // 60 points a frame upwards
        float released = offset();
        tick();
        EXPECT_GT(offset(), released) << "the content glides on";
        // Ten seconds at 60 frames a second, ample for the glide and a possible bounce to end.
        tick(600);
        EXPECT_FALSE(view->isAutoScrolling());
        EXPECT_GE(offset(), -600.0f);
        EXPECT_LE(offset(), 0.0f);
        EXPECT_EQ(rests, 1);
    }
}

TEST_F(ScrollViewTest, ASlowReleaseDoesNotGlide) {
    drag(Vec2(250, 150), Vec2(250, 250), 10, false);
    // The drag itself moved 10 points a frame; the pause lets that speed run out, so the release
    // must not start a glide.
    tick(20); // the finger rests before it is lifted
    float released = offset();
    up(Vec2(250, 250));
    tick(30);
    EXPECT_FLOAT_EQ(offset(), released);
}

TEST_F(ScrollViewTest, ATouchStopsAGlide) {
    drag(Vec2(250, 150), Vec2(250, 390), 4);
    // Two frames keep the glide under way when the next touch lands.
    tick(2);
    down(Vec2(250, 300));
    float caught = offset();
    // The finger is held still, so any change of the offset would mean that the glide went on.
    tick(30);
    EXPECT_FLOAT_EQ(offset(), caught);
    up(Vec2(250, 300));
}

TEST_F(ScrollViewTest, ScrollingByCodeReachesItsTarget) {
    struct Case {
        const char* name;
        void (*scroll)(ScrollView&);
        float expected;
    };
    // The cases share one view and run in order. The last expects 0 because the case before it
    // left the content at the bottom and a sideways call must not move it. At 25 % the offset is
    // -600 + 0.25 × 600 = -450, and 250 % is limited to 100 %.
    const std::vector<Case> cases = {
        {"to bottom", [](ScrollView& v) { v.scrollToBottom(0.5f); }, 0.0f},
        {"to top", [](ScrollView& v) { v.scrollToTop(0.5f, false); }, -600.0f},
        {"to 25 %", [](ScrollView& v) { v.scrollToPercentVertical(25.0f, 0.5f); }, -450.0f},
        {"to 250 % is the bottom", [](ScrollView& v) { v.scrollToPercentVertical(250.0f, 0.5f); }, 0.0f},
        {"horizontal calls do nothing", [](ScrollView& v) { v.scrollToRight(0.5f); }, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.scroll(*view);
        // Two times 15 frames make up the half second that each scroll is given.
        tick(15);
        tick(15);
        EXPECT_FLOAT_EQ(offset(), c.expected);
        EXPECT_FALSE(view->isAutoScrolling());
    }
    view->jumpToPercentVertical(75.0f);
    EXPECT_FLOAT_EQ(offset(), -150.0f);
    EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), 75.0f);
}

TEST_F(ScrollViewTest, ADragThatScrollsNeverClicksAButtonInside) {
    addButton(150, 800); // in the scene: centre (250, 300) at the start
    struct Case {
        const char* name;
        Vec2 to;
        int clicks;
    };
    // Only movement along the scroll axis can take the touch from the button: 6 points up is too
    // little and 12 is enough, while 40 points sideways with 3 up leaves the press with the
    // button.
    const std::vector<Case> cases = {
        {"a small jitter still clicks", Vec2(255, 306), 1},
        {"a drag along the axis scrolls and does not click", Vec2(250, 312), 0},
        {"sideways movement inside the button still clicks", Vec2(290, 303), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the button back under the starting point, since a case may have scrolled the
        // content.
        view->jumpToTop();
        clicks = 0;
        drag(Vec2(250, 300), c.to, 3);
        EXPECT_EQ(clicks, c.clicks);
    }
    view->jumpToTop();
    clicks = 0;
    drag(Vec2(250, 300), Vec2(250, 380), 4, false);
    EXPECT_GT(offset(), -600.0f) << "the drag that began on the button scrolls the view";
    // The content follows the finger back, so the button is under it again at the release. A press
    // that was given up must not come back to life.
    move(Vec2(250, 300)); // back over the button and lifted there
    tick();
    up(Vec2(250, 300));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollViewTest, TheCancelledButtonReportsCanceledOnce) {
    Button* button = addButton(150, 800);
    std::vector<Widget::TouchEventType> phases;
    button->setTouchCallback([&phases](Widget*, Widget::TouchEventType type) { phases.push_back(type); });
    // Takes 3 steps of 20 points, so moves go on after the drag has been recognised; they must not
    // cancel the button a second time.
    drag(Vec2(250, 300), Vec2(250, 360), 3);
    ASSERT_FALSE(phases.empty());
    EXPECT_EQ(phases.front(), Widget::TouchEventType::BEGAN);
    EXPECT_EQ(phases.back(), Widget::TouchEventType::CANCELED);
    EXPECT_EQ(std::count(phases.begin(), phases.end(), Widget::TouchEventType::CANCELED), 1);
    // Cancelling must also undo the pressed look, as no release will reach the button.
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(ScrollViewTest, ButtonsClippedOutOfTheViewTakeNoTouch) {
    addButton(150, 100); // in the scene: centre (250, -400), far below the view
    view->jumpToBottom(); // now at (250, 200), inside
    tap(Vec2(250, 200));
    EXPECT_EQ(clicks, 1);
    // At half way the offset is -300, which puts content y = 700 at scene y = 100 + 700 - 300 =
    // 500.
    view->jumpToPercentVertical(50); // at (250, -100): outside the view
    RefPtr<Button> outside = Button::create("pictures/button.png");
    outside->setPosition(250, 700); // centre at scene (350, 500): it straddles the view's top edge
    view->getInnerContainer()->addChild(outside);
    int outsideClicks = 0;
    outside->setClickCallback([&outsideClicks](Widget*) { ++outsideClicks; });
    // The point lies within the button's own bounds, so only the view's clipping can refuse this
    // touch.
    tap(Vec2(350, 510)); // on the button, above the view's top edge at 500
    EXPECT_EQ(outsideClicks, 0);
    tap(Vec2(350, 490)); // on the part inside the view
    EXPECT_EQ(outsideClicks, 1);
}

TEST_F(ScrollViewTest, ContentIsDrawnClippedToTheView) {
    RefPtr<engine::Sprite> sprite = engine::Sprite::create("pictures/box.png");
    view->getInnerContainer()->addChild(sprite);
    test::RecordingRenderer renderer;
    director().setRenderer(&renderer);
    tick();
    // Detached before the assertions, because a failed one leaves the test at once and the
    // director would keep a pointer to a destroyed local.
    director().setRenderer(nullptr);
    ASSERT_FALSE(renderer.batches().empty());
    ASSERT_TRUE(renderer.batches().back().clip.has_value());
    // The clip is the view's rectangle in scene coordinates and not the larger content's.
    EXPECT_EQ(*renderer.batches().back().clip, engine::Rect(100, 100, 300, 400));
}

} // namespace
