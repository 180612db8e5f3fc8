#pragma once
// The camera behind the player's personage, facing the enemy trench: one timed move, then
// the completion and the mode stops. A tall, narrow screen gets the wider field of view.
#include "battle/camera/CameraMode.h"

namespace qel {

class CameraPlayerAimingMode : public CameraMode {
public:
    enum class Phase : int { None = 0, MoveToPosition = 1 };

    engine::Vector3 offset{0, 10, -7.5f};
    float fixedXRotation = 38;
    float yRotationOffset = 0;
    float correctionStrength = 7.5f;
    float moveDuration = 1.25f;
    float defaultFOV = 70;
    float portraitFOV = 80;
    float portraitThreshold = 0.48f;

    void Play(engine::Transform* target) override;
    void Stop() override;
    void TickLateUpdate() override;
    Phase CurrentPhase() const { return phase_; }

private:
    engine::Ref<engine::Transform> player_;
    Phase phase_ = Phase::None;
};

}  // namespace qel
