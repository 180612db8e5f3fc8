#pragma once
// Easing curves: the usual Penner set, evaluated on normalised time.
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
// Back eases' overshoot; Elastic eases read the same value as their amplitude.
inline constexpr float kDefaultOvershoot = 1.70158f;

// t in [0, 1]; 0 gives 0 and 1 gives 1 for every ease. `period` is the Elastic period as a
// fraction of the duration; 0 picks the classic 0.3 (0.45 for InOutElastic).
float EaseValue(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot, float period = 0);

}  // namespace engine
