/*
 * Measures and arranges children in a row or column, one axis per call. CalcAlongAxis combines the
 * children's sizes into the group's totals, and SetChildrenAlongAxis reads those totals back to
 * share out the room, so it must run after the calculation for the same axis. Both take child
 * sizes from GetChildSizes, which keeps measuring and placing consistent. On the main axis sizes
 * add up; on the cross axis the largest child counts.
 */
#include "engine/ui/horizontal_or_vertical_layout_group.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace engine::ui {

void HorizontalOrVerticalLayoutGroup::SetSpacing(float s) {
    spacing = s;
    SetDirty();
}

unsigned HorizontalOrVerticalLayoutGroup::SettingsHash() const {
    unsigned h = LayoutGroup::SettingsHash();
    h = HashMix(h, spacing);
    bool flags[6] = {childForceExpandWidth, childForceExpandHeight, childControlWidth,
                     childControlHeight,    childScaleWidth,        childScaleHeight};
    return HashMix(h, flags);
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    // A child whose size is not controlled reports its current size as both minimum and preferred,
    // so it neither shrinks nor grows by interpolation.
    if (!controlSize) {
        min = axis == 0 ? child->sizeDelta.x : child->sizeDelta.y;
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Raises the weight to at least 1 but keeps a larger one: 0 becomes 1, 3 stays 3. This applies
    // to uncontrolled children too, which then get a wider slot but keep their own size.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;

    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // The cross axis of the row/column: the group is as big as its biggest child.
    bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (useScale) {
            float s = axis == 0 ? child->localScale().x : child->localScale().y;
            min *= s;
            preferred *= s;
            flexible *= s;
        }
        // With padding 10, spacing 5 and children of 30 and 50, the cross axis gives 10 + 50 = 60
        // and the main axis 10 + 30 + 50 + 5 = 95.
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added a gap after every child, so the one after the last is removed. An empty group
    // has none to remove.
    if (!alongOtherAxis && !rectChildren_.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Keeps preferred from falling below minimum, so the range used for interpolation when placing
    // is not negative.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    float size = axis == 0 ? rectTransform()->size().x : rectTransform()->size().y;
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical ^ (axis == 1);
    float innerSize = size - (axis == 0 ? padding.horizontal() : padding.vertical());

    if (alongOtherAxis) {
        for (RectTransform* child : rectChildren_) {
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            float scale = useScale ? (axis == 0 ? child->localScale().x : child->localScale().y) : 1.0f;
            // Fits the child to the inner room: with 80 available, minimum 20 and preferred 50, it
            // gets 50, or 80 if flexible. Taking the larger of min and the limit keeps the clamp's
            // upper bound from dropping below its lower one.
            float required =
                std::clamp(innerSize, min, flexible > 0 ? std::max(min, size) : std::max(min, preferred));
            float start = GetStartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required, scale);
            } else {
                // The child keeps its size and is aligned inside its slot: a slot of 80, own size
                // 50 and alignment 0.5 shift it by 15.
                float own = axis == 0 ? child->sizeDelta.x : child->sizeDelta.y;
                SetChildAlongAxis(child, axis, start + (required - own) * alignment, scale);
            }
        }
        return;
    }

    float pos = axis == 0 ? padding.left : padding.top;
    float flexibleMultiplier = 0;
    float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        // Without flexible children the whole block is moved by the alignment. Otherwise the
        // surplus is split by weight: size 300, preferred 200 and total flexible 2 give 50 per
        // unit.
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(
                axis, GetTotalPreferredSize(axis) - (axis == 0 ? padding.horizontal() : padding.vertical()));
        else if (GetTotalFlexibleSize(axis) > 0)
            flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    // Between min and preferred sizes, every child gets the same fraction of the difference.
    float minMaxLerp = 0;
    // Equal totals would divide by zero. With minimum 100, preferred 200 and size 150 the fraction
    // is 0.5, so a child ranging from 20 to 60 gets 40. Below the group minimum it stays 0, and
    // children overflow instead of shrinking further.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp =
            Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));

    for (RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        float scale = useScale ? (axis == 0 ? child->localScale().x : child->localScale().y) : 1.0f;
        float childSize = Lerp(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize, scale);
        } else {
            float own = axis == 0 ? child->sizeDelta.x : child->sizeDelta.y;
            SetChildAlongAxis(child, axis, pos + (childSize - own) * alignment, scale);
        }
        // The advance uses the scaled size, matching the scaled sums from CalcAlongAxis; the size
        // passed to the child is unscaled.
        pos += childSize * scale + spacing;
    }
}

}  // namespace engine::ui
