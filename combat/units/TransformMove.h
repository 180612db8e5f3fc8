#pragma once
// A mover that steps its transform directly, critically damped towards the goal, turning
// by yaw only. A point is approached by one step per MoveTo (the mover stops on the next
// frame); a followed object is approached every frame until it goes or Stop is called.
// `speed` follows characteristic 2002 but does not cap the smooth step.
#include "combat/units/MoveBase.h"

namespace qel {

class TransformMove : public MoveBase {
public:
    float smoothTime = 0.3f;  // template
    float rotationSpeed = 3;

    void Initialize();
    void MoveTo(const engine::Vector3& position) override;
    void MoveTo(engine::Transform* target, bool updatePosition, const engine::Vector3& offset) override;
    void Stop() override;
    void OnSpeedChange() override { speed_ = Speed(); }
    void SetSpeedMulty(float speedMulty) override;
    void ResetSpeedMulty() override;
    float CurrentSpeed() const { return speed_; }
    engine::Vector3 Velocity() const { return velocity_; }

    void Awake() override;
    void Update() override;

private:
    void Step(const engine::Vector3& goal);

    engine::Vector3 velocity_{0, 0, 0};
    bool isInitialized_ = false;
    float speed_ = 0;
    engine::Ref<engine::GameObject> target_;
    engine::Ref<AnimatorHolder> animatorHolder_;
};

}  // namespace qel
