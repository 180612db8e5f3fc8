/*
 * Moves numbers, vectors and rotations towards targets, and evaluates noise and keyed curves. Both
 * SmoothDamp forms limit the distance to the target, advance the spring with Decay and stop on the
 * target once it is passed. The caller must hand the same velocity back on the next call, since
 * nothing is remembered here. RotateTowards relies on Angle for the size of its step.
 */
#include "engine/Motion.h"

#include <glm/gtc/noise.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kRadToDeg = 57.29577951308232f;

// The spring's decay over one step: a Taylor form of exp(-omega dt), exact enough for
// frame steps and cheaper than std::exp.
float Decay(float omega, float dt) {
    // For x = 1 the result is 1 / 2.715, about 0.3683, where exp(-1) is about 0.3679.
    const float x = omega * dt;
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}
}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    // Written as a negation so that a NaN step also leaves value and velocity alone.
    if (!(deltaTime > 0)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float exp = Decay(omega, deltaTime);
    const float originalTo = target;
    // A far target is brought nearer, so the spring's pull never exceeds the top speed.
    const float maxChange = maxSpeed * smoothTime;
    // From 0 towards 100 with maxSpeed 10 and smoothTime 0.5, maxChange is 5, so change is -5 and
    // the working target becomes 5. An infinite maxSpeed leaves the distance as it is.
    const float change = std::clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Going up, this holds when output is above the real target; going down, when it is at or
    // below it. Clearing the velocity keeps the next step from carrying on past the target.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = 0;
    }
    return output;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& targetIn, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
    if (!(deltaTime > 0)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float exp = Decay(omega, deltaTime);
    const Vector3 originalTo = targetIn;
    Vector3 change = current - targetIn;
    const float maxChange = maxSpeed * smoothTime;
    const float length = glm::length(change);
    // Scales the whole vector so its direction stays: (30, 40, 0) with a limit of 5 becomes (3, 4,
    // 0).
    if (length > maxChange && length > 0) change *= maxChange / length;
    const Vector3 target = current - change;
    const Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    Vector3 output = target + (change + temp) * exp;
    // Past the target along the way it was approached: stop on it.
    if (glm::dot(originalTo - current, output - originalTo) > 0) {
        output = originalTo;
        velocity = Vector3(0);
    }
    return output;
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself avoids a rounding remainder, so callers may test for arrival
    // with equality. A negative maxDelta moves away from the target.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    const Vector3 d = target - current;
    const float length = glm::length(d);
    // The zero test matters for a negative maxDelta, where the first test fails and the division
    // below would be by zero.
    if (length <= maxDelta || length == 0) return target;
    return current + d / length * maxDelta;
}

float SmoothStep(float from, float to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // At t = 0.25 this gives 0.15625, so going from 10 to 20 yields 11.5625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value. The cap at 1
    // stops rounding from making acos return NaN.
    const float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    // Within float noise of the same rotation counts as none.
    if (d > 1.0f - 1e-6f) return 0;
    // The dot product is the cosine of half the angle: 0.7071 gives 45 degrees, doubled to 90.
    return std::acos(d) * 2.0f * kRadToDeg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0) return to;
    // For rotations 90 degrees apart and a limit of 30, the fraction is one third. The return
    // above keeps the division away from zero.
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f)));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const float length = glm::length(forward);
    if (length < 1e-6f) return Quaternion(1, 0, 0, 0);
    const Vector3 f = forward / length;
    // An up along the view has no sideways part; any other up will do then.
    Vector3 u = up;
    // Looking straight up, f is (0, 1, 0), so the y axis would be parallel too and z is used.
    if (glm::length(glm::cross(u, f)) < 1e-6f) u = std::abs(f.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(0, 0, 1);
    return glm::quatLookAtLH(f, u);
}

float PerlinNoise(float x, float y) {
    // GLM's classic noise lies in about [-1, 1]; a rare peak past the ends is cut.
    return std::clamp(0.5f + 0.5f * glm::perlin(glm::vec2(x, y)), 0.0f, 1.0f);
}

AnimationCurve::AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    // Evaluate's binary search needs this order. The stable sort keeps keys of equal time as
    // given, so two of them can form a jump.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so the slope is then 0. From (0, 0) to (2, 10) it is 5.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    // After these two returns a finite time lies strictly between the first and last keys, so the
    // search below finds a key that also has one before it.
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    const float t = (time - a.time) / span;
    const float t2 = t * t, t3 = t2 * t;
    const float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
    // Infinite tangents make a step, as in curve editors.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    // Tangents are slopes per unit of time while t is a fraction of the segment, so they are
    // scaled by span. On the line from (0, 0) to (2, 10) at time 1, the terms are 0 + 1.25 + 5 -
    // 1.25 = 5.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
