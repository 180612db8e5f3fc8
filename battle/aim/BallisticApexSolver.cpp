/*
 * Splits the flight in two: the climb to the apex gives the vertical speed, and climb plus fall
 * give the time over which the horizontal distance is spread.
 */
#include "battle/aim/BallisticApexSolver.h"

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace qel {

bool BallisticApexSolver::TryGetDirectionAndImpulseByApex(const engine::Rigidbody* rb, const engine::Vector3& start,
                                                          const engine::Vector3& target, float apexY,
                                                          engine::Vector3& direction, float& force) {
    direction = engine::Vector3(0);
    force = 0;
    const float g = engine::Physics::gravity().y;
    if (g >= 0) return false;
    // An apex above both ends keeps both square roots below positive.
    if (apexY <= std::max(start.y, target.y) + 0.0001f || apexY < target.y) return false;
    // With g = -10, start and target at height 0 and apex 5, vy is 10 and t is 2.
    const float vy = std::sqrt((apexY - start.y) * (-2 * g));
    // Down from the apex, plus up to it.
    const float t = std::sqrt(2 * (apexY - target.y) / (-g)) - vy / g;
    if (t <= 0.0001f) return false;
    engine::Vector3 v((target.x - start.x) / t, vy, (target.z - start.z) / t);
    const float m = rb ? rb->mass() : 1.0f;
    engine::Vector3 impulse = v * m;
    const float f = glm::length(impulse);
    if (f <= 0.000001f) return false;
    direction = impulse / f;
    force = f;
    return true;
}

}  // namespace qel
