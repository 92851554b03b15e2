// Keyed curves over time: numbers (animation tracks, size over a particle's life) and colours.
#pragma once
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// One key of a curve.
struct Keyframe {
    float time = 0;
    float value = 0;
};

/// How a curve goes from one key to the next.
enum class KeyInterpolation { Linear, Step, Smooth };

/// Keys sorted by time; before the first and after the last key the curve holds their values.
struct AnimationCurve {
    std::vector<Keyframe> keys;
    KeyInterpolation interpolation = KeyInterpolation::Linear;

    AnimationCurve() = default;
    AnimationCurve(std::vector<Keyframe> k, KeyInterpolation i = KeyInterpolation::Linear);
    /// A curve that is `value` everywhere.
    static AnimationCurve Constant(float value) { return AnimationCurve({{0, value}}); }
    float Evaluate(float time) const;
    /// Time of the last key (0 when empty).
    float duration() const { return keys.empty() ? 0 : keys.back().time; }
};

/// One key of a gradient.
struct GradientKey {
    float time = 0;
    Color color;
};

/// Colours (alpha included) keyed over [0, 1], blended linearly.
struct Gradient {
    std::vector<GradientKey> keys;
    Color Evaluate(float t) const;
};

}  // namespace engine
