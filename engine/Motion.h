#pragma once
// Motion utilities the camera, the props and the UI share: spring smoothing of values and
// vectors, stepping towards a value or a rotation, rotation interpolation, two-dimensional
// Perlin noise and animation curves. All are pure functions of their arguments (the
// smoothing's velocity store is the caller's), so they hold no global state.
#include "engine/Ref.h"

#include <limits>
#include <vector>

namespace engine {

inline constexpr float kNoMaxSpeed = std::numeric_limits<float>::infinity();

// A critically damped spring towards `target`: `velocity` is the caller's store, kept
// between calls; `smoothTime` is about the time to arrive (at least 0.0001); the step never
// passes the target and the speed stays at or below `maxSpeed`. A step of 0 or less leaves
// value and velocity alone.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime);

// Moves by at most maxDelta; arrives exactly.
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
// Hermite interpolation between from and to; t is clamped to [0, 1].
float SmoothStep(float from, float to, float t);

// The angle between two rotations in degrees (0 to 180).
float Angle(const Quaternion& a, const Quaternion& b);
// Turns by at most maxDegrees; when the angle is already 0 the target itself is answered.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
// Spherical interpolation along the shorter arc; t is clamped to [0, 1].
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
// The rotation whose forward (+z) is `forward` and whose up is as near `up` as it can be;
// identity for a zero forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));

// Two-dimensional Perlin noise in [0, 1], smooth in both coordinates.
float PerlinNoise(float x, float y);

// A curve through keys with tangents, evaluated by cubic Hermite segments and held at its
// first and last values outside its keys.
class AnimationCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };

    AnimationCurve() = default;
    // Keys are sorted by time.
    explicit AnimationCurve(std::vector<Key> keys);
    // The straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

    // 0 without keys.
    float Evaluate(float time) const;
    const std::vector<Key>& keys() const { return keys_; }

private:
    std::vector<Key> keys_;
};

}  // namespace engine
