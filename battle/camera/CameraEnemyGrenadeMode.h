#pragma once
// A simpler shell camera for enemy throws, run by routines: an eased move over the shell,
// then a smoothed follow on the physics steps; the first hit pulls the view back to a
// wider offset, the shell's completion ends the follow.
#include "battle/camera/CameraMode.h"

namespace qel {

class CameraBoundsComponent;
class Shell;

class CameraEnemyGrenadeMode : public CameraMode {
public:
    engine::Vector3 offset{0, 12, -14};
    float followSmoothTime = 0.5f;
    float fixedXRotation = 45;
    float transitionDuration = 0.5f;
    engine::Vector3 finalOffset{0, 20, -20};
    float finalXRotation = 45;
    float finalDuration = 1.2f;

    void Play(engine::Transform* shell) override;
    void Stop() override;
    bool IsFollowing() const { return following_; }
    engine::Vector3 CurrentOffset() const { return currentOffset_; }

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Transition();
    engine::Routine Follow();
    engine::Routine WidenView();
    void OnHit();
    void OnShellComplete();
    void Unhook();
    engine::Vector3 Clamp(const engine::Vector3& p) const;

    engine::Ref<engine::Transform> grenadeTr_;
    engine::Ref<Shell> shell_;
    engine::Ref<CameraBoundsComponent> cameraBounds_;
    engine::Vector3 smoothVelocity_{0, 0, 0};
    engine::Vector3 currentOffset_{0, 0, 0};
    float currentXRotation_ = 0;
    bool following_ = false;
};

}  // namespace qel
