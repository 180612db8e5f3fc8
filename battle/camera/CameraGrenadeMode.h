#pragma once
// The camera after a thrown shell, on the physics steps: it flies after the shell (no
// higher than maxHeight), keeps after it from its first hit until it lies still (no lower
// than maxHeight), then frames the bodies the explosion sent flying, higher the wider they
// spread. It never completes by itself: its stop (the next switch) raises the completion.
#include "battle/camera/CameraMode.h"

namespace engine {
class Rigidbody;
}

namespace qel {

class CameraBoundsComponent;
class Shell;

class CameraGrenadeMode : public CameraMode {
public:
    enum class Phase : int { None = 0, Transition = 1, FollowGrenade = 2, PostHitFollow = 3, FollowExplodedCenter = 4 };

    engine::Vector3 playerOffset{0, 12, -7.5f};
    engine::Vector3 enemyOffset{-1, 15, -17};
    float fixedXRotation = 45;
    float maxHeight = 15;
    float maxExplodeHeight = 20;
    float followSmoothTime = 0.5f;
    float radiusHeightMultiplier = 2.75f;
    float transitionDuration = 0.75f;
    float rotationSpeed = 10;

    // The shell's body transform.
    void Play(engine::Transform* target) override;
    void Stop() override;
    void TickFixedUpdate() override;
    Phase CurrentPhase() const { return phase_; }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnHitSomething();
    void FollowExplodedCenter(engine::Transform* camera, float dt);
    engine::Vector3 Clamp(const engine::Vector3& p) const;
    void Unhook();

    engine::Ref<engine::Transform> grenadeTr_;
    engine::Ref<engine::Rigidbody> grenadeRb_;
    engine::Ref<Shell> shell_;
    engine::Ref<CameraBoundsComponent> bounds_;
    engine::Vector3 currentOffset_{0, 0, 0};
    float currentXRotation_ = 0;
    engine::Vector3 smoothVelocity_{0, 0, 0};
    engine::Vector3 postHitVelocity_{0, 0, 0};
    float elapsed_ = 0;
    float duration_ = 0;
    Phase phase_ = Phase::None;
    engine::Vector3 smoothedCenter_{0, 0, 0};
    float smoothedRadius_ = 0;
    bool followExplodedInit_ = false;
};

}  // namespace qel
