// Named easing curves: progress in [0, 1] to eased progress (may leave [0, 1] for Back/Elastic).
#pragma once
#include <string_view>

namespace engine {

/// The easing curves tweens can use.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    // Flashes: the value swings between start and end `flashes` times (an odd count ends on the
    // end value, an even one back on the start); `decay` in [0, 1] makes later swings smaller.
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

/// Overshoot of the Back eases when none is given.
constexpr float kDefaultBackOvershoot = 1.70158f;
/// Period of the Elastic eases (as a fraction of the duration) when none is given.
constexpr float kDefaultElasticPeriod = 0.3f;

/// Shape parameters of an ease. Back: overshoot. Elastic: amplitude (overshoot, at least 1) and
/// period. Flash family: overshoot is the number of flashes (rounded, at least 1; 1 when not
/// given), period the decay. Unset values (NaN) take the defaults above.
struct EaseParams {
    float overshoot;
    float period;
};
EaseParams DefaultEaseParams();

/// Eased progress for t in [0, 1].
float EaseValue(Ease ease, float t, EaseParams params = DefaultEaseParams());
/// Looks up an ease by its name ("OutQuad"); fallback when unknown.
Ease EaseFromName(std::string_view name, Ease fallback = Ease::OutQuad);
/// The name of an ease.
const char* EaseName(Ease ease);

}  // namespace engine
