#pragma once
// Bends a personage's spine toward the aim direction while the player aims a throw, and
// punches it when a shell strikes low. The throw control calls UpdateAimingDirection on
// every aim change; the hit reaction calls PunchAnimation.
#include "combat/animation/AimPoseAnimation.h"

namespace qel {

class SpineAimAnimation : public AimPoseAnimation {
public:
    SpineAimAnimation() : AimPoseAnimation("SpineAimAnimation", 25.0f, 0.15f) {}

    // Set in the object template.
    engine::Ref<engine::Transform> spine;

    // Tilt clamp(10 - force, -10, 0) about x and z, turn 100 x the aim's sideways part.
    void UpdateAimingDirection(const engine::Vector3& direction, float force);

protected:
    engine::Transform* bone() const override { return spine.get(); }
};

}  // namespace qel
