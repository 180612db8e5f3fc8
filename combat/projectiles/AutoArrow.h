#pragma once
// A ranged unit's arrow: it flies in an arc to a point above its target, following it,
// damages it and may apply an attack spell's effects. Released at once when its target or
// its source dies or vanishes during the flight.
#include "combat/health/SourceData.h"
#include "core/data/CombatRecords.h"
#include "engine/Object.h"

namespace qel {

class Health;

class AutoArrow : public engine::Component {
public:
    float height = 1;  // of the arc
    engine::Ref<engine::GameObject> view;  // set on the template

    void FlyToTarget(Health* target, float damage, DamageType damageType, const SourceData& attackSourceData,
                     int attackEffect);
    void DestroyArrow();

    bool IsWork() const { return isWork_; }
    float Duration() const { return duration_; }

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Hit();
    void Unsubscribe();

    engine::Vector3 initialPosition_{0, 0, 0};
    float duration_ = 0;
    engine::Vector3 targetPosition_{0, 0, 0};
    float currentDuration_ = 0;
    bool isWork_ = false;
    engine::Ref<Health> target_;
    float damage_ = 0;
    DamageType damageType_ = DamageType::None;
    SourceData source_;
    engine::Ref<Health> hookedSource_;
    int attackEffect_ = 0;
    int delayedRelease_ = -1;
};

}  // namespace qel
