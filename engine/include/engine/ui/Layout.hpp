#pragma once

#include "engine/ui/Widget.hpp"

namespace engine::ui {

/// A container widget: holds other nodes, can clip what they draw to its content rectangle, and
/// can arrange them in a line. In a vertical layout the children stand one under the other from
/// the top edge down, in a horizontal layout one after the other from the left edge, each with
/// the margins and gravity of the widget (plain nodes have none); hidden children take no room.
/// Children are arranged in drawing order whenever the layout is entered or drawn, and at once by
/// `forceDoLayout`. A layout takes no touches unless `setTouchEnabled(true)`.
class Layout : public Widget {
public:
    /// How the children are placed.
    enum class Type {
        ABSOLUTE,   ///< where their positions put them
        VERTICAL,   ///< top to bottom
        HORIZONTAL, ///< left to right
    };

    /// An empty absolute layout of size 0 × 0, not clipping.
    static RefPtr<Layout> create();

    /// Sets how the children are placed.
    void setLayoutType(Type type) { _layoutType = type; }
    /// How the children are placed.
    Type getLayoutType() const { return _layoutType; }
    /// Arranges the children now (nothing to do for an absolute layout).
    void forceDoLayout();

    /// When true, what the layout and its children draw is cut to its content rectangle (through
    /// the renderer's clip stack), and touches outside it do not reach widgets inside.
    void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }
    /// True when drawing is cut to the content rectangle.
    bool isClippingEnabled() const { return _clippingEnabled; }

    /// Arranges the children, then enters like any widget.
    void onEnter() override;
    /// Arranges the children and draws them, cut to the content rectangle when clipping.
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) override;

protected:
    Layout() = default;

private:
    void layoutVertically();
    void layoutHorizontally();

    Type _layoutType = Type::ABSOLUTE;
    bool _clippingEnabled = false;
};

} // namespace engine::ui
