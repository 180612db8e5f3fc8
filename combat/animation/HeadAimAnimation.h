#pragma once
// Tilts a personage's head while the player aims and pulls back a throw, and punches it
// when a shell strikes high. The throw control calls UpdateAimingForce on every aim change;
// the hit reaction calls PunchAnimation.
#include "combat/animation/AimPoseAnimation.h"

namespace qel {

class HeadAimAnimation : public AimPoseAnimation {
public:
    HeadAimAnimation() : AimPoseAnimation("HeadAimAnimation", 35.0f, 0.1f) {}

    // Set in the object template.
    engine::Ref<engine::Transform> head;

    // Tilt clamp(-2 x force, -50, 0) about x and z.
    void UpdateAimingForce(float force);

protected:
    engine::Transform* bone() const override { return head.get(); }
};

}  // namespace qel
