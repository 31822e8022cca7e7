#pragma once

#include "engine/ui/ScrollView.hpp"

#include <functional>
#include <vector>

namespace engine::ui {

/// A horizontal row of pages, each the size of the view, swiped one at a time. On release the
/// view snaps to the page whose centre is nearest to its own centre, or to the next page in the
/// direction of a quick flick; with bounce on, the first and the last page can be pulled past and
/// spring back. The current page changes when a release picks another page, on `scrollToPage`
/// and on `setCurrentPageIndex`; each change is reported to the page-turn callback at once
/// (while the snapping movement is still under way).
class PageView : public ScrollView {
public:
    /// Called with the view when the current page changed.
    using PageTurnCallback = std::function<void(PageView* sender)>;

    /// Time of a page turn by `scrollToPage` or by a release, seconds.
    static constexpr float PAGE_TURN_DURATION = 0.3f;
    /// Release speed from which a flick turns to the next page however short it was, design
    /// units per second.
    static constexpr float FLICK_SPEED = 600.0f;

    /// An empty view of size 0 × 0 that clips and does not bounce.
    static RefPtr<PageView> create();

    /// Adds `page` after the last one (holds a reference); it is given the view's size. Does
    /// nothing for a null page or one that already has a parent.
    void addPage(const RefPtr<Node>& page);
    /// Inserts `page` at `index` (limited to the page count); the current page stays shown.
    void insertPage(const RefPtr<Node>& page, size_t index);
    /// Removes `page` (and cleans it up); the current page index stays within the pages left.
    void removePage(Node* page);
    /// Removes the page at `index`, if there is one.
    void removePageAtIndex(size_t index);
    /// Removes every page.
    void removeAllPages();
    /// Number of pages.
    size_t getPageCount() const { return _pages.size(); }
    /// The page at `index`, or null.
    Node* getPage(size_t index) const;

    /// The current page: the one shown or being turned to; -1 without pages.
    int getCurrentPageIndex() const { return _currentPage; }
    /// Shows page `index` (limited to the pages) at once.
    void setCurrentPageIndex(int index);
    /// Turns to page `index` (limited to the pages) in `PAGE_TURN_DURATION`.
    void scrollToPage(int index) { scrollToPage(index, PAGE_TURN_DURATION); }
    /// Turns to page `index` (limited to the pages) in `time` seconds.
    void scrollToPage(int index, float time);
    /// Sets the function called when the current page changes (replaces the previous one). Copies it.
    void setPageTurnCallback(PageTurnCallback callback) { _pageTurnCallback = std::move(callback); }

    /// A page view is always horizontal: any other direction is refused.
    void setDirection(Direction direction) override;
    /// Sets the view's size and gives every page that size.
    void setContentSize(const Size& size) override;
    /// Draws the view; while it clips, a page wholly outside it is left out of the frame (it
    /// could not show), its visibility as it was.
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) override;

protected:
    PageView();
    ~PageView() override;
    bool init() override;
    void onDragReleased(float velocity) override;

private:
    void layoutPages();
    int clampIndex(int index) const;
    float offsetOfPage(int index) const;
    void setCurrentPage(int index);
    /// True when some of `page` lies inside the view.
    bool isPageInView(const Node* page) const;

    std::vector<Node*> _pages; // held by the inner container
    int _currentPage = -1;
    PageTurnCallback _pageTurnCallback;
};

} // namespace engine::ui
