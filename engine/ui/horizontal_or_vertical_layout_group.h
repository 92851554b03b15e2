// Shared logic of the horizontal and vertical layout groups: children in one row or column.
#pragma once
#include "engine/ui/layout_group.h"

namespace engine::ui {

/// Lays children out along one axis with spacing; sizes may be driven by the children's layout
/// input (min, preferred, flexible) and stretched to fill spare room.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    /// Gap between neighbouring children along the main axis.
    float spacing = 0;
    /// Give every child at least a flexible size of 1, so spare room is shared out.
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    /// The group sets the children's sizes from their layout input; otherwise their sizes stay.
    bool childControlWidth = true;
    bool childControlHeight = true;
    /// Children's local scale counts when their sizes are summed.
    bool childScaleWidth = false;
    bool childScaleHeight = false;

    /// Changes the spacing and asks for a layout pass.
    void SetSpacing(float s);

protected:
    /// Computes min/preferred/flexible of the whole group along one axis.
    void CalcAlongAxis(int axis, bool isVertical);
    /// Places and sizes the children along one axis.
    void SetChildrenAlongAxis(int axis, bool isVertical);
    unsigned SettingsHash() const override;

private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
};

}  // namespace engine::ui
