// Resizes its own rectangle to the min or preferred size of its layout content.
#pragma once
#include "engine/ui/layout.h"
#include "engine/ui/ui_behaviour.h"

namespace engine::ui {

/// Sets its rectangle's width and/or height from the layout input of its own object (a layout
/// group or a text, for instance), keeping anchors and pivot.
class ContentSizeFitter : public UiBehaviour, public ILayoutSelfController {
public:
    const char* TypeName() const override { return "ContentSizeFitter"; }

    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    /// Asks for a layout pass at the next Layout stage.
    void SetDirty();

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void LateUpdate() override;

private:
    void Fit(int axis);
    FitMode lastH_ = FitMode::Unconstrained, lastV_ = FitMode::Unconstrained;
};

}  // namespace engine::ui
