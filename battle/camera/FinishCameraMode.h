#pragma once
// The camera at the battle's end: it moves over the survivors, looking down at their
// middle, holds still while they celebrate, then completes. With nobody alive there is
// nothing to frame; it completes on the next frame without moving, so the battle ends.
#include "battle/camera/CameraMode.h"

namespace qel {

class FinishCameraMode : public CameraMode {
public:
    enum class Phase : int { None = 0, MoveToCenter = 1, Celebrate = 2 };

    engine::Vector3 offset{0, 15, -15};
    float moveDuration = 1.2f;
    float celebrateDuration = 2.5f;

    // The target is not used: the living personages of team 0, then team 1, are framed.
    void Play(engine::Transform* target) override;
    void Stop() override;
    void TickLateUpdate() override;
    Phase CurrentPhase() const { return phase_; }

private:
    Phase phase_ = Phase::None;
    float held_ = 0;
};

}  // namespace qel
