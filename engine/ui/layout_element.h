// LayoutElement: overrides the sizes a layout group reads for one object, or takes it out.
#pragma once
#include "engine/ui/layout.h"
#include "engine/ui/ui_behaviour.h"

namespace engine::ui {

/// Explicit min/preferred/flexible sizes (negative: not set) with priority 1.
class LayoutElement : public UiBehaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    const char* TypeName() const override { return "LayoutElement"; }

    bool ignore = false;
    float minWidthValue = -1, minHeightValue = -1;
    float preferredWidthValue = -1, preferredHeightValue = -1;
    float flexibleWidthValue = -1, flexibleHeightValue = -1;
    int priority = 1;

    bool ignoreLayout() const override { return ignore; }
    float minWidth() const override { return minWidthValue; }
    float preferredWidth() const override { return preferredWidthValue; }
    float flexibleWidth() const override { return flexibleWidthValue; }
    float minHeight() const override { return minHeightValue; }
    float preferredHeight() const override { return preferredHeightValue; }
    float flexibleHeight() const override { return flexibleHeightValue; }
    int layoutPriority() const override { return priority; }

    /// Marks the parent layout for rebuild after changing values.
    void SetDirty();

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
};

}  // namespace engine::ui
