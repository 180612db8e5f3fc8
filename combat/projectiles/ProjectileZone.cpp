#include "combat/projectiles/ProjectileZone.h"

#include "combat/projectiles/FlightArc.h"
#include "combat/views/ParticleOnHitBehaviour.h"
#include "combat/zones/SpellZone.h"
#include "core/pool/PrefabsManager.h"
#include "engine/Time.h"


namespace qel {

void ProjectileZone::FlyToTarget(SpellZone* zone, float projectileSpeed) {
    zone_ = zone;
    zoneSpellId_ = zone ? zone->SpellId() : 0;
    initialPosition_ = transform()->position();
    targetPosition_ = zone ? zone->transform()->position() : initialPosition_;
    duration_ = projectileSpeed > 0 ? glm::length(targetPosition_ - initialPosition_) * 0.5f / projectileSpeed : 0;
    currentDuration_ = 0;
    isWork_ = true;
    if (duration_ <= 0) Arrive();
}

void ProjectileZone::Update() {
    if (!isWork_) return;
    // A zone that ends in flight is let go at once, so its next use is never started from here.
    if (zone_ && zone_->IsDestroyed()) zone_ = nullptr;
    currentDuration_ += engine::Time::deltaTime();
    if (currentDuration_ >= duration_) {
        Arrive();
        return;
    }
    const float t = currentDuration_ / duration_;
    const engine::Vector3 p = FlightArc(initialPosition_, targetPosition_, t, height);
    transform()->setPosition(p);
}

void ProjectileZone::Arrive() {
    SpellZone* zone = zone_.get();
    // Only the zone it was sent to, still in that use: not ended, not parked, not reused.
    if (zone && !zone->IsDestroyed() && zone->SpellId() == zoneSpellId_) zone->ActivateZone(false);
    zone_ = nullptr;
    isWork_ = false;
    ParticleOnHitBehaviour::ReleaseCarriedView(spellEffect_);
    PrefabsManager::Destroy(gameObject());
}

}  // namespace qel
