/*
 * Maps normalised time to eased progress with closed formulas and no stored state. EaseValue first
 * fills in a missing curve parameter, then picks the formula in one switch. The bounce curves
 * share one set of arcs, mirrored for the in form, and the elastic ones take their sine phase from
 * a common helper. Several curves return exact end values where powers or trigonometry would leave
 * a rounding error.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2 * kPi;
constexpr float kHalfPi = kPi / 2;

// Four parabolas of equal steepness (7.5625 is 2.75 squared) whose arcs meet at height 1. The
// second spans 1/2.75 to 2/2.75 around its centre 1.5/2.75: at either edge t is 0.5/2.75 off
// centre, which gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
float InBounce(float t) { return 1 - OutBounce(1 - t); }

// Phase shift of the elastic sine for an amplitude (below 1 the amplitude is raised to 1).
float ElasticShift(float& amplitude, float period) {
    if (amplitude < 1) {
        amplitude = 1;
        return period / 4;
    }
    // The shift makes the sine equal -1/amplitude at time zero, so the scaled wave starts at -1
    // and the + 1 in OutElastic brings it to 0. An amplitude below 1 would make asin return NaN.
    return period / kTwoPi * std::asin(1 / amplitude);
}

}  // namespace

float EaseValue(Ease ease, float t, float a, float period) {
    if (std::isnan(a)) {
        const bool elastic = ease == Ease::InElastic || ease == Ease::OutElastic || ease == Ease::InOutElastic;
        a = elastic ? kDefaultAmplitude : kDefaultOvershoot;
    }
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return t >= 1 ? 1 : 1 - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2);
        case Ease::InOutQuad:
            if (t < 0.5f) return 2 * t * t;
            // The second half is rescaled to 0..1 again: 0.75 becomes 0.5 and yields -0.5 * (-0.75
            // - 1) = 0.875.
            t = 2 * t - 1;
            return -0.5f * (t * (t - 2) - 1);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: t -= 1; return t * t * t + 1;
        case Ease::InOutCubic:
            t *= 2;
            if (t < 1) return 0.5f * t * t * t;
            t -= 2;
            return 0.5f * (t * t * t + 2);
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: t -= 1; return -(t * t * t * t - 1);
        case Ease::InOutQuart:
            t *= 2;
            if (t < 1) return 0.5f * t * t * t * t;
            t -= 2;
            return -0.5f * (t * t * t * t - 2);
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: t -= 1; return t * t * t * t * t + 1;
        case Ease::InOutQuint:
            t *= 2;
            if (t < 1) return 0.5f * t * t * t * t * t;
            t -= 2;
            return 0.5f * (t * t * t * t * t + 2);
        // 2^-10 is about 0.001 rather than 0, so the start needs its own exact case.
        case Ease::InExpo: return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            t *= 2;
            if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
            return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
        // The clamp at 0 keeps sqrt from returning NaN when t lies slightly outside the range.
        case Ease::InCirc: return -(std::sqrt(std::max(0.0f, 1 - t * t)) - 1);
        case Ease::OutCirc: t -= 1; return std::sqrt(std::max(0.0f, 1 - t * t));
        case Ease::InOutCirc:
            t *= 2;
            if (t < 1) return -0.5f * (std::sqrt(std::max(0.0f, 1 - t * t)) - 1);
            t -= 2;
            return 0.5f * (std::sqrt(std::max(0.0f, 1 - t * t)) + 1);
        case Ease::InElastic: {
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            float p = period > 0 ? period : 0.3f;
            float s = ElasticShift(a, p);
            t -= 1;
            return -(a * std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / p));
        }
        case Ease::OutElastic: {
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            float p = period > 0 ? period : 0.3f;
            float s = ElasticShift(a, p);
            return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
        }
        case Ease::InOutElastic: {
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            float p = period > 0 ? period : 0.45f;
            float s = ElasticShift(a, p);
            // Time now runs from -1 to 1, and both halves give 0.5 at the middle, so the curve
            // does not jump there.
            t = 2 * t - 1;
            if (t < 0) return -0.5f * (a * std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / p));
            return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / p) * 0.5f + 1;
        }
        case Ease::InBack: return t * t * ((a + 1) * t - a);
        case Ease::OutBack: t -= 1; return t * t * ((a + 1) * t + a) + 1;
        case Ease::InOutBack: {
            // A larger overshoot makes up for each half covering half the height: 1.70158 becomes
            // about 2.595, and the dip stays near 0.1.
            float s = a * 1.525f;
            t *= 2;
            if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
            t -= 2;
            return 0.5f * (t * t * ((s + 1) * t + s) + 2);
        }
        case Ease::InBounce: return InBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? InBounce(t * 2) * 0.5f : OutBounce(t * 2 - 1) * 0.5f + 0.5f;
    }
    return t;
}

}  // namespace engine
