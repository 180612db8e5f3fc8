#pragma once
// A physics-driven arrow: launched on a ballistic curve through its rigid body (with the
// object's custom gravity), it lands on its target or after its flight time.
#include "engine/Object.h"

namespace engine {
class Rigidbody;
}

namespace qel {

class Health;

class Arrow : public engine::Component {
public:
    static constexpr float HIT_DISTANCE = 1.0f;

    engine::Ref<engine::Rigidbody> rb;     // set on the template
    engine::Ref<engine::GameObject> view;  // set on the template

    // Answers the landing delay.
    float FlyToTarget(Health* target, float damage, engine::GameObject* source);
    // A launch speed that is not a number becomes 1.
    static engine::Vector3 CalcBallisticVelocityVector(engine::Vector3 source, engine::Vector3 target, float angle,
                                                       float gravityScale);

    bool IsFlyNow() const { return isFlyNow_; }

    void Update() override;
    void OnDestroy() override;

private:
    void Hit();
    void OnHitArrow();

    engine::Ref<Health> target_;
    float damage_ = 0;
    engine::Ref<engine::GameObject> source_;
    engine::Vector3 lastPosition_{0, 0, 0};
    bool isFlyNow_ = false;
    int hitDelay_ = -1;
};

}  // namespace qel
