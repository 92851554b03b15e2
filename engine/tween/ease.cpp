/*
 * Turns linear progress into eased progress with formulas that keep no state between calls.
 * EaseValue settles the end points first, then picks the formula by enum value. Elastic and bounce
 * have one out-curve each, which their in and in-out forms mirror or halve, while the flash eases
 * share one stepper and differ in the shape of a step. Shape parameters that were not given arrive
 * as NaN and are replaced where they are used. A name table in enum order serves the lookups in
 * both directions.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <limits>

#include "engine/core/math.h"

namespace engine {

namespace {
// Marks a parameter as not given, so that 0 stays usable as a real value.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Four arcs of the same parabola, each shifted to its own low point. They meet at 1: the first
// ends at t = 1 / 2.75, where n * t * t is 1, and the second dips to 0.75 at t = 1.5 / 2.75.
float OutBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    // The comma operator shifts t before the square is taken, so both factors use the shifted
    // value.
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}

float OutElastic(float t, float amplitude, float period) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // An amplitude below 1 would put 1 / a outside the range of asin.
    float a = std::isnan(amplitude) || amplitude < 1 ? 1.0f : amplitude;
    float p = std::isnan(period) || period <= 0 ? kDefaultElasticPeriod : period;
    // The phase shift makes the sine equal -1 / a at t = 0, so the curve starts at 0 for any
    // amplitude. With a = 1 and p = 0.3, s is 0.075.
    float s = p / (2 * kPi) * std::asin(1 / a);
    return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / p) + 1;
}

// Flashes: n equal steps; turning points alternate between 0 and 1, pulled towards the final
// value by the decay; inside a step the move follows the step shape.
float Flash(float t, EaseParams p, float (*shape)(float)) {
    int n = std::isnan(p.overshoot) ? 1 : std::max(1, int(std::lround(p.overshoot)));
    float decay = std::isnan(p.period) ? 0.0f : Clamp01(p.period);
    // An odd count ends on the end value, an even one back on the start.
    float final = (n % 2 == 1) ? 1.0f : 0.0f;
    if (t >= 1) return final;
    if (t <= 0) return 0;
    float scaled = t * float(n);
    // Rounding can lift scaled to n when t is just below 1; the limit keeps k on the last step.
    int k = std::min(n - 1, int(scaled));
    float u = scaled - float(k);
    auto turn = [&](int j) {
        float raw = (j % 2 == 0) ? 0.0f : 1.0f;
        if (j == 0) return 0.0f;  // always leaves from the start value
        // The distance to the final value shrinks by 1 - decay per step. With n = 3 and decay 0.5
        // the turning points are 0, 1, 0.75 and 1.
        return final + (raw - final) * std::pow(1 - decay, float(j));
    };
    float from = turn(k), to = turn(k + 1);
    // With n = 2, no decay and t = 0.75, the second step is half done, so a linear shape gives
    // 0.5.
    return from + (to - from) * shape(u);
}

float Identity(float u) {
    return u;
}
float InQuad(float u) {
    return u * u;
}
float OutQuad(float u) {
    return -u * (u - 2);
}
float InOutQuad(float u) {
    return u < 0.5f ? 2 * u * u : -1 + (4 - 2 * u) * u;
}
}  // namespace

EaseParams DefaultEaseParams() {
    return {kNaN, kNaN};
}

float EaseValue(Ease e, float t, EaseParams p) {
    // The comparison relies on the flash eases standing last in the enum. They are left out
    // because an even flash count must end on 0, not 1.
    if (t <= 0 && e < Ease::Flash) return 0;
    if (t >= 1 && e < Ease::Flash) return 1;
    float s = std::isnan(p.overshoot) ? kDefaultBackOvershoot : p.overshoot;
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return InQuad(t);
        case Ease::OutQuad:
            return OutQuad(t);
        case Ease::InOutQuad:
            return InOutQuad(t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            // t is a local copy, so moving it to the range -1 to 0 mirrors the in-curve about the
            // end point.
            return t -= 1, t * t * t + 1;
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : (t -= 1, 4 * t * t * t + 1);
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return t -= 1, 1 - t * t * t * t;
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * t * t * t * t : (t -= 1, 1 - 8 * t * t * t * t);
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            return t -= 1, t * t * t * t * t + 1;
        case Ease::InOutQuint:
            return t < 0.5f ? 16 * t * t * t * t * t : (t -= 1, 16 * t * t * t * t * t + 1);
        case Ease::InExpo:
            return std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return t -= 1, std::sqrt(1 - t * t);
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1) / 2;
        case Ease::InElastic:
            // Running the out-curve backwards and upside down gives the in-curve.
            return 1 - OutElastic(1 - t, p.overshoot, p.period);
        case Ease::OutElastic:
            return OutElastic(t, p.overshoot, p.period);
        case Ease::InOutElastic:
            return t < 0.5f ? (1 - OutElastic(1 - 2 * t, p.overshoot, p.period)) / 2
                            : (1 + OutElastic(2 * t - 1, p.overshoot, p.period)) / 2;
        case Ease::InBack:
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack:
            return t -= 1, t * t * ((s + 1) * t + s) + 1;
        case Ease::InOutBack: {
            float s2 = s * 1.525f;
            // Both halves meet at 0.5 whatever the overshoot, because s2 cancels out at t = 0.5.
            if (t < 0.5f) return (2 * t) * (2 * t) * ((s2 + 1) * 2 * t - s2) / 2;
            float u = 2 * t - 2;
            return (u * u * ((s2 + 1) * u + s2) + 2) / 2;
        }
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        case Ease::Flash:
            return Flash(t, p, Identity);
        case Ease::InFlash:
            return Flash(t, p, InQuad);
        case Ease::OutFlash:
            return Flash(t, p, OutQuad);
        case Ease::InOutFlash:
            return Flash(t, p, InOutQuad);
    }
    // Reached only by a value outside the enum, which then acts as linear.
    return t;
}

namespace {
// The index is the enum value, so a new ease must go into the same position in both lists.
constexpr const char* kNames[] = {
    "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",    "InOutBack",
    "InBounce",  "OutBounce",  "InOutBounce", "Flash",        "InFlash",   "OutFlash",   "InOutFlash",
};
constexpr int kCount = int(sizeof(kNames) / sizeof(kNames[0]));
// This checks the count only; two swapped names would still compile.
static_assert(kCount == int(Ease::InOutFlash) + 1, "every ease has a name");
}  // namespace

Ease EaseFromName(std::string_view name, Ease fallback) {
    // The match is exact and case-sensitive.
    for (int i = 0; i < kCount; ++i)
        if (name == kNames[i]) return Ease(i);
    return fallback;
}

const char* EaseName(Ease e) {
    int i = int(e);
    return i >= 0 && i < kCount ? kNames[i] : "Linear";
}

}  // namespace engine
