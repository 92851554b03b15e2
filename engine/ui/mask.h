// Rectangular masks: clip drawing and ray casts of a subtree to the mask's rect.
#pragma once
#include "engine/ui/ui_behaviour.h"

namespace engine::ui {

/// Clips children to this object's rect. Nested masks intersect.
class RectMask2D : public UiBehaviour {
public:
    const char* TypeName() const override { return "RectMask2D"; }
    UiRole role() const override { return UiRole::RectMask; }
    /// Shrinks the clip rect inward (left, bottom, right, top) in canvas units.
    float padding[4] = {0, 0, 0, 0};
    /// Whether the graphic on this object itself is drawn (Mask hides it when false).
    virtual bool showsOwnGraphic() const { return true; }
};

/// The mask of scroll views: clips to the rect of its object; the graphic there is drawn only when
/// showMaskGraphic. (Clipping is rectangular: the graphic's shape is not used.)
class Mask : public RectMask2D {
public:
    const char* TypeName() const override { return "Mask"; }
    bool showMaskGraphic = true;
    bool showsOwnGraphic() const override { return showMaskGraphic; }
};

}  // namespace engine::ui
