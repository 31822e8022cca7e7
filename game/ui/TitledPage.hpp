#pragma once

#include "engine/base/Math.hpp"
#include "engine/ui/Layout.hpp"

#include <string>

/// A menu page that shows only its title at the top: the place of a mode page that is not
/// built yet, so that paging and the tabs work with all five pages.
class TitledPage : public engine::ui::Layout {
public:
    /// Font size of the title, design units.
    static constexpr float TITLE_FONT_SIZE = 130.0f;
    /// Distance from the top of the page to the title's centre, design units.
    static constexpr float TITLE_TOP_MARGIN = 150.0f;

    /// A page of `size` (design units) titled `title` (copied); null when the title font is missing.
    static engine::RefPtr<TitledPage> create(const std::string& title, const engine::Size& size);

protected:
    TitledPage() = default;
    bool initWithTitle(const std::string& title, const engine::Size& size);
};
