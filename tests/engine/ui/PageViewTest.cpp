/*
 * Tests paging by drag, by flick and by code, along with changes to the page list, touches on
 * widgets inside pages and the drawing of visible pages only. The fixture logs the current index
 * at each reported turn, and tests compare that log with the index and the content's offset. Index
 * and report change as soon as a turn is decided, while an animated offset arrives only after
 * enough ticks, so the order of release, checks and ticks matters.
 */
#include "engine/ui/Button.hpp"
#include "engine/ui/PageView.hpp"
#include "support/RecordingRenderer.hpp"
#include "support/UiFixture.hpp"

#include "engine/scene/LayerColor.hpp"

#include <set>

#include <vector>

using engine::RefPtr;
using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Layout;
using engine::ui::PageView;
using engine::ui::ScrollView;
using engine::ui::Widget;

namespace {

// Frames needed to finish a turn at 60 frames a second; the extra one makes up for the fraction
// the cast drops.
constexpr int TURN_FRAMES = static_cast<int>(PageView::PAGE_TURN_DURATION * 60) + 1;

// Three pages in a view of 300 × 400 with its bottom-left corner at (100, 100); page i shows
// when the offset (the content's x) is -300 i.
class PageViewTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        view = PageView::create();
        view->setPosition(100, 100);
        view->setContentSize(Size(300, 400));
        for (int i = 0; i < 3; ++i) view->addPage(Layout::create());
        view->setPageTurnCallback([this](PageView* sender) {
            EXPECT_EQ(sender, view.get());
            // Stores the index as seen inside the callback, so the index must already be updated
            // when the turn is reported.
            turns.push_back(sender->getCurrentPageIndex());
        });
        scene->addChild(view);
    }

    float offset() const { return view->getInnerContainerPosition().x; }

    /// Shows page `index` at once and forgets the reports.
    void showPage(int index) {
        view->setCurrentPageIndex(index);
        tick();
        // Setting the index may itself report a turn, so the log is emptied last.
        turns.clear();
    }

    RefPtr<PageView> view;
    std::vector<int> turns;
};

TEST_F(PageViewTest, PagesTakeTheViewSizeSideBySide) {
    EXPECT_EQ(view->getPageCount(), 3u);
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    EXPECT_EQ(view->getInnerContainerSize(), Size(900, 400));
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(view->getPage(i)->getContentSize(), Size(300, 400));
        EXPECT_FLOAT_EQ(view->getPage(i)->getPositionX(), 300.0f * static_cast<float>(i));
    }
    // Resizing the view resizes the pages and moves them: page 2 now starts at 2 × 200 = 400.
    view->setContentSize(Size(200, 300));
    EXPECT_EQ(view->getPage(2)->getContentSize(), Size(200, 300));
    EXPECT_FLOAT_EQ(view->getPage(2)->getPositionX(), 400.0f);
}

