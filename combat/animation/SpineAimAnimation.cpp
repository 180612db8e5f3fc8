/*
 * Turns the throw's force and direction into a spine tilt and turn, shown through Pose.
 */
#include "combat/animation/SpineAimAnimation.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace qel {

void SpineAimAnimation::UpdateAimingDirection(const engine::Vector3& direction, float force) {
    // No tilt up to force 10; 15 gives -5, and from 20 up it stays at -10.
    float tilt = std::clamp(10.0f - force, -10.0f, 0.0f);
    float length = glm::length(direction);
    // Direction (3,0,4) gives 100 x 0.6 = 60 degrees; a near-zero direction gives no turn instead
    // of dividing by zero.
    float turn = length > 1e-5f ? 100.0f * (direction.x / length) : 0.0f;
    Pose(engine::Vector3(tilt, turn, tilt));
}

}  // namespace qel
