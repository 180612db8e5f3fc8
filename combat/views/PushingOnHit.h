#pragma once
// Shoves a unit a little away from an attacker with pushing power, and carries out the push
// effect. Listens to its health only while enabled.
#include "engine/Object.h"
#include "engine/tween/Tween.h"

namespace qel {

class Health;

class PushingOnHit : public engine::Component {
public:
    static constexpr int PUSHING_POWER_ID = 5;
    static constexpr float kHitDistance = 0.3f;
    static constexpr float kHitSeconds = 0.55f;

    engine::Ref<Health> health;  // else the one on the same object

    // Along the world's forward axis.
    void PushBack(float power, float duration);
    bool Pushing() const { return pushingTween_.IsActive(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnChangeHealth(float delta, engine::GameObject* self, engine::GameObject* source);
    void OnDeath();

    engine::Tween pushingTween_;
    bool listening_ = false;
};

}  // namespace qel
