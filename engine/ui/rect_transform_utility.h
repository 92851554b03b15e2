// Conversions between screen points (pixels, y up), world points and rect-local points.
#pragma once
#include "engine/core/math.h"

namespace engine {
class RectTransform;
struct Camera;
}  // namespace engine

namespace engine::ui {

/// Static helpers; a null camera means a screen overlay canvas (world == screen).
class RectTransformUtility {
public:
    /// Local point in rect under a screen point; false when rect is null.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vec2 screenPoint,
                                                   const Camera* camera, Vec2& localPoint);
    /// World point under a screen point (the rect's plane); false when rect is null.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vec2 screenPoint,
                                                   const Camera* camera, Vec2& worldPoint);
    /// Screen point of a world point.
    static Vec2 WorldToScreenPoint(const Camera* camera, Vec2 worldPoint);
    /// World point of a screen point.
    static Vec2 ScreenToWorldPoint(const Camera* camera, Vec2 screenPoint);
    /// True when the screen point falls inside the rect.
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vec2 screenPoint,
                                             const Camera* camera);
};

}  // namespace engine::ui
