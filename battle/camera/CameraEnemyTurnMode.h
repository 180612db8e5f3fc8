#pragma once
// The camera over an enemy personage: a timed move, the completion, then it follows the
// personage as it walks. When the personage uses an ability the camera moves over the
// ability's point and rests there. Stop unhooks the personage's action event, so a stale
// hook never moves the camera under a later mode.
#include "battle/camera/CameraMode.h"

namespace qel {

class CameraEnemyTurnMode : public CameraMode {
public:
    enum class Phase : int { None = 0, Delay = 1, MoveToPosition = 2, FollowPersonage = 3 };

    engine::Vector3 offset{-1, 13, -19};
    float fixedXRotation = 45;
    float moveDuration = 1.25f;
    float deadZoneRadius = 0;
    float followSmoothSpeed = 1.75f;

    void Play(engine::Transform* target) override;
    void Stop() override;
    void TickLateUpdate() override;
    Phase CurrentPhase() const { return phase_; }

private:
    void OnPersonageAction() override;
    void Follow();

    engine::Ref<engine::Transform> personage_;
    Phase phase_ = Phase::None;
    // Whether the running move hands over to following when it ends.
    bool followAfterMove_ = false;
};

}  // namespace qel
