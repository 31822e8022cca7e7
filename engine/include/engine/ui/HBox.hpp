#pragma once

#include "engine/ui/Layout.hpp"

namespace engine::ui {

/// A horizontal linear layout: children left to right, each after the previous one's right
/// margin, placed across by their gravity (TOP by default, BOTTOM or CENTER).
class HBox : public Layout {
public:
    /// An empty box of size 0 × 0.
    static RefPtr<HBox> create();
    /// An empty box of `size`, design units.
    static RefPtr<HBox> create(const Size& size);

protected:
    HBox();
};

} // namespace engine::ui
