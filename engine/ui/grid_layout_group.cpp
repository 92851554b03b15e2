/*
 * Measures and places children in a grid of equal cells. The horizontal pass computes widths and
 * sizes the cells; the vertical pass computes the height and then positions the children on both
 * axes. With a Flexible constraint the row count is derived from the rect's current width, so the
 * width must be settled before the vertical input is calculated. All steps work on the shared
 * rectChildren_ list.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/transform.h"

namespace engine::ui {

// A new field that affects the grid must be mixed in here, or changing it leaves the hash as it
// was.
unsigned GridLayoutGroup::SettingsHash() const {
    unsigned h = LayoutGroup::SettingsHash();
    h = HashMix(h, startCorner);
    h = HashMix(h, startAxis);
    h = HashMix(h, cellSize);
    h = HashMix(h, spacing);
    h = HashMix(h, constraint);
    return HashMix(h, constraintCount);
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int minColumns = 1, preferredColumns = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = fixedCount();
    } else if (constraint == Constraint::FixedRowCount) {
        // Rounds up, with 0.001 taken off so that float error cannot turn an exact quotient into
        // an extra column: 7 children in 3 rows need 3 columns, 6 need 2.
        minColumns = preferredColumns = int(std::ceil(count() / float(fixedCount()) - 0.001f));
    } else {
        // Prefers a nearly square grid: 10 children give a root of 3.16, so 4 columns, while the
        // minimum stays at 1.
        preferredColumns = int(std::ceil(std::sqrt(float(count()))));
    }
    // A step holds a cell and its gap, so one spacing is taken off at the end: 3 columns of 100
    // with spacing 10 make 330 - 10 = 320 plus padding.
    float step = cellSize.x + spacing.x;
    SetLayoutInputForAxis(padding.horizontal() + step * minColumns - spacing.x,
                          padding.horizontal() + step * preferredColumns - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = int(std::ceil(count() / float(fixedCount()) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = fixedCount();
    } else {
        float width = rectTransform()->size().x;
        float step = cellSize.x + spacing.x;
        // Adding one spacing to the room makes up for the last cell having no gap: width 320
        // without padding, cell 100 and spacing 10 give 330 / 110 = 3. The 0.001 keeps an exact
        // fit from rounding down, and a step of zero or less puts everything in one row.
        int perRow =
            step <= 0
                ? INT_MAX
                : std::max(1, int(std::floor((width - padding.horizontal() + spacing.x + 0.001f) / step)));
        minRows = int(std::ceil(count() / float(perRow)));
    }
    float space = padding.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    // The horizontal pass only sizes the cells; the vertical pass places them on both axes.
    if (axis == 0) {
        for (RectTransform* child : rectChildren_) {
            child->anchorMin = child->anchorMax = {0, 1};
            child->sizeDelta = cellSize;
        }
        return;
    }
    int n = count();
    // Leaving here also keeps the clamps below valid, as their upper bound would be under 1.
    if (n == 0) return;
    Vec2 size = rectTransform()->size();
    int cellsX = 1, cellsY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = fixedCount();
        if (n > cellsX) cellsY = n / cellsX + (n % cellsX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = fixedCount();
        if (n > cellsY) cellsX = n / cellsY + (n % cellsY > 0 ? 1 : 0);
    } else {
        float stepX = cellSize.x + spacing.x, stepY = cellSize.y + spacing.y;
        cellsX =
            stepX <= 0
                ? INT_MAX
                : std::max(1, int(std::floor((size.x - padding.horizontal() + spacing.x + 0.001f) / stepX)));
        cellsY =
            stepY <= 0
                ? INT_MAX
                : std::max(1, int(std::floor((size.y - padding.vertical() + spacing.y + 0.001f) / stepY)));
    }

    // Relies on the order of the Corner values: UpperRight (1) gives x 1, y 0 and LowerLeft (2)
    // gives x 0, y 1.
    int cornerX = int(startCorner) % 2, cornerY = int(startCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        perMainAxis = cellsX;
        // Counts only the columns in use, so alignment acts on the occupied block: 2 children with
        // room for 5 columns give 2. It also brings INT_MAX down to the child count before sizes
        // are multiplied.
        actualX = std::clamp(cellsX, 1, n);
        actualY = std::clamp(cellsY, 1, int(std::ceil(n / float(perMainAxis))));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, n);
        actualX = std::clamp(cellsX, 1, int(std::ceil(n / float(perMainAxis))));
    }
    Vec2 required{actualX * cellSize.x + (actualX - 1) * spacing.x,
                  actualY * cellSize.y + (actualY - 1) * spacing.y};
    Vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};

    for (int i = 0; i < n; ++i) {
        int x, y;
        if (startAxis == Axis::Horizontal) {
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Mirrors the column for a right-hand corner: with 3 columns, the first child goes to
        // column 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(rectChildren_[size_t(i)], 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x, 1);
        SetChildAlongAxis(rectChildren_[size_t(i)], 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y, 1);
    }
}

}  // namespace engine::ui
