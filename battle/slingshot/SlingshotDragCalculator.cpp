/*
 * Turns a drag into a launch velocity and solves the flight that follows for its landing point.
 * PullFraction reduces the drag to 0..1, and CalculateForce maps that onto the speed range and
 * tilts the direction upwards. FindBestVelocity works the other way: it tries speeds through the
 * landing solution to get near a target, and the target distance methods start from its result.
 * Landing points lie on the plane y = 0.
 */
#include "battle/slingshot/SlingshotDragCalculator.h"

#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace qel {
namespace {
constexpr float kEpsilon = 1e-5f;
constexpr int kSpeedSamples = 50;

// A vector of almost no length gives zero, since dividing by its length would yield NaN or noise.
engine::Vector3 NormalisedOrZero(const engine::Vector3& v) {
    const float length = glm::length(v);
    return length <= kEpsilon ? engine::Vector3(0, 0, 0) : v / length;
}

float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) { return std::hypot(b.x - a.x, b.z - a.z); }
}  // namespace

float SlingshotDragCalculator::Gravity() { return std::abs(engine::Physics::gravity().y); }

float SlingshotDragCalculator::PullFraction(const engine::Vector3& a, const engine::Vector3& b) const {
    // Guards the division below: a limit of zero or less counts every pull as full, even one of no
    // length.
    if (maxDragDistance <= 0) return 1;
    return std::clamp(std::min(glm::length(a - b), maxDragDistance) / maxDragDistance, 0.0f, 1.0f);
}

SlingshotDragCalculator::Launch SlingshotDragCalculator::CalculateForce(const engine::Vector3& dragStartPosition,
                                                                        const engine::Vector3& currentMousePosition) const {
    const engine::Vector3 pull = dragStartPosition - currentMousePosition;
    const float t = PullFraction(dragStartPosition, currentMousePosition);
    engine::Vector3 direction = NormalisedOrZero(pull);
    // The unit vector is lifted, not the raw pull, so the elevation does not depend on the pull's
    // length: a level pull gives (1, 0.3, 0), about 16.7 degrees. With no pull only the lift
    // remains and the launch points straight up.
    direction.y += addAngle;
    direction = NormalisedOrZero(direction);
    // With the default settings a pull of 1.25 gives t = 0.5 and a speed of 5 + 17.5 x 0.5 =
    // 13.75.
    const float speed = std::min(minDistance + (maxDistance - minDistance) * MapPullPercent(t), maxDistance);
    Launch launch;
    launch.velocity = direction * speed;
    launch.speed = glm::length(launch.velocity);
    // Rounding can leave a unit vector's y slightly past 1, where asin returns NaN.
    launch.angle = std::asin(std::clamp(direction.y, -1.0f, 1.0f));
    return launch;
}

int SlingshotDragCalculator::CalculatePowerPercent(const engine::Vector3& dragStartPosition,
                                                   const engine::Vector3& currentMousePosition) const {
    // nearbyint rounds in the default mode, to nearest with halves to even.
    return static_cast<int>(std::nearbyint(PullFraction(dragStartPosition, currentMousePosition) * 100.0f));
}

engine::Vector3 SlingshotDragCalculator::CalculateLandingPointAnalytic(const engine::Vector3& startPos, const engine::Vector3& velocity) const {
    const float g = Gravity();
    // Height over time is y + vy t - g t^2 / 2, and its later root is the landing. With vy = 10, g
    // = 10 and y = 15, disc is 400 and t is 3.
    const float disc = velocity.y * velocity.y + 2 * g * startPos.y;
    if (disc < 0 || g <= 0) return startPos;
    const float t = (velocity.y + std::sqrt(disc)) / g;
    return {startPos.x + velocity.x * t, 0, startPos.z + velocity.z * t};
}

float SlingshotDragCalculator::CalculateLandingDistance(const engine::Vector3& startPos, const engine::Vector3& velocity) const {
    return FlatDistance(startPos, CalculateLandingPointAnalytic(startPos, velocity));
}

engine::Vector3 SlingshotDragCalculator::FindBestVelocity(const engine::Vector3& startPos, const engine::Vector3& targetPos) const {
    // Aims along world +Z, not at the target: only the speed and reach of the result are fitted.
    const engine::Vector3 direction = glm::normalize(engine::Vector3(0, addAngle, 1));
    const float wanted = FlatDistance(startPos, targetPos);
    engine::Vector3 best = direction * minDistance;
    float bestError = 0;
    for (int i = 0; i <= kSpeedSamples; ++i) {
        const float speed = minDistance + (maxDistance - minDistance) * static_cast<float>(i) / kSpeedSamples;
        const engine::Vector3 velocity = direction * speed;
        const float error = std::abs(CalculateLandingDistance(startPos, velocity) - wanted);
        // Strictly better only: on a tie the slower sample stays.
        if (i == 0 || error < bestError) {
            best = velocity;
            bestError = error;
        }
    }
    return best;
}

float SlingshotDragCalculator::CalculateTargetDistance(const engine::Vector3& startPos, const engine::Vector3& targetPos) const {
    return CalculateLandingDistance(startPos, FindBestVelocity(startPos, targetPos));
}

float SlingshotDragCalculator::CalculateLandingDistanceWithHeight(const engine::Vector3& startPos, const engine::Vector3& targetPos,
                                                                  float targetHeight) const {
    const engine::Vector3 v = FindBestVelocity(startPos, targetPos);
    const float g = Gravity();
    // targetHeight takes the place of the start height in this solution; startPos.y affects only
    // the choice of speed above.
    const float disc = v.y * v.y + 2 * g * targetHeight;
    if (disc < 0 || g <= 0) return 0;
    return std::hypot(v.x, v.z) * (v.y + std::sqrt(disc)) / g;
}

}  // namespace qel
