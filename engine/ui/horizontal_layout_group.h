// A layout group that places its children in one row, left to right.
#pragma once
#include "engine/ui/horizontal_or_vertical_layout_group.h"

namespace engine::ui {

/// Children side by side from the left padding edge, `spacing` apart.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    const char* TypeName() const override { return "HorizontalLayoutGroup"; }

    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override {
        SetChildrenAlongAxis(1, false);
        RememberInputs();
    }
};

}  // namespace engine::ui
