#pragma once

#include "engine/ui/Layout.hpp"

namespace engine::ui {

/// A vertical linear layout: children top to bottom, each under the previous one's bottom
/// margin, placed across by their gravity (LEFT by default, RIGHT or CENTER).
class VBox : public Layout {
public:
    /// An empty box of size 0 × 0.
    static RefPtr<VBox> create();
    /// An empty box of `size`, design units.
    static RefPtr<VBox> create(const Size& size);

protected:
    VBox();
};

} // namespace engine::ui
