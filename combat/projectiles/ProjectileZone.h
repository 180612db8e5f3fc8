#pragma once
// The carrier thrown in an arc onto a spell zone; it starts that zone when it lands.
#include "engine/Object.h"

namespace qel {

class SpellZone;

class ProjectileZone : public engine::Component {
public:
    float height = 5;  // of the arc

    // Covers the distance at twice the speed; a speed of 0 or less lands at once.
    void FlyToTarget(SpellZone* zone, float projectileSpeed);
    void SetSpellEffect(engine::GameObject* view) { spellEffect_ = view; }

    bool IsWork() const { return isWork_; }
    float Duration() const { return duration_; }

    void Update() override;

private:
    void Arrive();

    engine::Vector3 initialPosition_{0, 0, 0};
    float duration_ = 0;
    engine::Vector3 targetPosition_{0, 0, 0};
    float currentDuration_ = 0;
    engine::Ref<SpellZone> zone_;
    // The zone's use when thrown: a pooled zone ended and reused meanwhile is not ours.
    int zoneSpellId_ = 0;
    bool isWork_ = false;
    engine::Ref<engine::GameObject> spellEffect_;
};

}  // namespace qel