TEST_F(PageViewTest, ReleaseSnapsToTheNearestPageOrFlicksToTheNext) {
    struct Case {
        const char* name;
        int startPage;
        float dx;
        int steps;
        int restFrames; // the finger rests this long before it is lifted
        int page;
    };
    // A slow release picks the nearest page: from page 2 a drag of 180 leaves the offset at -600 +
    // 180 = -420, nearer to -300 than to -600. A flick of 60 in 2 steps covers only a fifth of a
    // page but moves 30 points a frame, so speed decides and not distance.
    const std::vector<Case> cases = {
        {"a third of a page, slowly: back", 0, -100, 10, 20, 0},
        {"two thirds of a page, slowly: on", 0, -200, 10, 20, 1},
        {"a quick short flick left: next page", 1, -60, 2, 0, 2},
        {"a quick short flick right: previous page", 1, 60, 2, 0, 0},
        {"a flick past the last page stays", 2, -60, 2, 0, 2},
        {"a slow drag right over half a page: back a page", 2, 180, 10, 20, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showPage(c.startPage);
        // The last argument keeps the finger down, so that it can rest before the separate release
        // below.
        drag(Vec2(250, 300), Vec2(250 + c.dx, 300), c.steps, false);
        tick(c.restFrames);
        up(Vec2(250 + c.dx, 300));
        EXPECT_EQ(view->getCurrentPageIndex(), c.page);
        // A release that returns to the starting page is not a turn and must leave the log empty.
        EXPECT_EQ(turns, c.page == c.startPage ? std::vector<int>{} : std::vector<int>{c.page})
            << "reported at once, while the page still moves";
        tick(TURN_FRAMES);
        EXPECT_FLOAT_EQ(offset(), -300.0f * static_cast<float>(c.page));
        EXPECT_FALSE(view->isAutoScrolling());
    }
}

TEST_F(PageViewTest, ScrollToPageReportsTheTurnAndMovesThere) {
    view->scrollToPage(2);
    EXPECT_EQ(turns, std::vector<int>{2});
    EXPECT_EQ(view->getCurrentPageIndex(), 2);
    // About halfway through, the content must lie strictly between page 0 and page 2, which shows
    // that the move is animated.
    tick(TURN_FRAMES / 2);
    EXPECT_GT(offset(), -600.0f);
    EXPECT_LT(offset(), 0.0f);
    tick(TURN_FRAMES);
    EXPECT_FLOAT_EQ(offset(), -600.0f);

    view->scrollToPage(2);
    view->scrollToPage(7); // limited to the last page
    EXPECT_EQ(turns, std::vector<int>{2}) << "no turn to the page already shown";

    // Unlike a repeated request for the shown page, this one changes the page, so it is reported
    // although nothing is animated.
    view->setCurrentPageIndex(1);
    EXPECT_FLOAT_EQ(offset(), -300.0f) << "the immediate variant does not animate";
    EXPECT_EQ(turns, (std::vector<int>{2, 1}));
}

TEST_F(PageViewTest, FirstAndLastPageSpringBackOnlyWithBounce) {
    drag(Vec2(200, 300), Vec2(320, 300), 6, false);
    EXPECT_FLOAT_EQ(offset(), 0.0f) << "without bounce the first page does not move right";
    up(Vec2(320, 300));

    view->setBounceEnabled(true);
    // The same drag as above now pulls the first page away from the edge. Page 0 is still the
    // nearest on release, so it springs back without a report.
    drag(Vec2(200, 300), Vec2(320, 300), 6, false);
    EXPECT_GT(offset(), 0.0f);
    up(Vec2(320, 300));
    tick(TURN_FRAMES);
    EXPECT_FLOAT_EQ(offset(), 0.0f);
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    EXPECT_TRUE(turns.empty());
}

TEST_F(PageViewTest, InsertingAndRemovingPagesKeepsACurrentPage) {
    showPage(1);
    engine::Node* shown = view->getPage(1);
    // Inserting in front shifts the shown page from index 1 to 2. The offset follows at once, and
    // as the user still sees the same page, no turn is reported.
    view->insertPage(Layout::create(), 0);
    EXPECT_EQ(view->getPage(2), shown);
    EXPECT_EQ(view->getCurrentPageIndex(), 2);
    EXPECT_FLOAT_EQ(offset(), -600.0f) << "the same page stays in view";
    EXPECT_TRUE(turns.empty());

    // Four pages become three, and the former last page moves into index 2. The number is
    // unchanged but the page is a different one, so this counts as a turn.
    view->removePage(shown);
    EXPECT_EQ(view->getCurrentPageIndex(), 2) << "the page that took its place";
    EXPECT_EQ(turns, std::vector<int>{2});
    // Index 2 was the last page, so no page can take its place and the view falls back to index 1.
    view->removePageAtIndex(2);
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    EXPECT_FLOAT_EQ(offset(), -300.0f);
    view->removeAllPages();
    EXPECT_EQ(view->getCurrentPageIndex(), -1);
    EXPECT_EQ(view->getPageCount(), 0u);
    // With no pages there is nothing to limit the index to, so the request is ignored and the
    // index stays -1.
    view->scrollToPage(0);
    EXPECT_EQ(view->getCurrentPageIndex(), -1);
}

TEST_F(PageViewTest, ASwipeThatBeginsOnAButtonTurnsThePageWithoutAClick) {
    RefPtr<Button> button = Button::create("pictures/button.png");
    button->setPosition(150, 200); // scene centre (250, 300)
    int clicks = 0;
    button->setClickCallback([&clicks](Widget*) { ++clicks; });
    view->getPage(0)->addChild(button);

    // The page follows the finger by 80 points, so the button's centre goes from 250 to 170 and
    // the finger is still 40 to the right of it when lifted. Only giving up the press keeps this
    // from being a click.
    drag(Vec2(290, 300), Vec2(210, 300), 2); // a flick lifted where the button has moved to
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    EXPECT_EQ(clicks, 0);
    showPage(0);
    // A plain tap on the same button does click, which shows that the swipe and not the setup held
    // the click back.
    tap(Vec2(250, 300));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PageViewTest, AVerticalListInAPageScrollsOrTurnsByTheDirectionOfTheDrag) {
    RefPtr<ScrollView> list = ScrollView::create();
    list->setContentSize(Size(300, 400));
    list->setInnerContainerSize(Size(300, 1000));
    // Without a glide after the release, the list's offset can be compared exactly.
    list->setInertiaScrollEnabled(false);
    view->getPage(0)->addChild(list);
    RefPtr<Button> button = Button::create("pictures/button.png");
    button->setPosition(150, 800); // scene centre (250, 300) while the list shows its top
    int clicks = 0;
    button->setClickCallback([&clicks](Widget*) { ++clicks; });
    list->getInnerContainer()->addChild(button);

    // The drag goes 100 up and only 5 sideways, so the list takes it: -600 + 100 = -500.
    drag(Vec2(250, 300), Vec2(255, 400), 5);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -500.0f) << "the list scrolls";
    // Gives the pages time to move, in case the drag had started a turn.
    tick(TURN_FRAMES);
    EXPECT_FLOAT_EQ(offset(), 0.0f) << "the pages do not";
    EXPECT_EQ(clicks, 0);

    // Now 200 sideways and only 5 up: the outer view takes the drag although it began on the list.
    drag(Vec2(250, 200), Vec2(50, 205), 5);
    EXPECT_EQ(view->getCurrentPageIndex(), 1) << "a sideways swipe turns the page";
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -500.0f) << "and leaves the list";
    EXPECT_EQ(clicks, 0);
}

