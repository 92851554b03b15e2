// CanvasScaler: picks the canvas scale factor from the screen size and a reference resolution.
#pragma once
#include "engine/core/math.h"
#include "engine/ui/ui_behaviour.h"

namespace engine::ui {

/// How the scale factor is chosen.
enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
/// How width and height are weighed in ScaleWithScreenSize.
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

/// On the root canvas object; the canvas reads it whenever it places its root rect.
class CanvasScaler : public UiBehaviour {
public:
    const char* TypeName() const override { return "CanvasScaler"; }

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 matches width, 1 height; between them the logarithms of both ratios are blended.
    float matchWidthOrHeight = 0;
    /// Used in ConstantPixelSize mode.
    float scaleFactor = 1;

    /// Canvas units to pixels for a screen of the given size.
    float ScaleFor(Vec2 screen) const;
    /// The formula alone, for a reference resolution and match weight.
    static float MatchScale(Vec2 screen, Vec2 reference, ScreenMatchMode mode, float match);
};

}  // namespace engine::ui
