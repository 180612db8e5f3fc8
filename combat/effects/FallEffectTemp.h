#pragma once
// The knock-down of the earthquake effect: the unit falls, lies for a while and gets up,
// on its own clock. A unit without PushingOnHit does not fall.
#include "core/delay/DelayCallManager.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
}

namespace qel {

class PushingOnHit;
class MeleUnit;
class MoveBase;
class Health;

class FallEffectTemp : public engine::Component {
public:
    float LyingTime = 2;

    void Activate();
    void Deactivate();
    bool IsActiveNow() const { return isActiveNow_; }
    float FallSpeed() const { return fallSpeed_; }

    void OnDisable() override;

private:
    static engine::Routine Fall(FallEffectTemp* self);

    engine::Ref<PushingOnHit> pushingOnHit_;
    engine::Ref<MeleUnit> meleeUnit_;
    engine::Ref<MoveBase> moveBase_;
    engine::Ref<Health> health_;
    engine::Ref<engine::Animator> animator_;
    bool isActiveNow_ = false;
    float fallSpeed_ = 1;
    DelayCallManager::DelayCallData delayedDeactivate_;
};

}  // namespace qel
