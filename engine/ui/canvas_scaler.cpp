/*
 * Computes canvas units to pixels, from a fixed factor or from the screen's ratios to a reference
 * size.
 */
#include "engine/ui/canvas_scaler.h"

#include <cmath>

namespace engine::ui {

float CanvasScaler::MatchScale(Vec2 screen, Vec2 ref, ScreenMatchMode mode, float match) {
    // Keeps zero and negative sizes out of the divisions and logarithms.
    if (screen.x <= 0 || screen.y <= 0 || ref.x <= 0 || ref.y <= 0) return 1;
    float rx = screen.x / ref.x, ry = screen.y / ref.y;
    switch (mode) {
        case ScreenMatchMode::Expand:
            return std::min(rx, ry);
        case ScreenMatchMode::Shrink:
            return std::max(rx, ry);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            // Blending the logarithms keeps the scale symmetric: 2x wider and 2x taller meet at 1.
            float w = Clamp01(match);
            // With rx = 2, ry = 0.5 and w = 0.5 the logarithms 1 and -1 average to 0, giving scale
            // 1.
            return std::exp2(Lerp(std::log2(rx), std::log2(ry), w));
        }
    }
}

float CanvasScaler::ScaleFor(Vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    return MatchScale(screen, referenceResolution, screenMatchMode, matchWidthOrHeight);
}

}  // namespace engine::ui
