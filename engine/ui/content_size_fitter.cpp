/*
 * Sizes a rect to its own layout content, one axis per layout call, and requests a new pass when a
 * fit mode changes.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/core/transform.h"

namespace engine::ui {

void ContentSizeFitter::Fit(int axis) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                          : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis, size);
}

void ContentSizeFitter::SetDirty() {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void ContentSizeFitter::LateUpdate() {
    // The modes are public fields without setters, so changes are found by comparing them with the
    // last seen values.
    if (horizontalFit != lastH_ || verticalFit != lastV_) {
        lastH_ = horizontalFit;
        lastV_ = verticalFit;
        SetDirty();
    }
}

}  // namespace engine::ui
