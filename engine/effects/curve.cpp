/*
 * Interpolates values between time-sorted keys for number curves and colour gradients. A time at
 * or beyond either end gives that end's value, so the blending code runs with a key on both sides.
 * The curve constructor sorts its keys, while a gradient relies on its caller to have sorted them.
 */
#include "engine/effects/curve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> k, KeyInterpolation i)
    : keys(std::move(k)), interpolation(i) {
    // Stable, so keys sharing a time keep their given order; between the ends, a lookup at that
    // exact time uses the later one.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The early returns leave front < t < back, so the result is neither begin nor end and both i
    // - 1 and i are valid.
    auto it =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    size_t i = size_t(it - keys.begin());  // keys[i-1].time <= t < keys[i].time
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    float span = b.time - a.time;
    float u = span > 0 ? (t - a.time) / span : 1;
    switch (interpolation) {
        case KeyInterpolation::Step:
            return a.value;
        case KeyInterpolation::Linear:
            return a.value + (b.value - a.value) * u;
        case KeyInterpolation::Smooth: {
            // Cubic Hermite with slopes from the neighbouring keys (flat at the ends).
            auto slope = [&](size_t k) {
                if (k == 0 || k + 1 >= keys.size()) return 0.0f;
                float dt = keys[k + 1].time - keys[k - 1].time;
                return dt > 0 ? (keys[k + 1].value - keys[k - 1].value) / dt : 0.0f;
            };
            // Slopes are per unit of time and u runs 0 to 1, hence the factor span. Keys (0,0),
            // (1,10), (2,20) at t = 0.5 give m0 = 0, m1 = 10 and a result of 3.75.
            float m0 = slope(i - 1) * span, m1 = slope(i) * span;
            float u2 = u * u, u3 = u2 * u;
            return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * m0 + (-2 * u3 + 3 * u2) * b.value +
                   (u3 - u2) * m1;
        }
    }
    return a.value;
}

Color Gradient::Evaluate(float t) const {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().time) return keys.front().color;
    if (t >= keys.back().time) return keys.back().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t < keys[i].time) {
            const GradientKey& a = keys[i - 1];
            const GradientKey& b = keys[i];
            float span = b.time - a.time;
            return Color::Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1);
        }
    }
    return keys.back().color;
}

}  // namespace engine
