#pragma once
// The overview high above the trenches, for the player's walks and abilities: a timed move
// to a fixed pose and rest. When the personage starts an ability the camera moves over the
// ability's point; when it starts walking the camera follows it.
#include "battle/camera/CameraMode.h"

namespace qel {

class CameraStrategicMode : public CameraMode {
public:
    enum class Phase : int { None = 0, MoveToPosition = 1, FollowPersonage = 2 };

    engine::Vector3 cameraPos{2.5f, 38.6f, -12.8f};
    engine::Vector3 cameraRot{70, 0, 0};
    float moveDuration = 0.75f;
    engine::Vector3 cameraPosOffset{-1.1f, 20.6f, -7};
    // How fast the walk follow closes in, per second.
    static constexpr float FollowSpeed = 3;

    void Play(engine::Transform* target) override;
    void Stop() override;
    void TickLateUpdate() override;
    Phase CurrentPhase() const { return phase_; }

private:
    void OnPersonageAction() override;

    engine::Ref<engine::Transform> personage_;
    Phase phase_ = Phase::None;
};

}  // namespace qel
