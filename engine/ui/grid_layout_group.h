// A layout group that places its children in a grid of equal cells.
#pragma once
#include "engine/ui/layout_group.h"

namespace engine::ui {

/// Children in cells of `cellSize`, filled row by row (or column by column) from a start corner.
class GridLayoutGroup : public LayoutGroup {
public:
    const char* TypeName() const override { return "GridLayoutGroup"; }

    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    /// What fixes the number of columns or rows; Flexible fits as many as the rectangle allows.
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Corner startCorner = Corner::UpperLeft;
    /// The axis filled first: Horizontal fills a row before starting the next.
    Axis startAxis = Axis::Horizontal;
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    /// Column or row count for the fixed constraints (at least 1).
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override {
        SetCellsAlongAxis(1);
        RememberInputs();
    }

protected:
    unsigned SettingsHash() const override;

private:
    void SetCellsAlongAxis(int axis);
    int count() const { return int(rectChildren_.size()); }
    int fixedCount() const { return constraintCount < 1 ? 1 : constraintCount; }
};

}  // namespace engine::ui
