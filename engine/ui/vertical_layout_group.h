// A layout group that places its children in one column, top to bottom.
#pragma once
#include "engine/ui/horizontal_or_vertical_layout_group.h"

namespace engine::ui {

/// Children stacked from the top padding edge down, `spacing` apart.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    const char* TypeName() const override { return "VerticalLayoutGroup"; }

    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override {
        SetChildrenAlongAxis(1, true);
        RememberInputs();
    }
};

}  // namespace engine::ui
