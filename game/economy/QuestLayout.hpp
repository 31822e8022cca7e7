#pragma once

#include "engine/base/Math.hpp"
#include "engine/ui/Layout.hpp"

#include <functional>
#include <vector>

class QuestWidget;

namespace engine::ui {
class ScrollView;
}

/// The quest page of the main menu: a scrolled column of one `QuestWidget` per quest, in table
/// order, over the canvas of its layout file.
class QuestLayout : public engine::ui::Layout {
public:
    /// The layout the page is built from; its root is "Canvas".
    static constexpr const char* LAYOUT_FILE = "layouts/Scene/quest.layout";
    /// Name of the page.
    static constexpr const char* NAME = "quest-page";
    /// Width of the scrolled column, design units.
    static constexpr float LIST_WIDTH = 1200.0f;

    /// The page of `pageSize` (design units); `onClaimed` runs after each claim (copied; may be
    /// empty). Null when the layout or a row cannot be built.
    static engine::RefPtr<QuestLayout> create(const engine::Size& pageSize, std::function<void()> onClaimed = {});

    /// Shows every quest again as last read (`QuestManager::isCanClaim` reads the counters).
    void refresh();

    engine::ui::ScrollView* getScrollView() const { return _scroll; }
    const std::vector<QuestWidget*>& getRows() const { return _rows; }

private:
    QuestLayout() = default;
    bool initWithSize(const engine::Size& pageSize, std::function<void()> onClaimed);

    engine::ui::ScrollView* _scroll = nullptr;
    std::vector<QuestWidget*> _rows;
};
