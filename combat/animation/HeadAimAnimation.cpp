/*
 * Turns the throw's force into a head tilt and shows it through Pose.
 */
#include "combat/animation/HeadAimAnimation.h"

#include <algorithm>

namespace qel {

void HeadAimAnimation::UpdateAimingForce(float force) {
    // Force 10 gives -20 degrees; from 25 up it stays at -50.
    float tilt = std::clamp(-2.0f * force, -50.0f, 0.0f);
    Pose(engine::Vector3(tilt, 0, tilt));
}

}  // namespace qel
