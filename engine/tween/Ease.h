#pragma once
// Easing curves: the usual Penner set, evaluated on normalised time.
#include <limits>

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// Tweens that set no ease use OutQuad, the original tween library's default.
// Sequences default to Linear, as they did there.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// Back eases' overshoot when none is given.
inline constexpr float kDefaultOvershoot = 1.70158f;
// Elastic eases' amplitude when none is given.
inline constexpr float kDefaultAmplitude = 1.0f;
// "No parameter given": each ease then takes its own default (the overshoot and the amplitude
// share one slot, but not one default).
inline constexpr float kEaseOwnDefault = std::numeric_limits<float>::quiet_NaN();

// t in [0, 1]; 0 gives 0 and 1 gives 1 for every ease. `period` is the Elastic period as a
// fraction of the duration; 0 picks the classic 0.3 (0.45 for InOutElastic).
float EaseValue(Ease ease, float t, float overshootOrAmplitude = kEaseOwnDefault, float period = 0);

}  // namespace engine
