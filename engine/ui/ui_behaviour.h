// Common base of the UI components, so the canvas walk tells them apart with one cast per component.
#pragma once
#include "engine/core/component.h"

namespace engine::ui {

/// What a UI component is to the canvas walk (drawing, clipping, alpha, raycast filtering).
enum class UiRole { Other, Graphic, Canvas, CanvasGroup, RectMask, MeshModifier };

/// Base of every UI component of this toolkit.
class UiBehaviour : public Component {
public:
    /// The part this component plays in canvas drawing and ray casts.
    virtual UiRole role() const { return UiRole::Other; }
};

}  // namespace engine::ui
