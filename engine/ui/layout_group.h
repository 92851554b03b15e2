// Base of the layout groups: padding, child alignment, the list of laid-out children and the
// helpers that place a child along one axis.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/layout.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {

/// Inner margins of a layout group, in canvas units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    constexpr float horizontal() const { return left + right; }
    constexpr float vertical() const { return top + bottom; }
    constexpr bool operator==(const RectOffset&) const = default;
};

/// Places its active children (those not ignoring layout) inside its own rectangle. It reports
/// the size it needs to its parent layout like any layout element.
class LayoutGroup : public UiBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    RectOffset padding;
    /// Where children sit when the group has room to spare.
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Layout element: what this group needs, computed by the layout pass.
    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }
    int layoutPriority() const override { return 0; }

    /// Children the last layout pass placed, in sibling order.
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
    /// Asks for a layout pass at the next Layout stage (settings changed outside the setters).
    void SetDirty();

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override;
    /// Notices changed settings, children or size and asks for a new pass.
    void LateUpdate() override;

    /// Alignment fraction on an axis: 0 left/top, 0.5 centre, 1 right/bottom.
    float GetAlignmentOnAxis(int axis) const;
    /// Offset from the top/left edge that aligns a block of the given size inside the padding.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    /// Anchors the child to the group's top-left corner and places its edge at pos from that corner.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor = 1);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scaleFactor);
    /// A hash of whatever decides the layout besides the children's own layout input.
    virtual unsigned SettingsHash() const;
    /// Records the inputs just laid out, so the result itself does not trigger another pass.
    void RememberInputs() { lastInputs_ = InputsHash(); }

    std::vector<RectTransform*> rectChildren_;

private:
    unsigned InputsHash() const;
    float totalMin_[2]{}, totalPreferred_[2]{}, totalFlexible_[2]{};
    unsigned lastInputs_ = 0;
};

/// Mixes a value into a running hash (FNV-1a over its bytes).
unsigned HashMix(unsigned h, const void* data, size_t size);
template <class T>
unsigned HashMix(unsigned h, const T& value) {
    return HashMix(h, &value, sizeof(T));
}

}  // namespace engine::ui