// A page wholly outside the view is left out of the frame: only what can show is drawn, and
// every page keeps its own visibility.
TEST_F(PageViewTest, OnlyThePagesInTheViewAreDrawn) {
    // Each page is filled with a colour whose red value is its index, so the drawn vertices tell
    // which pages reached the renderer.
    for (uint8_t i = 0; i < 3; ++i) {
        view->getPage(i)->addChild(engine::LayerColor::create(engine::Color4B(i, 0, 0, 255), 300, 400));
    }
    view->getPage(0)->setVisible(false); // hidden by its owner: stays hidden
    test::RecordingRenderer renderer;
    director().setRenderer(&renderer);
    auto drawn = [&renderer] {
        // Drops what earlier frames recorded, so the set covers just the one frame drawn by the
        // tick.
        renderer.forget();
        tick();
        std::set<int> pages;
        for (const test::RecordingRenderer::Batch& batch : renderer.batches()) {
            for (const engine::Vertex& vertex : batch.vertices) pages.insert(vertex.color.r);
        }
        return pages;
    };
    showPage(1);
    EXPECT_EQ(drawn(), std::set<int>{1});
    view->scrollToPage(2);
    tick(TURN_FRAMES / 2);
    // In the middle of the turn parts of both pages lie in the view.
    EXPECT_EQ(drawn(), (std::set<int>{1, 2}));
    tick(TURN_FRAMES);
    EXPECT_EQ(drawn(), std::set<int>{2});
    // A duration of zero needs no further frames to arrive. Page 0 fills the view but is hidden by
    // its owner, so nothing is drawn.
    view->scrollToPage(0, 0.0f);
    EXPECT_EQ(drawn(), std::set<int>{});
    // The renderer is a local of this test, so the director must let go of it before it is
    // destroyed.
    director().setRenderer(nullptr);
    EXPECT_FALSE(view->getPage(0)->isVisible());
    // Page 1 is out of view by now, yet its own flag is untouched: leaving a page out of the frame
    // does not hide it.
    EXPECT_TRUE(view->getPage(1)->isVisible());
    EXPECT_TRUE(view->getPage(2)->isVisible());
}

} // namespace
