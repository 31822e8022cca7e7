/*
 * Lays out pages side by side, each as large as the view, and makes the scroll view come to rest
 * on one of them. _pages holds plain pointers in page order, while the inner container keeps the
 * pages as children. _currentPage is -1 with no pages and otherwise a valid index; adding,
 * removing and resizing go through layoutPages, which puts the content back on that page at once.
 * Drags end in onDragReleased, which chooses a page and calls scrollToPage.
 */
#include "engine/ui/PageView.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine::ui {

RefPtr<PageView> PageView::create() {
    RefPtr<PageView> view(new PageView());
    return view->init() ? view : nullptr;
}

PageView::PageView() = default;
PageView::~PageView() = default;

bool PageView::init() {
    if (!ScrollView::init()) return false;
    // The override in this class only asserts, so the direction is set through the base class.
    ScrollView::setDirection(Direction::HORIZONTAL);
    setInertiaScrollEnabled(false);
    return true;
}

void PageView::setDirection(Direction direction) {
    assert(direction == Direction::HORIZONTAL && "a page view scrolls horizontally");
    (void)direction;
}

void PageView::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    layoutPages();
}

// --- pages -----------------------------------------------------------------------------------

void PageView::addPage(const RefPtr<Node>& page) { insertPage(page, _pages.size()); }

void PageView::insertPage(const RefPtr<Node>& page, size_t index) {
    if (!page || page->getParent()) return;
    index = std::min(index, _pages.size());
    _pages.insert(_pages.begin() + static_cast<std::ptrdiff_t>(index), page.get());
    getInnerContainer()->addChild(page);
    if (_currentPage >= 0 && static_cast<int>(index) <= _currentPage) ++_currentPage; // same page stays shown
    layoutPages();
    // The first page becomes current after it has been laid out, and the callback reports it.
    if (_currentPage < 0) setCurrentPage(0);
}

void PageView::removePage(Node* page) {
    auto it = std::find(_pages.begin(), _pages.end(), page);
    if (it == _pages.end()) return;
    removePageAtIndex(static_cast<size_t>(it - _pages.begin()));
}

void PageView::removePageAtIndex(size_t index) {
    if (index >= _pages.size()) return;
    Node* page = _pages[index];
    // The entry goes before removeChild, which may release the page and leave the pointer
    // dangling.
    _pages.erase(_pages.begin() + static_cast<std::ptrdiff_t>(index));
    getInnerContainer()->removeChild(page);
    int removed = static_cast<int>(index);
    bool shownGone = removed == _currentPage;
    // Of three pages with 2 current, removing page 0 makes 1 current without a callback; removing
    // page 2 also gives 1, but that is a different page and is reported.
    _currentPage = clampIndex(removed < _currentPage ? _currentPage - 1 : _currentPage);
    layoutPages();
    // The page shown is gone: the one now in its place became current.
    if (shownGone && _currentPage >= 0 && _pageTurnCallback) _pageTurnCallback(this);
}

void PageView::removeAllPages() {
    while (!_pages.empty()) removePageAtIndex(_pages.size() - 1);
}

Node* PageView::getPage(size_t index) const { return index < _pages.size() ? _pages[index] : nullptr; }

void PageView::layoutPages() {
    const Size& view = getContentSize();
    for (size_t i = 0; i < _pages.size(); ++i) {
        Node* page = _pages[i];
        page->setContentSize(view);
        Vec2 anchor = page->isIgnoreAnchorPointForPosition() ? Vec2() : page->getAnchorPoint();
        // In a view 320 wide with an anchor of 0.5, page 2 stands at x = 640 + 160 = 800.
        page->setPosition(static_cast<float>(i) * view.width + anchor.x * view.width, anchor.y * view.height);
    }
    setInnerContainerSize(Size(static_cast<float>(_pages.size()) * view.width, view.height));
    stopAutoScroll();
    if (_currentPage >= 0) scrollOffsetTo(offsetOfPage(_currentPage), 0.0f, false);
}

// Every page is as wide as the view, so a page shows exactly when its left edge lies less than a
// view's width to either side of the view's.
bool PageView::isPageInView(const Node* page) const {
    float width = getContentSize().width;
    Vec2 anchor = page->isIgnoreAnchorPointForPosition() ? Vec2() : page->getAnchorPoint();
    float left = getInnerContainerPosition().x + page->getPositionX() - anchor.x * width;
    // At an offset of -320 in a 320 wide view, page 1 has left = 0 and shows, while pages 0 and 2
    // at -320 and 320 only touch the edges and are left out.
    return left < width && left + width > 0.0f;
}

// A menu of full-screen pages would otherwise draw all of them every frame. A page left out is
// hidden for this visit alone; shown again, it takes its new transform at its next visit.
void PageView::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) {
    std::vector<Node*> leftOut;
    // Without clipping, pages outside the view can be seen, so none may be left out.
    if (isVisible() && isClippingEnabled()) {
        for (Node* page : _pages) {
            if (!page->isVisible() || isPageInView(page)) continue;
            page->setVisible(false);
            leftOut.push_back(page);
        }
    }
    ScrollView::visit(renderer, parentToWorld, parentDirty);
    for (Node* page : leftOut) page->setVisible(true);
}

// --- current page ----------------------------------------------------------------------------

int PageView::clampIndex(int index) const {
    return _pages.empty() ? -1 : std::clamp(index, 0, static_cast<int>(_pages.size()) - 1);
}

float PageView::offsetOfPage(int index) const { return -static_cast<float>(index) * getContentSize().width; }

void PageView::setCurrentPage(int index) {
    if (index == _currentPage) return;
    _currentPage = index;
    if (_pageTurnCallback) _pageTurnCallback(this);
}

void PageView::setCurrentPageIndex(int index) { scrollToPage(index, 0.0f); }

void PageView::scrollToPage(int index, float time) {
    if (_pages.empty()) return;
    index = clampIndex(index);
    // The callback runs when the turn starts, before the content has moved.
    setCurrentPage(index);
    scrollOffsetTo(offsetOfPage(index), time, true);
}

void PageView::onDragReleased(float velocity) {
    float width = getContentSize().width;
    if (_pages.empty() || width <= 0.0f) {
        ScrollView::onDragReleased(velocity);
        return;
    }
    // At an offset of -500 and a width of 320 this is 500 / 320 = 1.56, rounded to page 2.
    int target = clampIndex(static_cast<int>(std::lround(-getOffset() / width)));
    // A quick flick that is too short to reach another page still turns one; a negative velocity
    // moves the content left, towards the next page.
    if (target == _currentPage && std::fabs(velocity) >= FLICK_SPEED)
        target = clampIndex(_currentPage + (velocity < 0.0f ? 1 : -1));
    scrollToPage(target, PAGE_TURN_DURATION);
}

} // namespace engine::ui
