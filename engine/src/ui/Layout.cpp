/*
 * Places children in a column or a row inside its box, or leaves them where they are when the type
 * is ABSOLUTE. The layout is worked out on entering and again on every visible visit, so a changed
 * size, margin or visibility needs no separate request. Hidden children take no room, and children
 * that are not widgets count as having no margin and no gravity.
 */
#include "engine/ui/Layout.hpp"

#include "engine/render/Renderer.hpp"

#include <cmath>

namespace engine::ui {

namespace {

/// The scaled size of `node` and where its anchor point sits in that box, design units.
struct Extent {
    float width;
    float height;
    Vec2 anchor; // fractions of the box the position refers to
};

Extent extentOf(const Node& node) {
    const Size& size = node.getContentSize();
    Vec2 anchor = node.isIgnoreAnchorPointForPosition() ? Vec2() : node.getAnchorPoint();
    // A mirrored node has a negative scale but still takes up room.
    return {size.width * std::fabs(node.getScaleX()), size.height * std::fabs(node.getScaleY()), anchor};
}

Margin marginOf(const Node& node) {
    auto* widget = dynamic_cast<const Widget*>(&node);
    return widget ? widget->getLayoutMargin() : Margin();
}

Gravity gravityOf(const Node& node) {
    auto* widget = dynamic_cast<const Widget*>(&node);
    return widget ? widget->getLayoutGravity() : Gravity::NONE;
}

} // namespace

RefPtr<Layout> Layout::create() {
    RefPtr<Layout> layout(new Layout());
    return layout->init() ? layout : nullptr;
}

void Layout::forceDoLayout() {
    switch (_layoutType) {
    case Type::ABSOLUTE: return;
    case Type::VERTICAL: layoutVertically(); return;
    case Type::HORIZONTAL: layoutHorizontally(); return;
    }
}

void Layout::layoutVertically() {
    const Size& box = getContentSize();
    float top = box.height;
    for (const RefPtr<Node>& child : getChildren()) {
        if (!child->isVisible()) continue;
        Extent e = extentOf(*child);
        Margin m = marginOf(*child);
        float left = m.left;
        switch (gravityOf(*child)) {
        case Gravity::RIGHT: left = box.width - m.right - e.width; break;
        // Centres in the space between the margins: 100 wide in a 200 wide box with a left margin
        // of 20 gives left = 60.
        case Gravity::CENTER: left = (box.width - e.width + m.left - m.right) * 0.5f; break;
        default: break;
        }
        top -= m.top;
        // In a box 100 high, a first child 30 high with margins of 5 above and below and an anchor
        // of 0.5 gets y = 95 - 15 = 80, and the next child starts from 60.
        child->setPosition(left + e.anchor.x * e.width, top - (1.0f - e.anchor.y) * e.height);
        top -= e.height + m.bottom;
    }
}

void Layout::layoutHorizontally() {
    const Size& box = getContentSize();
    float left = 0.0f;
    for (const RefPtr<Node>& child : getChildren()) {
        if (!child->isVisible()) continue;
        Extent e = extentOf(*child);
        Margin m = marginOf(*child);
        // Without BOTTOM or CENTER a child hangs from the top edge, below its top margin.
        float bottom = box.height - m.top - e.height;
        switch (gravityOf(*child)) {
        case Gravity::BOTTOM: bottom = m.bottom; break;
        case Gravity::CENTER: bottom = (box.height - e.height + m.bottom - m.top) * 0.5f; break;
        default: break;
        }
        left += m.left;
        child->setPosition(left + e.anchor.x * e.width, bottom + e.anchor.y * e.height);
        left += e.width + m.right;
    }
}

void Layout::onEnter() {
    forceDoLayout();
    Widget::onEnter();
}

void Layout::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) {
    if (!isVisible()) return;
    forceDoLayout();
    if (!_clippingEnabled) {
        Widget::visit(renderer, parentToWorld, parentDirty);
        return;
    }
    const Size& size = getContentSize();
    // The clip rectangle needs this node's own transform included, while Widget::visit below is
    // still given the parent's.
    AffineTransform toWorld = parentToWorld.concat(getNodeToParentTransform());
    renderer.pushClipRect(toWorld.apply(Rect(0.0f, 0.0f, size.width, size.height)));
    Widget::visit(renderer, parentToWorld, parentDirty);
    renderer.popClipRect();
}

} // namespace engine::ui
