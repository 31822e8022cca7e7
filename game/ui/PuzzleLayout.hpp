#pragma once

#include "engine/base/Math.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/Margin.hpp"

#include <string>
#include <vector>

namespace engine {
class Label;
namespace ui {
class ScrollView;
}
} // namespace engine

/// The Puzzle page of the main menu: the stages won out of all and the stars earned, over a
/// scrolling grid of every stage four to a row. A won stage shows its number and stars, the next
/// stage to play shows "Ready", the ones after it are locked. Tapping a won or the ready stage
/// opens it; the grid glides to the ready stage's row when the page is built.
class PuzzleLayout : public engine::ui::Layout {
public:
    /// The layout the page's top band is built from ("Canvas", "stage-label", "star-label").
    static constexpr const char* LAYOUT_FILE = "layouts/Scene/puzzle.layout";
    /// Name of the page node.
    static constexpr const char* NODE_NAME = "puzzle-page";
    /// Name of the stage grid's scroll view.
    static constexpr const char* GRID_NAME = "stage-grid";
    /// Items are named after their stage's number (index + 1).
    static constexpr const char* ITEM_NAME_FORMAT = "stage-%d";
    /// Stages in a row of the grid.
    static constexpr int COLUMNS = 4;
    /// Room above the grid for the counts, design units of the canvas.
    static constexpr float TOP_ROOM = 200.0f;
    /// Width of the grid, design units of the canvas.
    static constexpr float GRID_WIDTH = 1168.0f;
    /// Height of a row of the grid, and the room below the last row.
    static constexpr float ROW_HEIGHT = 306.0f;
    static constexpr float GRID_BOTTOM_ROOM = 40.0f;
    /// An item's size and the room its row keeps right of and below it.
    static constexpr float ITEM_SIZE = 250.0f;
    static constexpr engine::ui::Margin ITEM_MARGIN{0.0f, 0.0f, 56.0f, 56.0f};
    /// Font size of an item's number or "Ready", and where it sits on the item (share of its size).
    static constexpr float ITEM_FONT_SIZE = 72.0f;
    static constexpr engine::Vec2 ITEM_TEXT_PLACE{0.5f, 0.68f};
    /// Heights and places of the star slots of a won stage (share of the item's size).
    static constexpr float STAR_HEIGHT = 0.24f;
    static constexpr float STAR_PLACES[3] = {0.25f, 0.5f, 0.75f};
    /// Text of the stage to play next.
    static constexpr const char* READY_TEXT = "Ready";
    /// The glide to the ready stage's row: its length, and how far before it it starts, design units.
    static constexpr float SCROLL_SECONDS = 0.6f;
    static constexpr float SCROLL_LEAD = 918.0f;
    /// A touch that ends this far or more from where it started (design units) is a drag, not a tap.
    static constexpr float TAP_DISTANCE = 10.0f;

    /// How an item of the grid looks.
    enum class ItemLook { WON, READY, LOCKED };

    /// The page of `pageSize` design units; null when its layout cannot be built. Reads the
    /// stage total from the resource root's stage file and the progress from the writable folder,
    /// writing an empty progress file when there is none.
    static engine::RefPtr<PuzzleLayout> create(const engine::Size& pageSize);

    /// Reads the progress file `fileName` of the writable folder: the won count (cut to the
    /// stage total), the stars of each won stage and their total. False, with nothing won, when
    /// the file is missing or cannot be read.
    bool loadData(const std::string& fileName);

    /// The grid items: a won stage with its stars, the stage to play next, a locked stage.
    engine::RefPtr<engine::ui::Widget> createLevelItemUnlock(int stage, int stars);
    engine::RefPtr<engine::ui::Widget> createLevelItemReady(int stage);
    engine::RefPtr<engine::ui::Widget> createLevelItemLock();

    /// A press on an item's button was let go: a tap (not a drag) on a won or ready stage opens
    /// that stage, once.
    void menuLevelCallback(engine::ui::Widget* sender);

    /// Stages in the stage file.
    int getStageTotal() const { return _stageTotal; }
    /// Stages won (shown).
    int getWonCount() const { return static_cast<int>(_stars.size()); }
    /// Stars of each won stage, in stage order.
    const std::vector<int>& getStars() const { return _stars; }
    /// Stars of every won stage.
    int getTotalStars() const { return _totalStars; }
    /// How the item of `stage` (0-based) looks.
    ItemLook lookOf(int stage) const;
    /// The item of `stage` (0-based), or null.
    engine::ui::Widget* getItem(int stage) const;
    /// The grid.
    engine::ui::ScrollView* getGrid() const { return _grid; }

protected:
    PuzzleLayout() = default;
    bool initWithSize(const engine::Size& pageSize);

private:
    engine::Node* loadCanvas();
    void buildGrid(engine::Node* canvas);
    void fillGrid();
    void scrollToReadyRow();
    void showCounts();
    engine::RefPtr<engine::ui::Widget> createItem(const char* normal, const char* pressed, int stage);
    /// Opens `stage`; false when its game cannot be built.
    bool openStage(int stage);

    engine::Size _pageSize;
    float _canvasScale = 1.0f;
    int _stageTotal = 0;
    std::vector<int> _stars;
    int _totalStars = 0;
    bool _opened = false; // a stage was opened: later taps do nothing
    engine::Label* _stageLabel = nullptr;
    engine::Label* _starLabel = nullptr;
    engine::ui::ScrollView* _grid = nullptr;
    std::vector<engine::ui::Widget*> _items; // one per stage, owned by the grid
};
