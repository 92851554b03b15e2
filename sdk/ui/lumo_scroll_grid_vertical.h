// The recycling grid of the SDK's long lists (invited friends, friends of the friends prize, card
// bills): a vertical scroll view that builds only the cells that fill its viewport plus one row and,
// while the list scrolls, moves the cells that leave one edge to the other and asks its listeners
// to fill them for their new item.
//
//   grid->tempCell = rowTemplate;
//   grid->AddCellListener([&](LumoScrollGridCell* cell) { FillRow(cell->gameObject(), bills[cell->index()]);
//   }); grid->SetCellCount(int(bills.size()));
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/widget_event.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine
namespace engine::ui {
class ScrollRect;
}

namespace sdk {

/// Grid coordinates of one cell, and the item it shows.
class LumoScrollGridCell : public engine::Component {
public:
    const char* TypeName() const override { return "LumoScrollGridCell"; }
    int x() const { return _x; }
    int y() const { return _y; }
    /// The item the cell shows now (column + row x columns).
    int index() const { return _index; }
    /// The item the cell was built for.
    int objIndex() const { return _objIndex; }
    void UpdatePos(int x, int y, int index) {
        _x = x;
        _y = y;
        _index = index;
    }
    void SetObjIndex(int objIndex) { _objIndex = objIndex; }

private:
    int _x = 0, _y = 0, _index = 0, _objIndex = 0;
};

/// On the scroll view's object; the owner sets tempCell, bottom and spacing, then the count.
class LumoScrollGridVertical : public engine::Component {
public:
    const char* TypeName() const override { return "LumoScrollGridVertical"; }

    /// Fills one cell for the item of its index (always below cellCount).
    using CellListener = std::function<void(LumoScrollGridCell*)>;

    /// The cell template (hidden once the grid starts).
    engine::GameObject* tempCell = nullptr;
    /// Extra space below the last row.
    float bottom = 0;
    /// Gap added below each cell.
    float spacing = 0;
    int32_t cellCount = 0;
    float cellWidth = 0, cellHeight = 0;
    engine::ui::ScrollRect* scrollRect = nullptr;
    /// Rows that fit in the viewport (rounded up) and columns (at least 1).
    int32_t row = 0, col = 0;
    /// The cells built so far; never more than (row + 1) x col.
    std::vector<engine::Ref<engine::GameObject>> cellList;
    bool inited = false;
    /// The listeners, called in the order added for each cell to fill.
    engine::ui::WidgetEvent<LumoScrollGridCell*> onCellUpdateList;

    /// Adds a listener and refreshes every cell; the token removes it again.
    engine::ui::ListenerToken AddCellListener(CellListener listener);
    void RemoveCellListener(engine::ui::ListenerToken token) { onCellUpdateList.RemoveListener(token); }
    /// Sets the item count (below 0 counts as 0), starting the grid on first use.
    void SetCellCount(int count);
    /// Re-places and refills every built cell.
    void RefreshAllCells();
    /// Scrolls back to the first row.
    void ScrollToTop();

    /// The content rectangle the cells live in (null before the grid starts).
    engine::RectTransform* content() const { return content_; }

private:
    void Init();
    void BuildCells();
    void RefreshCell(engine::GameObject* cell);
    void OnValueChange();
    float ViewportHeight() const;

    engine::RectTransform* viewport_ = nullptr;
    engine::RectTransform* content_ = nullptr;
    engine::ui::ListenerToken valueToken_;
};

/// Registers the grid's components with the prefab loader ("tempCell", "bottom", "spacing").
void RegisterScrollGridComponents();

}  // namespace sdk
